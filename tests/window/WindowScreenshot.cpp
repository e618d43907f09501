/*
 * Takes screenshots of X windows by running an external process and turns them into numbers that a
 * test can assert on. A capture goes out as a PNG file, comes back as an RGB image, and can then
 * be compared with a reference, sampled for colours or measured for black. The functions share no
 * state. Failures in taking a picture are reported as test failures and give an invalid image, and
 * the two single-image measures answer an invalid image with the values of a blank one.
 */
#include "WindowScreenshot.h"

#include <gtest/gtest.h>

#include <set>

namespace MolvWindowTests
{
    namespace
    {
        // A stand-in "convert" may come first on PATH; import itself is taken
        // from ImageMagick's Debian path when it is there.
        juce::String importTool()
        {
            const juce::File debianPath ("/usr/bin/import");
            return debianPath.existsAsFile() ? debianPath.getFullPathName() : juce::String ("import");
        }
    }

    juce::Image WindowScreenshot::capture (unsigned long window, const juce::File& keepAs)
    {
        const auto file = keepAs != juce::File() ? keepAs
                                                 : juce::File::createTempFile (".png");
        // A file left from an earlier run would satisfy the existence check below although nothing
        // new was written.
        file.deleteFile();

        juce::ChildProcess process;
        // The "png:" prefix fixes the output format whatever extension keepAs has.
        const juce::StringArray command { importTool(), "-window", juce::String (window), "png:" + file.getFullPathName() };

        if (! process.start (command, juce::ChildProcess::wantStdErr))
        {
            ADD_FAILURE() << "could not start " << command.joinIntoString (" ");
            return {};
        }

        // Reading before waiting drains the pipe, so the child cannot block on a full one; the
        // text goes into the failure message.
        const auto errors = process.readAllProcessOutput();

        if (! process.waitForProcessToFinish (20000) || process.getExitCode() != 0 || ! file.existsAsFile())
        {
            ADD_FAILURE() << command.joinIntoString (" ") << " failed: " << errors;
            return {};
        }

        auto image = juce::ImageFileFormat::loadFrom (file);

        if (keepAs == juce::File())
            file.deleteFile();

        if (! image.isValid())
            ADD_FAILURE() << "import wrote no readable PNG";

        return image.convertedToFormat (juce::Image::RGB);
    }

    ImageDifference WindowScreenshot::compare (const juce::Image& a, const juce::Image& b,
                                               juce::Rectangle<int> region, int tolerance)
    {
        ImageDifference result;
        region = region.getIntersection (a.getBounds()).getIntersection (b.getBounds());

        // Without overlap the result keeps pixelsCompared at 0, which fractionDifferent() reports
        // as 1.0, so nothing compared never looks like a match. It also keeps the division at the
        // end away from zero.
        if (region.isEmpty())
            return result;

        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
        double total = 0;

        for (int y = region.getY(); y < region.getBottom(); ++y)
        {
            for (int x = region.getX(); x < region.getRight(); ++x)
            {
                const auto p = pa.getPixelColour (x, y), q = pb.getPixelColour (x, y);
                const int d[] { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                std::abs (p.getBlue() - q.getBlue()) };
                // A pixel counts as different by its worst channel, while the mean takes in all
                // three. Differences of 10, 0 and 2 with a tolerance of 8 count one differing
                // pixel and add 12 to the total, a mean of 4 for that pixel.
                const auto largest = juce::jmax (d[0], d[1], d[2]);

                total += d[0] + d[1] + d[2];
                result.largestDifference = juce::jmax (result.largestDifference, largest);
                result.pixelsDifferent += largest > tolerance ? 1 : 0;
                ++result.pixelsCompared;
            }
        }

        result.meanAbsoluteDifference = total / (3.0 * result.pixelsCompared);
        return result;
    }

    juce::Image WindowScreenshot::stretched (const juce::Image& picture, int width, int height)
    {
        // Sizes below 1 are raised to 1 so that there is always an image to draw into.
        juce::Image image (juce::Image::RGB, juce::jmax (1, width), juce::jmax (1, height), true);
        juce::Graphics g (image);
        g.drawImage (picture, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        return image;
    }

    int WindowScreenshot::countDistinctColours (const juce::Image& image, int gridSize)
    {
        std::set<juce::uint32> colours;

        if (! image.isValid())
            return 0;

        // Samples sit at the centres of the grid's cells, away from the edges: 160 pixels and a
        // grid of 16 give 5, 15, up to 155. Forcing alpha to full makes colours that differ only
        // in alpha count once.
        for (int i = 0; i < gridSize; ++i)
            for (int j = 0; j < gridSize; ++j)
                colours.insert (image.getPixelAt ((2 * i + 1) * image.getWidth() / (2 * gridSize),
                                                  (2 * j + 1) * image.getHeight() / (2 * gridSize)).getARGB() | 0xff000000u);

        return (int) colours.size();
    }

    double WindowScreenshot::fractionBlack (const juce::Image& image)
    {
        if (! image.isValid())
            return 1.0;

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        juce::int64 black = 0;

        // The mask drops alpha, so a transparent pixel with zero colour channels counts as black
        // too.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                black += (pixels.getPixelColour (x, y).getARGB() & 0xffffffu) == 0 ? 1 : 0;

        return (double) black / ((double) image.getWidth() * image.getHeight());
    }

    juce::File WindowScreenshot::screenshotFolder()
    {
        const auto configured = juce::SystemStats::getEnvironmentVariable ("MOLV_WINDOW_SCREENSHOTS", {});
        const auto folder = configured.isNotEmpty() ? juce::File (configured)
                                                    : juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                          .getChildFile ("molv-window-screenshots");
        folder.createDirectory();
        return folder;
    }
}
