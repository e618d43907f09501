#pragma once

#include "ArtworkKit.h"

#include <vector>

namespace MolvArtwork
{
    // One generated picture. The pictures of a family share their sample points:
    // the pixels (well inside the drawn shapes) whose colours tell the members of
    // the family apart, so that tests can check which picture was drawn.
    struct Picture
    {
        juce::String fileName;                 // e.g. "Molv_AmpButton_On.png"
        juce::String family;                   // e.g. "AmpButton"
        juce::Image image;
        std::vector<juce::Point<int>> samples; // shared by every member of the family
    };

    // Where the sync selector's four dots sit, as fractions of its picture; the editor
    // face draws the dark slot behind them and the mode names beside them.
    namespace SyncDots
    {
        constexpr float x = 13.5f / 98.0f;
        constexpr float radius = 4.6f / 98.0f;
        // Top to bottom; the bottom dot stands for value 0.
        constexpr float y[4] = { 16.5f / 98.0f, 38.5f / 98.0f, 60.5f / 98.0f, 82.5f / 98.0f };
    }

    // The strip of eight numbered tabs (960 x 43) with tab `lit` (0 to 7) lit, or none for -1.
    juce::Image drawTabStrip (const Fonts& fonts, int lit);

    // The 54 pictures of the controls (everything but the editor face).
    std::vector<Picture> drawControlPictures (const Fonts& fonts);
}
