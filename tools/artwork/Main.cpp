// Draws the plug-in's artwork: the 55 PNG pictures in resources/images, which the
// build embeds. The pictures are committed; run this only to restyle them.
//
// Regenerate (from the top of the source tree, with a configured build folder):
//   cmake --build build --target molv_regenerate_artwork
// or run the tool directly:
//   molv_artwork [output folder] [--preview folder] [--samples]
// The output folder defaults to the source tree's resources/images. --preview also
// writes, into another folder, the face with the widget rectangles over it and a
// mock-up of the whole editor at 1000 x 500 and at 600 x 300 (for checking by eye,
// never committed). --samples lists each picture's sample pixels and their colours.
//
// The same fonts (Liberation Sans, from Debian's fonts-liberation2) give the same
// bytes on every run.

#include "EditorFace.h"

#include <iostream>
#include <map>
#include <set>

namespace
{
    using namespace MolvArtwork;

    // The name has no extension; run appends ".png" before comparing it with a Picture's fileName.
    // A picture that is added, renamed or resized needs the same change in the table below, or run
    // stops before writing anything.
    struct Expected
    {
        const char* name;
        int width, height;
    };

    // Every picture the plug-in embeds, with its pixel size.
    const Expected expectedPictures[] =
    {
        { "Molv_Layout", 1000, 500 },
        { "Molv_AmpButton_Off", 40, 40 }, { "Molv_AmpButton_Off_MouseOver", 40, 40 }, { "Molv_AmpButton_On", 40, 40 },
        { "Molv_AmpButton_On_MouseOver", 40, 40 }, { "Molv_AmpButton_Current", 40, 40 }, { "Molv_AmpButton_Disabled", 40, 40 },
        { "Molv_FilterMode_LpMode", 45, 22 }, { "Molv_FilterMode_LpMode_MouseOver", 45, 22 },
        { "Molv_FilterMode_HpMode", 45, 22 }, { "Molv_FilterMode_HpMode_MouseOver", 45, 22 },
        { "Molv_SoftClipButton_Off", 25, 14 }, { "Molv_SoftClipButton_Mouseover_Off", 25, 14 },
        { "Molv_SoftClipButton_On", 25, 14 }, { "Molv_SoftClipButton_Mouseover_On", 25, 14 },
        { "Molv_PresetScroll_Up", 42, 24 }, { "Molv_PresetScroll_Up_MouseOver", 42, 24 }, { "Molv_PresetScroll_Up_MouseDown", 42, 24 },
        { "Molv_PresetScroll_Down", 42, 24 }, { "Molv_PresetScroll_Down_MouseOver", 42, 24 }, { "Molv_PresetScroll_Down_MouseDown", 42, 24 },
        { "Molv_SaveButton_Default", 41, 41 }, { "Molv_SaveButton_MouseOver", 41, 41 }, { "Molv_SaveButton_MouseDown", 41, 41 },
        { "Molv_Qob_Default", 63, 63 }, { "Molv_Qob_MouseOver", 63, 63 }, { "Molv_Qob_MouseDown", 63, 63 },
        { "Molv_Qob_Toggled", 63, 63 }, { "Molv_Qob_Toggled_MouseOver", 63, 63 },
        { "Molv_Reverse_Off", 40, 39 }, { "Molv_Reverse_Off_MouseOver", 40, 39 }, { "Molv_Reverse_On", 40, 39 }, { "Molv_Reverse_On_MouseOver", 40, 39 },
        { "Molv_SyncSliderThumb_01", 98, 98 }, { "Molv_SyncSliderThumb_02", 98, 98 }, { "Molv_SyncSliderThumb_03", 99, 98 }, { "Molv_SyncSliderThumb_04", 98, 98 },
        { "Molv_IOBackdrop", 114, 19 }, { "Molv_IOThumb", 21, 21 },
        { "Molv_SequenceSlider_01", 960, 43 }, { "Molv_SequenceSlider_02", 960, 43 }, { "Molv_SequenceSlider_03", 960, 43 },
        { "Molv_SequenceSlider_04", 960, 43 }, { "Molv_SequenceSlider_05", 960, 43 }, { "Molv_SequenceSlider_06", 960, 43 },
        { "Molv_SequenceSlider_07", 960, 43 }, { "Molv_SequenceSlider_08", 960, 43 },
        { "Molv_PanSlider_Background", 26, 119 }, { "Molv_PanSlider_Thumb", 26, 18 }, { "Molv_PanSlider_Thumb_Disabled", 26, 18 },
        { "Molv_SliderThumbs_LightGrey", 5, 25 }, { "Molv_SliderThumbs_Blue", 5, 25 }, { "Molv_SliderThumbs_Red", 5, 25 },
        { "Molv_SliderThumbs_Disabled", 5, 25 }, { "Molv_SliderThumbs_Black", 5, 25 },
    };

