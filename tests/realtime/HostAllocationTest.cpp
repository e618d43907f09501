#include "AllocationCounter.h"
#include "host/HostTestSupport.h"

#include <gtest/gtest.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

// The built bundle's process call, driven by a VST3 host, with the heap
// watched. This binary exports its allocation functions (see CMakeLists.txt),
// so the bundle, which is loaded at run time, allocates through them too.
namespace
{
    using Brevant::Host::HostedPlugin;
    using Brevant::Host::TransportPlayHead;

    constexpr int preparedBlockSize = 512;

    struct Block
    {
        const char* name;
        int numSamples;
    };

    void PrintTo (const Block& block, std::ostream* os)    { *os << block.name; }

    // Runs blocks through the host and counts the heap calls made during each
    // of the host's processBlock calls: the host's own work (play head,
    // parameter queues) and the bundle's process call, so an allocation in
    // either is caught.
    AllocationCounter::Counts countWhileProcessing (HostedPlugin& plugin, int blockSize, int numBlocks)
    {
        auto& instance = plugin.getInstance();
        TransportPlayHead playHead (MolvHostTests::testSampleRate, 120.0, 0.0, true);
        instance.setPlayHead (&playHead);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        AllocationCounter::Counts total;

        for (int block = 0; block < numBlocks; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, blockSize);

            AllocationCounter::arm();
            instance.processBlock (buffer, midi);
            const auto counts = AllocationCounter::disarm();

            total.allocations += counts.allocations;
            total.deallocations += counts.deallocations;
            playHead.advance (blockSize);
        }

        instance.setPlayHead (nullptr);
        return total;
    }

    // The bundle's component, which JUCE's hosting hands out for raw VST3 calls.
    Steinberg::Vst::IComponent* componentOf (HostedPlugin& plugin)
    {
        struct ComponentFinder : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override   { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } finder;

        plugin.getInstance().getExtensions (finder);
        return finder.component;
    }

    Steinberg::Vst::IAudioProcessor* audioProcessorOf (Steinberg::Vst::IComponent& component)
    {
        Steinberg::Vst::IAudioProcessor* processor = nullptr;

        if (component.queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor) != Steinberg::kResultOk)
            return nullptr;

        return processor;
    }

    // The bundle, loaded and prepared through JUCE's hosting, with its audio
    // processor for the raw calls a host makes and that hosting hides.
    struct RawBundle
    {
        RawBundle() = default;
        RawBundle (const RawBundle&) = delete;
        RawBundle& operator= (const RawBundle&) = delete;

        ~RawBundle()
        {
            if (processor != nullptr)
                processor->release();
        }

        std::unique_ptr<HostedPlugin> plugin = MolvHostTests::loadPreparedPlugin (preparedBlockSize);
        Steinberg::Vst::IComponent* component = plugin != nullptr ? componentOf (*plugin) : nullptr;
        Steinberg::Vst::IAudioProcessor* processor = component != nullptr ? audioProcessorOf (*component) : nullptr;
    };
}

// The control: allocations the bundle makes are counted here, so a count of
// zero below means none were made. A new maximum block size, set straight on
// the bundle's audio processor, makes its wrapper size its buffers again.
TEST (HostedBundleHeap, AllocationsInsideTheBundleAreCounted)
{
    RawBundle bundle;
    ASSERT_NE (bundle.processor, nullptr);

    Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32,
                                         4 * preparedBlockSize, MolvHostTests::testSampleRate };

    AllocationCounter::arm();
    const auto result = bundle.processor->setupProcessing (setup);
    const auto counts = AllocationCounter::disarm();

    EXPECT_EQ (result, Steinberg::kResultTrue);
    EXPECT_GT (counts.allocations, 0u);
}

class HostedBundleProcess : public testing::TestWithParam<Block> {};

TEST_P (HostedBundleProcess, NeverAllocates)
{
    auto plugin = MolvHostTests::loadPreparedPlugin (preparedBlockSize);
    ASSERT_NE (plugin, nullptr);

    // The first blocks may set up what the host and the plug-in create lazily.
    countWhileProcessing (*plugin, preparedBlockSize, 8);

    const auto counts = countWhileProcessing (*plugin, GetParam().numSamples, 64);
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
}

INSTANTIATE_TEST_SUITE_P (Blocks, HostedBundleProcess,
                          testing::Values (Block { "Prepared", preparedBlockSize }, Block { "Shorter", 100 },
                                           Block { "LongerThanPrepared", 4096 }),
                          [] (const testing::TestParamInfo<Block>& p) { return std::string (p.param.name); });

// A host that sets the processor up again with a maximum block size of 0 and
// then processes long blocks: they run in pieces of the size prepared before,
// with nothing allocated to make room for them.
TEST (HostedBundleHeap, AMaximumBlockSizeOfZeroAllocatesNothingWhileProcessing)
{
    RawBundle bundle;
    ASSERT_NE (bundle.processor, nullptr);

    Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 0, MolvHostTests::testSampleRate };
    bundle.processor->setProcessing (false);
    bundle.component->setActive (false);
    const auto result = bundle.processor->setupProcessing (setup);
    bundle.component->setActive (true);
    bundle.processor->setProcessing (true);
    ASSERT_EQ (result, Steinberg::kResultTrue);

    countWhileProcessing (*bundle.plugin, preparedBlockSize, 8);

    const auto counts = countWhileProcessing (*bundle.plugin, 4096, 64);
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
}
