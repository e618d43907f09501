#include "RealtimeScenarios.h"

#include <gtest/gtest.h>

#include <mutex>

// RealtimeSanitizer's runtime, linked into this binary: between enter and exit
// every call to malloc, free, a mutex, a file or a sleep is reported and ends
// the process.
extern "C"
{
    void __rtsan_init();
    void __rtsan_realtime_enter();
    void __rtsan_realtime_exit();
}

namespace
{
    void* volatile sink = nullptr;

    struct RealtimeSection
    {
        static void enter()   { __rtsan_realtime_enter(); }
        static void exit()    { __rtsan_realtime_exit(); }
    };

    const bool initialised = [] { __rtsan_init(); return true; }();
}

// Controls: the sanitizer catches an allocation, a free and a lock made in a
// real-time section, and lets the same calls pass outside one.
TEST (RealtimeSanitizerDeathTest, CatchesAllocationFreeAndLock)
{
    ASSERT_TRUE (initialised);
    testing::FLAGS_gtest_death_test_style = "threadsafe";

    sink = std::malloc (16);
    std::free (sink);

    EXPECT_DEATH ({ RealtimeSection::enter(); sink = std::malloc (16); RealtimeSection::exit(); },
                  "Real-time violation.*malloc");
    EXPECT_DEATH ({ sink = std::malloc (16); RealtimeSection::enter(); std::free (sink); RealtimeSection::exit(); },
                  "Real-time violation.*free");
    EXPECT_DEATH ({ std::mutex m; RealtimeSection::enter(); m.lock(); m.unlock(); RealtimeSection::exit(); },
                  "Real-time violation.*pthread_mutex_lock");
    EXPECT_DEATH ({ RealtimeSection::enter(); sink = new juce::String ("long enough to need the heap, surely"); RealtimeSection::exit(); },
                  "Real-time violation");
}

class ProcessBlockUnderRealtimeSanitizer : public testing::TestWithParam<RealtimeScenarios::Scenario> {};

// A violation ends the process with the sanitizer's report, which fails the test.
TEST_P (ProcessBlockUnderRealtimeSanitizer, NoViolation)
{
    RealtimeScenarios::run (GetParam(), RealtimeSection::enter, RealtimeSection::exit);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P (Modes, ProcessBlockUnderRealtimeSanitizer, testing::ValuesIn (RealtimeScenarios::all()),
                          [] (const testing::TestParamInfo<RealtimeScenarios::Scenario>& p) { return p.param.name; });