    // PNG stores its integers most significant byte first. Each byte is widened to 32 bits
    // unsigned before the shift, so a top byte of 0x80 or more cannot overflow a signed int. The
    // bytes 00 00 03 e8 give 3 * 256 + 232 = 1000. The caller must provide four readable bytes.
    juce::uint32 readBigEndian (const juce::uint8* p)
    {
        return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
    }

    // Checks the header of a written file: signature, size, 8 bits, RGB (2) or RGBA (6).
    juce::String checkPngHeader (const juce::File& file, int width, int height, bool opaque)
    {
        juce::MemoryBlock bytes;

        // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for the length, 4 for the
        // type, 13 of data and 4 of checksum. The highest index read below is 25, so this test
        // keeps every access inside the block.
        if (! file.loadFileAsData (bytes) || bytes.getSize() < 33)
            return "cannot be read";

        const auto* b = static_cast<const juce::uint8*> (bytes.getData());
        const juce::uint8 signature[8] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

        if (std::memcmp (b, signature, 8) != 0 || std::memcmp (b + 12, "IHDR", 4) != 0)
            return "is not a PNG file";

        // The chunk type ends at byte 15, so the width fills bytes 16 to 19, the height 20 to 23,
        // and the bit depth and colour type follow at 24 and 25.
        const auto w = (int) readBigEndian (b + 16);
        const auto h = (int) readBigEndian (b + 20);
        const int depth = b[24], colourType = b[25];

        if (w != width || h != height)
            return "is " + juce::String (w) + " x " + juce::String (h);

        // An opaque picture has to be stored without an alpha channel and any other with one, even
        // if its pixels all happen to be solid.
        if (depth != 8 || colourType != (opaque ? 2 : 6))
            return "has bit depth " + juce::String (depth) + " and colour type " + juce::String (colourType);

        // An empty string means the header is right. The other results are predicates, because run
        // prints them straight after the file name.
        return {};
    }

    // Alpha is included, so opaque black prints as 0xff000000 and differs from transparent black,
    // 0x00000000.
    juce::String describe (juce::Colour c)
    {
        return "0x" + c.toDisplayString (true).toLowerCase();
    }

    // Every two members of a family must differ in at least one sample pixel, as the
    // files decode again.
    bool checkSamples (const std::vector<Picture>& pictures, const juce::File& folder, bool print)
    {
        // Keyed by family name; each member is a file name with its colours in sample order.
        // Colours are later compared position by position, so the members of a family should list
        // the same points in the same order.
        std::map<juce::String, std::vector<std::pair<juce::String, std::vector<juce::Colour>>>> families;
        bool ok = true;

        for (const auto& p : pictures)
        {
            // The picture is read back from the folder, so this has to run after the files are
            // written. A sample outside the picture reads as transparent black and cannot help to
            // tell two members apart.
            const auto decoded = juce::ImageFileFormat::loadFrom (folder.getChildFile (p.fileName));
            std::vector<juce::Colour> colours;

            for (const auto& s : p.samples)
                colours.push_back (decoded.getPixelAt (s.x, s.y));

            if (print)
            {
                juce::String line = p.fileName + ":";

                for (size_t i = 0; i < p.samples.size(); ++i)
                    line << " (" << p.samples[i].x << ", " << p.samples[i].y << ") " << describe (colours[i]);

                std::cout << line << "\n";
            }

            families[p.family].push_back ({ p.fileName, colours });
        }

        for (const auto& [family, members] : families)
        {
            for (size_t i = 0; i < members.size(); ++i)
            {
                // Starting at i + 1 compares each pair once: four members give 3 + 2 + 1 = 6
                // comparisons. A family with a single member, such as Layout, passes without any.
                for (size_t j = i + 1; j < members.size(); ++j)
                {
                    if (members[i].second == members[j].second)
                    {
                        std::cerr << "The sample pixels do not tell " << members[i].first << " and " << members[j].first << " apart\n";
                        // The loop goes on after a clash, so one run reports every pair that needs
                        // another sample point.
                        ok = false;
                    }
                }
            }
        }

        return ok;
    }

