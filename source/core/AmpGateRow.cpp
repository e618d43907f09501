#include "AmpGateRow.h"

#include <cstring>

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

void AmpGateRow::prepareReleaseRestart() noexcept
{
    // An Off step during a release restarts the release from the present level,
    // with the newest release time. A sustain of 0 handed over now would end
    // the running release at once, so until the release ends or the next step
    // opens the envelope holds a tiny level above 0 as its sustain; the release
    // itself never reads the sustain. The interim rate the envelope derives from
    // it, sustain / (release x sample rate), must stay a normal float: with
    // denormals flushed a smaller one becomes 0 and ends the release all the same.
    constexpr auto tinySustain = 1.0e-6f;
    auto interim = pendingParameters;
    interim.sustain = juce::jmax (interim.sustain, tinySustain);
    envelope.setParameters (interim);
    hasPendingParameters = ! sameParameters (interim, pendingParameters);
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

void AmpGateRow::writeToRing (float* const* channels, int numChannels, int numSamples, float L) noexcept
{
    float* ring[2] = { ringBuffer.getWritePointer (0), ringBuffer.getWritePointer (1) };
    int i = 0;

    // One sample the plain way: write at the position's integer part, then
    // move on by one and wrap at L. For L >= 1 and a sum below 2L the
    // remainder of the sum by L is the sum itself or the sum minus L, exactly;
    // only a step that just became shorter needs the full remainder.
    const auto writeOne = [&]
    {
        const auto index = (int) writePosition;

        for (int c = 0; c < numChannels; ++c)
            ring[c][index] = channels[c][i];

        const auto next = writePosition + 1.0f;
        writePosition = next < L ? next : (next < L + L ? next - L : std::fmod (next, L));
        ++i;
    };

    while (i < numSamples)
    {
        const auto p = writePosition;

        if (! (p >= 1.0f))
        {
            writeOne();
            continue;
        }

        // Within one binade [2^e, 2^(e+1)) a float is a multiple of its spacing,
        // so adding 1 is exact until the sum reaches the next power of two or L.
        // Up to there the positions are p, p + 1, p + 2, ... and their integer
        // parts consecutive: the run is a plain copy.
        int exponent = 0;
        std::frexp (p, &exponent);
        const auto bound = juce::jmin ((double) L, std::ldexp (1.0, exponent));
        const auto steps = std::ceil (bound - (double) p - 1.0);

        if (! (steps >= 1.0))
        {
            writeOne();
            continue;
        }

        const auto length = (int) juce::jmin ((double) (numSamples - i), steps);
        const auto start = (int) p;

        for (int c = 0; c < numChannels; ++c)
            std::memcpy (ring[c] + start, channels[c] + i, sizeof (float) * (size_t) length);

        writePosition = (float) ((double) p + (double) length);
        i += length;
    }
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
            if (releasing && hasPendingParameters && envelope.isActive())
                prepareReleaseRestart();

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

    writeToRing (channels, numChannels, numSamples, L);

    if (! reverse && ! envelope.isActive())
    {
        // An idle envelope gives 0 for every sample.
        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::multiply (channels[c], 0.0f, numSamples);

        return;
    }

    // The envelope runs sample by sample; its levels are gathered in short
    // runs so that applying them is a plain product per channel.
    constexpr int runLength = 128;
    float gains[runLength];

    for (int offset = 0; offset < numSamples; offset += runLength)
    {
        const auto n = juce::jmin (runLength, numSamples - offset);

        for (int k = 0; k < n; ++k)
            gains[k] = envelope.getNextSample();

        if (reverse)
        {
            readReversed (channels, numChannels, offset, n, gains, L);
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
                juce::FloatVectorOperations::multiply (channels[c] + offset, gains, n);
        }
    }
}

void AmpGateRow::readReversed (float* const* channels, int numChannels, int offset, int numSamples,
                               const float* gains, float L) noexcept
{
    const float* ring[2] = { ringBuffer.getReadPointer (0), ringBuffer.getReadPointer (1) };
    int k = 0;

    while (k < numSamples)
    {
        // The limit is applied before each channel's read; after the first it
        // changes nothing, so it is applied once per sample.
        readPosition = juce::jlimit (0.0f, L, readPosition);

        if (L > 1.0f && readPosition >= 1.0f)
        {
            // Moving down by one from a float of at least 1 never rounds, and
            // inside 0..L the limit changes nothing: the positions are p, p - 1,
            // ... down to its fraction, the indices consecutive downwards.
            const auto start = (int) readPosition;
            const auto run = juce::jmin (numSamples - k, start + 1);

            for (int c = 0; c < numChannels; ++c)
            {
                auto* out = channels[c] + offset + k;
                const auto* in = ring[c] + start;

                for (int j = 0; j < run; ++j)
                    out[j] = gains[k + j] * in[-j];
            }

            readPosition -= (float) run;
            k += run;
            continue;
        }

        const auto index = (int) readPosition;

        for (int c = 0; c < numChannels; ++c)
            channels[c][offset + k] = gains[k] * ring[c][index];

        // Within -1..L-1 the remainder by L (> 1) is the value itself.
        readPosition = L > 1.0f ? readPosition - 1.0f : std::fmod (readPosition - 1.0f, L);
        ++k;
    }
}
