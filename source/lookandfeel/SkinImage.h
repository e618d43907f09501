#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Brevant
{
    // One picture compiled into the module, named by its bytes and their count,
    // drawn stretched over a target chosen by the caller. The editor repaints
    // its rows at every step, so each picture is decoded once per process and
    // kept; decoding costs far more than drawing.
    class SkinImage
    {
    public:
        SkinImage() = default;

        // Bytes that may change or go away: decoded afresh every time.
        SkinImage (const void* bytes, int numBytes) noexcept;

        // Bytes compiled into the module, which stay put for the module's life:
        // decoded on first use and kept.
        static SkinImage embedded (const void* bytes, int numBytes) noexcept;

        // The decoded picture; invalid when the bytes are not a readable image.
        juce::Image decode() const;

        // Decodes the bytes afresh, bypassing the kept pictures.
        juce::Image decodeUncached() const;

        // While one of these exists, decode() decodes embedded pictures afresh
        // on every call, so a paint can be compared with and without the kept
        // pictures.
        class ScopedCacheBypass
        {
        public:
            ScopedCacheBypass() noexcept;
            ~ScopedCacheBypass();

            ScopedCacheBypass (const ScopedCacheBypass&) = delete;
            ScopedCacheBypass& operator= (const ScopedCacheBypass&) = delete;
        };

        // How many pictures have been decoded since the process started, kept or
        // not: a measure of decoding work.
        static int getNumberOfDecodes() noexcept;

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
        bool kept = false;
    };
}

// Names an embedded resource by its full name, e.g. MOLV_SKIN_IMAGE (Molv_AmpButton_On_png).
#define MOLV_SKIN_IMAGE(resource) ::Brevant::SkinImage::embedded (BinaryData::resource, BinaryData::resource##Size)
