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

int AmpGateLane::findFreeHit (double counter, double offset, double samplesPerStep, int counts) noexcept
{
    const auto remainderAt = [&] (int i) { return std::fmod ((counter + (double) i) + offset, samplesPerStep); };

    const auto countAll = [&] (int from)
    {
        for (int i = from; i <= counts; ++i)
            if (remainderAt (i) < 1.0)
                return i;

        return 0;
    };

    // Beyond these bounds the sums lose the precision the shortcut relies on;
    // counting sample by sample gives the defined result there.
    constexpr auto precise = 1099511627776.0;   // 2^40

    if (counts < 8 || ! (samplesPerStep > 4.0) || ! (samplesPerStep < precise) || ! std::isfinite (offset)
        || ! (counter >= 0.0) || counter + (double) counts + std::abs (offset) >= precise)
        return countAll (1);

    const auto first = remainderAt (1);

    if (first < 1.0)
        return 1;

    // The sums grow by one per count (to within far less than a sample), so the
    // remainder climbs from the first one until it wraps, about S - first counts
    // on. No count before the wrap can hit: they all lie in the same period at
    // or above the first remainder, which is at least 1. That is checked on the
    // last count before the estimate rather than assumed.
    const auto estimate = 1.0 + std::ceil (samplesPerStep - first);
    const auto start = (int) juce::jlimit (2.0, (double) counts + 1.0, estimate - 2.0);
    const auto last = start - 1;
    const auto remainderAtLast = remainderAt (last);

    if (! (remainderAtLast >= 1.0) || std::abs ((remainderAtLast - first) - (double) (last - 1)) >= 0.5)
        return countAll (2);

    return last >= counts ? 0 : countAll (start);
}

void AmpGateLane::advanceFreeClock (float r, float parity)
{
    const auto stepsPerSecond = freeRateRange.convertFrom0to1 (r);
    const auto S = (float) ((double) sampleRate / (double) stepsPerSecond);
    const auto O = (float) swingOn * swingAmount * parity * 0.12f * S;

    const auto counts = (int) juce::jlimit (0.0f, 1.0e9f, blockSamples);

    if (counts <= 0)
        return;

    // One count per sample until the first count whose phase, shifted by O,
    // falls within one sample of a step boundary; counting stops there.
    const auto hit = findFreeHit (sampleCounter, (double) O, (double) S, counts);

    if (hit == 0)
    {
        sampleCounter += (double) counts;
        return;
    }

    sampleCounter += (double) hit;

    if (sharedState->isPlaying)
    {
        currentStep = (currentStep + 1) % lengthSteps;
        sharedState->currentStep = currentStep;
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
