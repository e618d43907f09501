#include "AmpGateLane.h"

AmpGateLane::AmpGateLane (juce::AudioProcessorValueTreeState& state,
                          const juce::String& sequenceTag,
                          SequencerState* shared)
    : parameterState (state),
      sharedState (shared),
      prefix ("AMP_ROW"),
      tag (sequenceTag),
      row (state, sequenceTag, shared, prefix)
{
}

AmpGateLane::~AmpGateLane() = default;

int AmpGateLane::rateZone (float rate) noexcept
{
    const auto r = (double) rate;

    if (r < 0.13) return 0;
    if (r < 0.28) return 1;
    if (r < 0.42) return 2;
    if (r < 0.56) return 3;
    if (r < 0.70) return 4;
    if (r < 0.85) return 5;
    if (r < 1.0)  return 6;
    return 7;
}

void AmpGateLane::updateStepClock (float position, float bpm)
{
    ppqPosition = position;

    syncMode = Molv::truncateToIndex (sharedState->syncMode, 3);
    lengthSteps = juce::jmax (1, Molv::truncateToIndex (sharedState->lengthSteps, Molv::numSteps));
    swingOn = sharedState->swingOn ? 1 : 0;
    swingAmount = sharedState->swingAmount;
    const float r = sharedState->rate;

    // -1, 0 or 1: the parity of the beat, with the sign of the position.
    const auto parity = std::fmod (std::trunc (ppqPosition), 2.0f);

    if (syncMode == 0)
        advanceFreeClock (r, parity);
    else if (sharedState->isPlaying)
        followHostPosition (r, parity);

    handOverToRow (r, bpm);
}

void AmpGateLane::advanceFreeClock (float r, float parity)
{
    const auto stepsPerSecond = freeRateRange.convertFrom0to1 (r);
    const auto S = (float) ((double) sampleRate / (double) stepsPerSecond);
    const auto O = (float) swingOn * swingAmount * parity * 0.12f * S;

    const auto counts = (int) juce::jlimit (0.0f, 1.0e9f, blockSamples);

    for (int i = 0; i < counts; ++i)
    {
        sampleCounter += 1.0;

        if (std::fmod (sampleCounter + (double) O, (double) S) < 1.0)
        {
            if (sharedState->isPlaying)
            {
                currentStep = (currentStep + 1) % lengthSteps;
                sharedState->currentStep = currentStep;
            }

            break;
        }
    }
}

void AmpGateLane::followHostPosition (float r, float parity)
{
    auto Q = noteLengths[(size_t) rateZone (r)] * 4.0f;

    if (syncMode == 1)
        Q = (float) ((double) Q * 1.5);
    else if (syncMode == 2)
        Q = (float) ((double) Q * 0.66666);

    const auto W = (float) swingOn * swingAmount * parity * 0.12f;
    auto remainder = std::fmod ((double) ((ppqPosition + W) * Q), (double) lengthSteps);

    if (! std::isfinite (remainder))
        return;

    // Before the host's zero the remainder is negative: count it from the end.
    if (remainder < 0.0)
        remainder += (double) lengthSteps;

    currentStep = juce::jlimit (0, lengthSteps - 1, (int) remainder);
    sharedState->currentStep = currentStep;
}

void AmpGateLane::handOverToRow (float r, float bpm)
{
    if (currentStep != row.currentStep)
    {
        row.currentStep = currentStep;
        row.stepChanged = 1;
    }

    const auto k = Molv::truncateToIndex (r * 7.0f, 7);
    auto B = row.rowTable[(size_t) k] * 4.0f;
    const float sync = sharedState->syncMode;

    if (sync == 1.0f)
        B = (float) ((double) B * 1.5);
    else if (sync == 2.0f)
        B = (float) ((double) B * 0.66666);

    row.samplesPerStep = row.sampleRate / (B * (bpm / 60.0f));

    row.stepOn[(size_t) row.currentStep] = Molv::truncateToInt (row.stepParameters[(size_t) row.currentStep]->load());

    const auto& env = sharedState->envelope;
    row.setEnvelopeParameters (juce::ADSR::Parameters (env.attack, env.decay, env.sustain, env.release));

    row.reverse = Molv::truncateToInt (row.reverseParameter->load()) != 0;
}
