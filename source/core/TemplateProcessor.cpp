/*
 * Connects the host to the gate engine and to the saved parameter state. An audio block takes
 * tempo and position from the play head, publishes the tempo and play flag, runs through the
 * engine in parts no longer than it allows, and is clipped at the end. prepareToPlay sets the
 * engine up and has to come before the first block. Saving copies the state tree under a lock, and
 * loading screens the data, then replaces the tree under the same lock.
 */
#include "TemplateProcessor.h"
#include "NonFiniteValueGuard.h"
#include "StateDocument.h"
#include "StateRestorer.h"
#include "editor/TemplateProcessorEditor.h"

#include <cmath>

// The layout comes from the engine, so the engine must be constructed before valueTreeState. Until
// that is built, the engine holds the address of an object that doesn't exist yet and can't read
// parameters from it.
TemplateProcessor::TemplateProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      gateEngine (&valueTreeState, &sequencerState),
      valueTreeState (*this, &undoManager, "valuetree", createParameterLayout (gateEngine)),
      presetManager (valueTreeState)
{
}

TemplateProcessor::~TemplateProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout TemplateProcessor::createParameterLayout (GateEngine& engine)
{
    Molv::ParameterList parameters;
    engine.addParameters (parameters);
    // Needs the complete list, and has to run before the next line moves the parameters out of it.
    NonFiniteValueGuard::protectAll (parameters);
    return { std::make_move_iterator (parameters.begin()), std::make_move_iterator (parameters.end()) };
}

const juce::String TemplateProcessor::getName() const   { return "Molv"; }

void TemplateProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = (float) newSampleRate;
    blockSize = (float) maximumExpectedSamplesPerBlock;
    gateEngine.prepare (&sampleRate, &blockSize);
}

void TemplateProcessor::releaseResources() {}

void TemplateProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    auto* hostPlayHead = getPlayHead();

    // Without a play head the audio passes through unchanged, and the shared state keeps its last
    // tempo and play flag.
    if (hostPlayHead == nullptr)
        return;

    double bpm = 120.0, ppq = 0.0;
    bool playing = false;

    if (const auto info = hostPlayHead->getPosition())
    {
        bpm = info->getBpm().orFallback (120.0);
        ppq = info->getPpqPosition().orFallback (0.0);
        playing = info->getIsPlaying();
    }

    // A tempo or position that is not a number is treated like one the host did not give.
    auto tempo = (float) bpm;
    auto position = (float) ppq;

    if (! std::isfinite (tempo))
        tempo = 120.0f;

    if (! std::isfinite (position))
        position = 0.0f;

    // Published before the channel check, so both stay current even for a buffer the engine skips.
    sequencerState.isPlaying = playing;
    sequencerState.bpm = tempo;

    // The engine is stereo; a buffer with fewer channels is left as it is.
    if (buffer.getNumChannels() < 2)
        return;

    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, 0, (size_t) buffer.getNumSamples());

    const auto numSamples = buffer.getNumSamples();
    const auto chunk = gateEngine.getMaximumBlockSize();

    if (numSamples <= chunk)
    {
        gateEngine.tick (position, tempo);
        gateEngine.process (block);
    }
    else
    {
        // A block longer than prepared runs as consecutive engine blocks, each
        // at its own position on the host's timeline.
        const auto quartersPerSample = playing ? (double) tempo / 60.0 / (double) gateEngine.getSampleRate() : 0.0;

        // With a chunk of 512, 1200 samples run as 512, 512 and 176. At 120 bpm and 48 kHz the
        // second part starts 512 * 2 / 48000, about 0.0213 quarters, after the first; while
        // stopped, the parts share one position.
        for (int start = 0; start < numSamples; start += chunk)
        {
            const auto length = juce::jmin (chunk, numSamples - start);
            auto part = block.getSubBlock ((size_t) start, (size_t) length);
            gateEngine.tick ((float) ((double) position + quartersPerSample * start), tempo);
            gateEngine.process (part);
        }
    }

    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::clip (buffer.getWritePointer (channel), buffer.getReadPointer (channel),
                                           -52.0f, 52.0f, numSamples);
}

double TemplateProcessor::getTailLengthSeconds() const   { return 0.0; }
bool TemplateProcessor::acceptsMidi() const              { return false; }
bool TemplateProcessor::producesMidi() const             { return false; }
bool TemplateProcessor::isMidiEffect() const             { return false; }

juce::AudioProcessorEditor* TemplateProcessor::createEditor()
{
    return new TemplateProcessorEditor (*this, valueTreeState);
}

bool TemplateProcessor::hasEditor() const                { return true; }
int TemplateProcessor::getNumPrograms()                  { return 1; }
int TemplateProcessor::getCurrentProgram()               { return 0; }
void TemplateProcessor::setCurrentProgram (int)          {}
const juce::String TemplateProcessor::getProgramName (int) { return programName; }
void TemplateProcessor::changeProgramName (int, const juce::String&) {}

void TemplateProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The lock covers just the copy; the XML conversion then works on that copy without holding up
    // a load.
    const auto state = [this]
    {
        const juce::ScopedLock lock (stateLock);
        return valueTreeState.copyState();
    }();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TemplateProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The size test comes first because a negative size would turn into a huge size_t in the scan.
    if (sizeInBytes <= 0 || StateDocument::declaresDocumentType (data, (size_t) sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Data that doesn't parse, or whose root tag differs from this state's type, leaves the
    // current state as it is.
    if (xml != nullptr && xml->hasTagName (valueTreeState.state.getType().toString()))
    {
        const juce::ScopedLock lock (stateLock);
        StateRestorer::replaceState (valueTreeState, juce::ValueTree::fromXml (*xml));
    }
}

bool TemplateProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();
    // The input has to equal the output, so stereo in with stereo out is the one layout accepted.
    return output == juce::AudioChannelSet::stereo() && layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TemplateProcessor();
}
