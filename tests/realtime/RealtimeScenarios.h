#pragma once

#include "core/TemplateProcessor.h"

#include <functional>
#include <string>
#include <vector>

// Streams of audio blocks that together reach every mode of the engine. Each
// scenario runs processBlock many times; only the processBlock calls lie
// between enter and exit, everything the test host does (parameter changes,
// moving the play head) happens outside.
namespace RealtimeScenarios
{
    struct Host;

    struct Scenario
    {
        std::string name;
        double sampleRate = 48000.0;
        int preparedBlockSize = 512;
        int blockSize = 512;
        int numBlocks = 400;
        std::vector<std::pair<const char*, float>> settings;
        // Called before every block, outside the real-time section.
        std::function<void (Host&, int block)> betweenBlocks;
    };

    struct Host
    {
        TemplateProcessor& processor;
        juce::AudioPlayHead::PositionInfo& position;

        void set (const juce::String& id, float plainValue);
    };

    const std::vector<Scenario>& all();

    // Runs a scenario; enter and exit bracket every processBlock call.
    void run (const Scenario& scenario, const std::function<void()>& enter, const std::function<void()>& exit);
}