    // Returns the process exit code: 0 on success, 2 for a bad command line, 1 for any other
    // failure. All pictures are drawn and checked against the table before the first one is
    // written.
    int run (const juce::StringArray& args)
    {
        juce::File outFolder (MOLV_DEFAULT_IMAGE_DIR);
        juce::File previewFolder;
        bool printSamples = false;

        // Later arguments override earlier ones, so of two plain folder names the last one counts.
        for (int i = 0; i < args.size(); ++i)
        {
            // The folder name is consumed here by ++i. When --preview is the last argument this
            // test fails, and the leading "-" then sends it to the usage message.
            if (args[i] == "--preview" && i + 1 < args.size())
                previewFolder = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (args[i] == "--samples")
                printSamples = true;
            else if (args[i].startsWith ("-"))
            {
                std::cerr << "usage: molv_artwork [output folder] [--preview folder] [--samples]\n";
                return 2;
            }
            else
                outFolder = juce::File::getCurrentWorkingDirectory().getChildFile (args[i]);
        }

        Fonts fonts;

        if (! fonts.load())
        {
            std::cerr << "No usable font: install fonts-liberation2 (or fonts-dejavu-core)\n";
            return 1;
        }

        // This is a note and not an error: the run continues, but the pictures may differ from the
        // committed ones.
        if (! fonts.describe().contains ("liberation2"))
            std::cerr << "Note: drawing with " << fonts.describe() << "; the committed pictures use fonts-liberation2\n";

        auto pictures = drawControlPictures (fonts);
        const auto face = drawEditorFace (fonts);
        // The face joins the list before the checks, so its name, size, header and samples go
        // through the same steps as the control pictures.
        pictures.push_back ({ "Molv_Layout.png", "Layout", face, { { 500, 250 } } });

        // Exactly the expected set of files, each of its expected size.
        std::set<juce::String> produced;

        for (const auto& p : pictures)
            produced.insert (p.fileName);

        // A name used twice makes the set smaller than the list: 55 pictures with one repeated
        // name give 54. Together with the loop below, which looks up every expected name, equal
        // counts also rule out an extra picture.
        bool ok = produced.size() == pictures.size() && pictures.size() == std::size (expectedPictures);

        for (const auto& e : expectedPictures)
        {
            const auto it = std::find_if (pictures.begin(), pictures.end(),
                                          [&] (const Picture& p) { return p.fileName == juce::String (e.name) + ".png"; });

            if (it == pictures.end() || it->image.getWidth() != e.width || it->image.getHeight() != e.height)
            {
                std::cerr << "Picture missing or of the wrong size: " << e.name << "\n";
                ok = false;
            }
        }

        // Leaving here, before the output folder is touched, keeps the existing pictures as they
        // were when the new set is incomplete.
        if (! ok)
            return 1;

        // A folder that already exists counts as success.
        if (! outFolder.createDirectory())
        {
            std::cerr << "Cannot create " << outFolder.getFullPathName() << "\n";
            return 1;
        }

        for (const auto& p : pictures)
        {
            const auto file = outFolder.getChildFile (p.fileName);
            // The face is the one picture expected as RGB; checkPngHeader demands RGBA of all the
            // others.
            const bool opaque = p.fileName == "Molv_Layout.png";

            if (! writePng (p.image, file))
            {
                std::cerr << "Cannot write " << file.getFullPathName() << "\n";
                return 1;
            }

            const auto problem = checkPngHeader (file, p.image.getWidth(), p.image.getHeight(), opaque);

            if (problem.isNotEmpty())
            {
                std::cerr << p.fileName << " " << problem << "\n";
                return 1;
            }
        }

        // The files are already on disk at this point, so a clash leaves the new pictures in place
        // and is reported through the exit code.
        if (! checkSamples (pictures, outFolder, printSamples))
            return 1;

        // A default-constructed File has an empty path, which here means that --preview was not
        // given.
        if (previewFolder != juce::File())
        {
            previewFolder.createDirectory();
            const auto preview = drawEditorPreview (face, pictures, fonts);
            auto small = makeImage (600, 300, true);
            {
                juce::Graphics g (small);
                g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                g.drawImage (preview.rescaled (600, 300, juce::Graphics::highResamplingQuality), juce::Rectangle<float> (600.0f, 300.0f));
            }

            // The chain stops at the first failure, so the previews after it are not written.
            if (! writePng (drawLayoutOverlay (face), previewFolder.getChildFile ("face_overlay.png"))
                || ! writePng (preview, previewFolder.getChildFile ("editor_1000x500.png"))
                || ! writePng (small, previewFolder.getChildFile ("editor_600x300.png"))
                || ! writePng (drawContactSheet (pictures, fonts), previewFolder.getChildFile ("pictures.png")))
            {
                std::cerr << "Cannot write the preview into " << previewFolder.getFullPathName() << "\n";
                return 1;
            }
        }

        std::cout << "Wrote " << pictures.size() << " pictures to " << outFolder.getFullPathName()
                  << " (fonts: " << fonts.describe() << ")\n";
        return 0;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;

    // Starts at 1 to skip the program name. Decoding as UTF-8 keeps folder names with non-ASCII
    // characters intact.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    return run (args);
}
