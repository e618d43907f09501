#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <memory>
#include <vector>

// The built bundle driven through the VST3 interfaces alone, as a host that is
// not built on JUCE drives it: the module's entry point and factory, the
// component and the edit controller as two objects connected to each other,
// and the component's audio processor. JUCE's hosting classes keep the edit
// controller to themselves and tidy up some of what a host may send (a
// maximum block size of 0, for one); here every call reaches the bundle as it
// is made.
class DirectVst3Plugin
{
public:
    ~DirectVst3Plugin();

    // A fresh instance, initialised and connected, its controller given the
    // component's state as a host does after creating both; null, with a test
    // failure, when that fails.
    static std::unique_ptr<DirectVst3Plugin> load();

    Steinberg::Vst::IComponent& getComponent() noexcept              { return *component; }
    Steinberg::Vst::IEditController& getController() noexcept        { return *controller; }
    Steinberg::Vst::IAudioProcessor& getProcessor() noexcept         { return *processor; }

    // Every parameter ID the controller lists, in its order.
    std::vector<Steinberg::Vst::ParamID> getParameterIds() const;

    // setupProcessing (32-bit, real time) with the given maximum, then the
    // processor is activated and set processing. False when the bundle refuses.
    bool prepare (double sampleRate, Steinberg::int32 maxSamplesPerBlock);

    // Stops processing and deactivates the processor.
    void stop();

    // One process call over a stereo input into a stereo output of the same
    // length; the changes and the transport may be null.
    bool process (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                  Steinberg::Vst::IParameterChanges* changes, Steinberg::Vst::ProcessContext* context);

    // The component's state, and a state handed back as a host restores a
    // project: to the component, then to the controller.
    juce::MemoryBlock getComponentState();
    bool setComponentState (const juce::MemoryBlock& state);

private:
    DirectVst3Plugin() = default;

    void* library = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (DirectVst3Plugin)
};
