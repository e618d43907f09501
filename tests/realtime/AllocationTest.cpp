/*
 * Checks that processing a block neither touches the heap nor takes a lock. A control test first
 * proves that the counter notices such calls, so that the zeros expected afterwards mean
 * something. The parameterised test then arms the counter before each block of a scenario and
 * disarms it after, adding up the results.
 */
#include "AllocationCounter.h"
#include "RealtimeScenarios.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

// processBlock in every mode, with the heap and the mutexes watched.
namespace
{
    // Writes to a volatile must be kept, which stops the compiler from removing the allocations as
    // unused.
    void* volatile sink = nullptr;
}

// The counter sees what it must: a control that does allocate and lock.
TEST (AllocationCounter, CatchesAllocationsAndLocks)
{
    std::mutex mutex;
    AllocationCounter::arm();
    {
        // The inner scope closes before disarm, so the destructors' frees are counted as well.
        std::vector<int> numbers (16);
        sink = numbers.data();
        sink = std::malloc (8);
        std::free (sink);
        juce::String text ("a string long enough to need the heap, not a small buffer");
        sink = &text;
        std::lock_guard<std::mutex> lock (mutex);
        juce::CriticalSection section;
        const juce::ScopedLock scopedLock (section);
    }
    const auto counts = AllocationCounter::disarm();
    // The vector, malloc and the string make three; library internals may add more, hence at
    // least.
    EXPECT_GE (counts.allocations, 3u);
    EXPECT_GE (counts.deallocations, 3u);
    EXPECT_GE (counts.locks, 2u);

    AllocationCounter::arm();
    EXPECT_TRUE (AllocationCounter::disarm().none());
}

class ProcessBlockHeapAndLocks : public testing::TestWithParam<RealtimeScenarios::Scenario> {};

TEST_P (ProcessBlockHeapAndLocks, NoneInAnyBlock)
{
    AllocationCounter::Counts total;
    int blocksWithCalls = 0;

    RealtimeScenarios::run (GetParam(), [] { AllocationCounter::arm(); }, [&]
    {
        const auto counts = AllocationCounter::disarm();
        total.allocations += counts.allocations;
        total.deallocations += counts.deallocations;
        total.locks += counts.locks;
        // Tells one bad block from a fault in many.
        blocksWithCalls += counts.none() ? 0 : 1;
    });

    EXPECT_EQ (total.allocations, 0u);
    EXPECT_EQ (total.deallocations, 0u);
    EXPECT_EQ (total.locks, 0u);
    EXPECT_EQ (blocksWithCalls, 0);
}

INSTANTIATE_TEST_SUITE_P (Modes, ProcessBlockHeapAndLocks, testing::ValuesIn (RealtimeScenarios::all()),
                          [] (const testing::TestParamInfo<RealtimeScenarios::Scenario>& p) { return p.param.name; });
