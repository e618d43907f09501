#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Brevant
{
    // One picture compiled into the module, named by its bytes and their count.
    // Every paint decodes the picture it needs straight from those bytes (no copy,
    // no cache) and draws it stretched over a target chosen by the caller.
    class SkinImage
    {
    public:
        SkinImage() = default;
        SkinImage (const void* bytes, int numBytes) noexcept;

        // The decoded picture; invalid when the bytes are not a readable image.
        juce::Image decode() const;

        // Decodes and draws stretched into the target; draws nothing when the
        // picture does not decode.
        void drawStretched (juce::Graphics& g, juce::Rectangle<float> target) const;

        // Draws an already decoded picture stretched into the target; an invalid
        // picture draws nothing.
        static void drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target);

        // True for PNG bytes whose chunks are all complete, whose critical chunks
        // carry correct checksums, and which end in an IEND chunk.
        static bool isIntactPng (const void* bytes, size_t numBytes) noexcept;

        const void* getData() const noexcept  { return data; }
        size_t getSize() const noexcept       { return size; }

    private:
        const void* data = nullptr;
        size_t size = 0;
    };
}

// Names an embedded resource by its full name, e.g. MOLV_SKIN_IMAGE (Molv_AmpButton_On_png).
#define MOLV_SKIN_IMAGE(resource) ::Brevant::SkinImage (BinaryData::resource, BinaryData::resource##Size)
