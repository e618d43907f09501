#pragma once

#include "RelaxedAtomic.h"

// What the audio side publishes about the host transport and the playing
// sequence, and the one flag the editor raises. Written and read without locks;
// readers treat every value as a snapshot up to one block old.
struct SequencerState
{
    // The playing sequence's envelope settings, each value on its own.
    struct Envelope
    {
        RelaxedAtomic<float> attack  { 0.1f };
        RelaxedAtomic<float> decay   { 0.1f };
        RelaxedAtomic<float> sustain { 1.0f };
        RelaxedAtomic<float> release { 0.1f };
    };

    RelaxedAtomic<float> bpm            { 120.0f };
    RelaxedAtomic<bool>  isPlaying      { false };
    RelaxedAtomic<int>   currentStep    { 0 };
    RelaxedAtomic<bool>  swingOn        { true };
    RelaxedAtomic<float> swingAmount    { 0.0f };
    RelaxedAtomic<float> rate           { 0.0f };
    RelaxedAtomic<float> panAmount      { 1.0f };
    RelaxedAtomic<float> syncMode       { 1.0f };
    RelaxedAtomic<float> lengthSteps    { 32.0f };
    RelaxedAtomic<bool>  lengthChanged  { false };
    Envelope envelope;
};
