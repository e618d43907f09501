#include "AmpGateRow.h"

AmpGateRow::AmpGateRow (juce::AudioProcessorValueTreeState& state,
                        const juce::String& sequenceTag,
                        SequencerState* shared,
                        const juce::String& idPrefix)
    : parameterState (state),
      sharedState (shared),
      prefix (idPrefix),
      tag (sequenceTag)
{
    envelope.setParameters (juce::ADSR::Parameters (0.1f, 0.1f, 1.0f, 0.1f));
}

AmpGateRow::~AmpGateRow() = default;

juce::String AmpGateRow::getStepParameterId (int step) const
{
    return prefix + tag + juce::String (step);
}

void AmpGateRow::addStepParameters (Molv::ParameterList& parameters) const
{
    for (int n = 0; n < Molv::numSteps; ++n)
        parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { getStepParameterId (n), Molv::parameterVersionHint },
            tag + " Step " + juce::String (n),
            Molv::onOffChoices(), 1));

    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "REVERSE_MODE" + tag, Molv::parameterVersionHint },
        tag + " Reverse Mode", Molv::onOffChoices(), 0));

    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "LOOP_MODE" + tag, Molv::parameterVersionHint },
        tag + " Loop Mode", Molv::onOffChoices(), 0));
}

void AmpGateRow::prepare (float newSampleRate, float)
{
    sampleRate = newSampleRate;
    envelope.setSampleRate ((double) sampleRate);

    for (int n = 0; n < Molv::numSteps; ++n)
    {
        stepParameters[(size_t) n] = parameterState.getRawParameterValue (getStepParameterId (n));
        stepOn[(size_t) n] = Molv::truncateToInt (stepParameters[(size_t) n]->load());
    }

    const auto& env = sharedState->envelope;
    envelope.setParameters (juce::ADSR::Parameters (env.attack, env.decay, env.sustain, env.release));
    hasPendingParameters = false;

    reverseParameter = parameterState.getRawParameterValue ("REVERSE_MODE" + tag);
    reverse = Molv::truncateToInt (reverseParameter->load()) != 0;

    ringBuffer.clear();
    ringBuffer.setSize (2, ringCapacity);
    ringBuffer.clear();
}

bool AmpGateRow::sameParameters (const juce::ADSR::Parameters& a, const juce::ADSR::Parameters& b) noexcept
{
    return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release;
}

void AmpGateRow::setEnvelopeParameters (const juce::ADSR::Parameters& newParameters) noexcept
{
    if (releasing && envelope.isActive())
    {
        pendingParameters = newParameters;
        hasPendingParameters = ! sameParameters (newParameters, envelope.getParameters());
        return;
    }

    hasPendingParameters = false;

    if (! sameParameters (newParameters, envelope.getParameters()))
        envelope.setParameters (newParameters);
}

void AmpGateRow::applyPendingEnvelopeParameters() noexcept
{
    if (hasPendingParameters)
    {
        envelope.setParameters (pendingParameters);
        hasPendingParameters = false;
    }
}

float AmpGateRow::limitStepLength (float samples) noexcept
{
    constexpr auto longest = (float) (ringCapacity - 1);

    // A tempo of 0 gives an infinite step and nonsense tempos a NaN; both get the
    // longest step the ring holds.
    if (std::isnan (samples) || samples > longest)
        return longest;

    // Shorter than one sample only happens at absurd tempos.
    return samples < 1.0f ? 1.0f : samples;
}

void AmpGateRow::process (juce::dsp::AudioBlock<float>& block)
{
    const auto L = stepLength = limitStepLength (samplesPerStep);

    if (releasing && ! envelope.isActive())
    {
        releasing = false;
        applyPendingEnvelopeParameters();
    }

    if (stepChanged != 0)
    {
        if (stepOn[(size_t) currentStep] != 0)
        {
            applyPendingEnvelopeParameters();
            releasing = false;
            envelope.noteOn();
            writePosition = 0.0f;
            readPosition = L - 1.0f;
        }
        else
        {
            envelope.noteOff();
            releasing = envelope.isActive();
        }

        stepChanged = 0;
    }

    const auto numSamples = (int) block.getNumSamples();
    const auto numChannels = (int) juce::jmin ((size_t) 2, block.getNumChannels());

    if (numSamples <= 0 || numChannels <= 0)
        return;

    float* channels[2] = { block.getChannelPointer (0), numChannels > 1 ? block.getChannelPointer (1) : nullptr };
    float* ring[2] = { ringBuffer.getWritePointer (0), ringBuffer.getWritePointer (1) };

    // Write pass over the whole block first. For L >= 1 and a sum below 2L the
    // remainder of (position + 1) by L is the sum itself or the sum minus L,
    // exactly; only a step that just became shorter needs the full remainder.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto index = (int) writePosition;

        for (int c = 0; c < numChannels; ++c)
            ring[c][index] = channels[c][i];

        const auto next = writePosition + 1.0f;
        writePosition = next < L ? next : (next < L + L ? next - L : std::fmod (next, L));
    }

    if (! reverse)
    {
        if (! envelope.isActive())
        {
            // An idle envelope gives 0 for every sample.
            for (int c = 0; c < numChannels; ++c)
                juce::FloatVectorOperations::multiply (channels[c], 0.0f, numSamples);

            return;
        }

        if (numChannels == 2)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto e = envelope.getNextSample();
                channels[0][i] *= e;
                channels[1][i] *= e;
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
                channels[0][i] *= envelope.getNextSample();
        }

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto e = envelope.getNextSample();

        for (int c = 0; c < numChannels; ++c)
        {
            readPosition = juce::jlimit (0.0f, L, readPosition);
            channels[c][i] = e * ring[c][(int) readPosition];
        }

        // Within -1..L-1 the remainder by L (> 1) is the value itself.
        readPosition = L > 1.0f ? readPosition - 1.0f : std::fmod (readPosition - 1.0f, L);
    }
}
