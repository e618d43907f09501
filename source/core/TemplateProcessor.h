#pragma once

#include "GateEngine.h"
#include "SequencerState.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's audio processor: buses, fixed answers to the host, one engine
// tick and block per audio block, and the host state.
class TemplateProcessor : public juce::AudioProcessor
{
public:
    TemplateProcessor();
    ~TemplateProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The name of the one program. Hosts and conformance checkers reject an
    // unnamed program, so it carries a name.
    static constexpr const char* programName = "Default";

    SequencerState sequencerState;
    juce::UndoManager undoManager;
    GateEngine gateEngine;
    juce::AudioProcessorValueTreeState valueTreeState;
    Brevant::Service::PresetManager presetManager;
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;

    // Held while the host saves or restores the state, and while the editor
    // stores its size in the state tree: hosts call the state functions on a
    // thread of their own.
    juce::CriticalSection stateLock;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (GateEngine& engine);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateProcessor)
};
