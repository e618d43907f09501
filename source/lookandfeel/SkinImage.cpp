#include "SkinImage.h"

#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace Brevant
{
    namespace
    {
        constexpr std::array<juce::uint32, 256> makeCrcTable()
        {
            std::array<juce::uint32, 256> table {};

            for (juce::uint32 n = 0; n < 256; ++n)
            {
                auto c = n;

                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

                table[n] = c;
            }

            return table;
        }

        constexpr auto crcTable = makeCrcTable();

        juce::uint32 crc32 (const juce::uint8* bytes, size_t numBytes) noexcept
        {
            juce::uint32 c = 0xffffffffu;

            for (size_t i = 0; i < numBytes; ++i)
                c = crcTable[(c ^ bytes[i]) & 0xffu] ^ (c >> 8);

            return c ^ 0xffffffffu;
        }

        juce::uint32 readBigEndian (const juce::uint8* p) noexcept
        {
            return (juce::uint32 (p[0]) << 24) | (juce::uint32 (p[1]) << 16) | (juce::uint32 (p[2]) << 8) | juce::uint32 (p[3]);
        }

        std::atomic<int> bypassCount { 0 };
        std::atomic<int> decodeCount { 0 };

        // The decoded pictures, by the address and size of their bytes. A picture
        // that does not decode is kept too, as an invalid image, so a damaged one
        // is not checked again at every paint. The images are only ever drawn,
        // never drawn into, so sharing them is safe.
        struct DecodedPictures
        {
            std::mutex lock;
            std::map<std::pair<const void*, size_t>, juce::Image> pictures;
        };

        DecodedPictures& decodedPictures()
        {
            // Released when the host unloads the module, so loading it again
            // does not leave a second set of pixels behind.
            static DecodedPictures kept;
            return kept;
        }
    }

    bool SkinImage::isIntactPng (const void* bytes, size_t numBytes) noexcept
    {
        static constexpr juce::uint8 signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

        if (bytes == nullptr || numBytes < sizeof (signature) || std::memcmp (bytes, signature, sizeof (signature)) != 0)
            return false;

        const auto* p = static_cast<const juce::uint8*> (bytes);
        size_t pos = sizeof (signature);

        // Every chunk complete, every critical chunk with its checksum, up to IEND.
        while (numBytes - pos >= 12)
        {
            const auto length = static_cast<size_t> (readBigEndian (p + pos));

            if (length > numBytes - pos - 12)
                return false;

            const auto* type = p + pos + 4;
            const auto critical = (type[0] & 0x20) == 0;

            if (critical && crc32 (type, length + 4) != readBigEndian (type + 4 + length))
                return false;

            if (std::memcmp (type, "IEND", 4) == 0)
                return true;

            pos += length + 12;
        }

        return false;
    }
    SkinImage::SkinImage (const void* bytes, int numBytes) noexcept
        : data (bytes),
          size (numBytes > 0 ? static_cast<size_t> (numBytes) : 0)
    {
    }

    SkinImage SkinImage::embedded (const void* bytes, int numBytes) noexcept
    {
        SkinImage image (bytes, numBytes);
        image.kept = true;
        return image;
    }

    juce::Image SkinImage::decode() const
    {
        if (! kept || bypassCount.load() > 0)
            return decodeUncached();

        auto& pictures = decodedPictures();
        const std::lock_guard<std::mutex> guard (pictures.lock);
        const auto key = std::make_pair (data, size);
        const auto found = pictures.pictures.find (key);

        if (found != pictures.pictures.end())
            return found->second;

        return pictures.pictures.emplace (key, decodeUncached()).first->second;
    }

    juce::Image SkinImage::decodeUncached() const
    {
        ++decodeCount;

        // The framework's PNG reader crashes on a damaged PNG (its libpng error
        // handler returns instead of jumping), so a PNG is checked for being whole
        // first; a damaged one counts as not decodable.
        if (data != nullptr && size >= 8 && static_cast<const juce::uint8*> (data)[0] == 0x89 && ! isIntactPng (data, size))
            return {};

        // Reads the bytes in place through a non-copying memory stream.
        return juce::ImageFileFormat::loadFrom (data, size);
    }

    SkinImage::ScopedCacheBypass::ScopedCacheBypass() noexcept   { ++bypassCount; }
    SkinImage::ScopedCacheBypass::~ScopedCacheBypass()           { --bypassCount; }

    int SkinImage::getNumberOfDecodes() noexcept
    {
        return decodeCount.load();
    }

    void SkinImage::drawStretched (juce::Graphics& g, juce::Rectangle<float> target) const
    {
        drawStretched (g, decode(), target);
    }

    void SkinImage::drawStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target)
    {
        if (image.isValid())
            g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
    }
}
