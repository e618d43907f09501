/*
 * Checks the frame that the editor puts around its parts: layout, opening size, resizing, the 2:1
 * face, undo keys, pictures and work done off the message thread. The size travels through a
 * lastSize child of the processor's state tree: opening reads it, a resize writes it, and loading
 * a state or preset replaces it without touching an open editor. Most tests therefore compare the
 * editor's bounds with that child. Each fixture owns its processor, and closing and reopening the
 * editor on the same one shows what was really stored.
 */
#include "EditorTestSupport.h"
#include "HeaderTestSupport.h"
#include "ModuleTestSupport.h"
#include "lookandfeel/SkinImage.h"

#include <MolvImages.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace EditorTests;

namespace
{
    // Looks the child up without creating it, so a test can also find that no size has been stored
    // yet.
    juce::ValueTree lastSize (TemplateProcessor& processor)
    {
        return processor.valueTreeState.state.getChildWithName ("lastSize");
    }

    // Takes vars so that text, floats and oversized numbers can be planted as a damaged or foreign
    // state might hold them. The null undo manager keeps the writes out of the undo history.
    void storeSize (TemplateProcessor& processor, const juce::var& width, const juce::var& height)
    {
        auto child = processor.valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
        child.setProperty ("width", width, nullptr);
        child.setProperty ("height", height, nullptr);
    }

    // A missing child ends only this helper, not the calling test, which records the failure and
    // carries on.
    void expectStoredSize (TemplateProcessor& processor, int width, int height)
    {
        const auto child = lastSize (processor);
        ASSERT_TRUE (child.isValid());
        EXPECT_EQ ((int) child.getProperty ("width"), width);
        EXPECT_EQ ((int) child.getProperty ("height"), height);
    }
}

TEST (EditorFrameTest, LaysOutHeaderModuleAndFooter)
{
    struct Case { int width, height; juce::Rectangle<int> header, module, footer; };
    // The header takes an eighth of the height and the module four fifths. At height 300 the
    // header's 37.5 becomes 37, so the module ends at 277 while the footer starts at 278, and one
    // row of the background stays free between them. The other two sizes leave no gap.
    const Case cases[] {
        { 600, 300, { 0, 0, 600, 37 }, { 0, 37, 600, 240 }, { 0, 278, 600, 22 } },
        { 1000, 500, { 0, 0, 1000, 62 }, { 0, 62, 1000, 400 }, { 0, 462, 1000, 38 } },
        { 1200, 600, { 0, 0, 1200, 75 }, { 0, 75, 1200, 480 }, { 0, 555, 1200, 45 } },
    };

    EditorFixture fixture;
    auto& editor = fixture.openEditor();

    // One editor goes through all sizes, so each layout must be right whatever size came before
    // it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_EQ (editor.getHeader().getBounds(), c.header);
        EXPECT_EQ (editor.getComponentModule().getBounds(), c.module);
        EXPECT_EQ (editor.getFooter().getBounds(), c.footer);
        expectStoredSize (*fixture.processor, c.width, c.height);
    }
}

TEST (EditorFrameTest, FirstOpenIs600By300AndStoresIt)
{
    EditorFixture fixture;
    // Shows that the size found below was written by the opening and was not there already.
    ASSERT_FALSE (lastSize (*fixture.processor).isValid());

    auto& editor = fixture.openEditor();
    EXPECT_EQ (editor.getWidth(), 600);
    EXPECT_EQ (editor.getHeight(), 300);
    expectStoredSize (*fixture.processor, 600, 300);
}

TEST (EditorFrameTest, OpensAtTheStoredSizeBroughtWithinTheLimits)
{
    // The stored values are vars because their type is part of the case.
    struct Case { juce::var width, height; int expectedWidth, expectedHeight; };
    // Widths are held to 200 to 1200 and heights to 100 to 600. 1 << 40 has only zeros in its
    // lower 32 bits, so cutting it to an int before the comparison would give 0 and the minimum
    // instead of 1200 x 600. In the last case the height of 300 would be valid alone, but the
    // width that is not a number falls to 200 and the height goes with it to 100.
    const Case cases[] {
        { 1000, 500, 1000, 500 },
        { 2000, 1000, 1200, 600 },
        { 100, 50, 200, 100 },
        { 1000.9, 500.7, 1000, 500 },              // floats are truncated
        { "800", "400", 800, 400 },                 // text gives its leading integer
        { "wide", "tall", 200, 100 },               // no integer at all: 0, then the minimum
        { 0, 0, 200, 100 },
        { -600, -300, 200, 100 },
        { (juce::int64) 1 << 40, (juce::int64) 1 << 40, 1200, 600 },
        { 1.0e300, 1.0e300, 1200, 600 },
        { std::numeric_limits<double>::quiet_NaN(), 300, 200, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width.toString() + " x " + c.height.toString());
        // The stored size is read when an editor opens, so every case needs a new fixture and has
        // to store its values first.
        EditorFixture fixture;
        storeSize (*fixture.processor, c.width, c.height);

        auto& editor = fixture.openEditor();
        EXPECT_EQ (editor.getWidth(), c.expectedWidth);
        EXPECT_EQ (editor.getHeight(), c.expectedHeight);
        // Opening writes the corrected size back, so a stored "wide" is replaced by the number
        // 200.
        expectStoredSize (*fixture.processor, editor.getWidth(), editor.getHeight());
    }
}

TEST (EditorFrameTest, StoredSizeIgnoresWhatElseTheChildCarries)
{
    EditorFixture fixture;
    auto child = fixture.processor->valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
    child.setProperty ("width", 800, nullptr);
    child.setProperty ("height", 400, nullptr);
    child.setProperty ("depth", 12, nullptr);
    // A child of the same name one level deeper must not be mistaken for the stored size; its
    // width of 1200 would show in the bounds.
    child.appendChild (juce::ValueTree ("lastSize").setProperty ("width", 1200, nullptr), nullptr);

    auto& editor = fixture.openEditor();
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
}

TEST (EditorFrameTest, HostSideResizesKeepTheRatioWithinTheLimits)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto* constrainer = editor.getConstrainer();
    // The pointer is used right below, so a missing constrainer ends the test instead of crashing
    // it.
    ASSERT_NE (constrainer, nullptr);

    // Too wide for its height, far too wide, far too small, and a size that already fits.
    for (const auto& wanted : { juce::Rectangle<int> (0, 0, 900, 300), juce::Rectangle<int> (0, 0, 5000, 100),
                                juce::Rectangle<int> (0, 0, 10, 10), juce::Rectangle<int> (0, 0, 700, 350) })
    {
        // checkBounds changes the rectangle it is given, so it works on a copy and the wanted one
        // stays available for the failure message.
        auto bounds = wanted;
        // The four flags name the edges being dragged: not the top or left, but the bottom and
        // right, as when a window is pulled by its lower right corner.
        constrainer->checkBounds (bounds, editor.getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true), false, false, true, true);
        editor.setBounds (bounds);
        // The ratio must be exact in whole pixels, so an odd width would fail here.
        EXPECT_EQ (editor.getWidth(), 2 * editor.getHeight()) << wanted.toString();
        EXPECT_GE (editor.getWidth(), 200);
        EXPECT_LE (editor.getWidth(), 1200);
        expectStoredSize (*fixture.processor, editor.getWidth(), editor.getHeight());
    }
}

TEST (EditorFrameTest, TheFaceIsTheLargestTwoToOneSizeThatFitsCentred)
{
    struct Case { int width, height; juce::Rectangle<int> face; };
    // A few cases traced: 1000 x 400 is limited by its height to 800 x 400, which leaves 200
    // columns and puts the face at x = 100. 701 x 400 allows a face 351 high, and the spare 49
    // rows put it at 24, rounded down. 5000 x 50 can't hold the minimum height, so the face starts
    // at 0 and not above the editor. The largest int shows that centring does not overflow:
    // (2147483647 - 1200) / 2 is 1073741223.
    const Case cases[] {
        { 600, 300, { 0, 0, 600, 300 } },
        { 1200, 600, { 0, 0, 1200, 600 } },
        { 200, 100, { 0, 0, 200, 100 } },
        { 701, 350, { 0, 0, 701, 350 } },           // an odd width's half, rounded either way
        { 701, 351, { 0, 0, 701, 351 } },
        { 700, 351, { 0, 0, 700, 350 } },
        { 700, 500, { 0, 75, 700, 350 } },
        { 701, 400, { 0, 24, 701, 351 } },
        { 1000, 400, { 100, 0, 800, 400 } },
        { 5000, 100, { 2400, 0, 200, 100 } },
        { 1400, 800, { 100, 100, 1200, 600 } },
        { 1201, 600, { 0, 0, 1200, 600 } },
        { 100000, 50000, { 49400, 24700, 1200, 600 } },
        { 5000, 50, { 2400, 0, 200, 100 } },        // too small one way: cut at the bottom
        { 150, 400, { 0, 150, 200, 100 } },
        { 100, 50, { 0, 0, 200, 100 } },
        { 0, 0, { 0, 0, 200, 100 } },
        { -300, -200, { 0, 0, 200, 100 } },
        { std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), { 1073741223, 1073741523, 1200, 600 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TemplateProcessorEditor::getFaceBounds (c.width, c.height), c.face) << c.width << " x " << c.height;
}

TEST (EditorFrameTest, ASizeOfAnotherShapeShowsTheSameFaceAndStoresItsSize)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();

    // The corner is dereferenced several times below.
    ASSERT_NE (editor.resizableCorner, nullptr);

    // The resizer corner stays in the editor's own corner: its place is left
    // out of the comparisons.
    const auto withoutCorner = [] (juce::Image image, juce::Rectangle<int> corner)
    {
        // Copies of an image share their pixels, so clearing the corner without a real copy would
        // also blank the caller's picture.
        image = image.createCopy();
        image.clear (corner);
        return image;
    };

    // The first size leaves free space above and below the face, the second at its left and right,
    // and the third on all four sides, because the face stops growing at 1200 x 600.
    for (const auto size : { juce::Point<int> (700, 500), juce::Point<int> (1000, 400), juce::Point<int> (1400, 800) })
    {
        SCOPED_TRACE (size.toString());
        const auto face = TemplateProcessorEditor::getFaceBounds (size.x, size.y);

        // The same editor at the face's own size, as the reference.
        editor.setSize (face.getWidth(), face.getHeight());
        // These bounds are taken while the face fills the editor, so they are also the positions
        // within the face. At the odd shape each part must have moved by exactly the face's
        // position.
        const auto header = editor.getHeader().getBounds(), module = editor.getComponentModule().getBounds(),
                   footer = editor.getFooter().getBounds();
        // The corner's place is remembered in the face's coordinates, because the same patch has
        // to be cleared from both pictures before they are compared.
        const auto cornerInFace = editor.resizableCorner->getBounds();
        const auto reference = withoutCorner (paintToImage (editor), cornerInFace);

        // Set as a host sets it, past the constrainer.
        editor.setBounds (0, 0, size.x, size.y);
        ASSERT_EQ (editor.getFaceBounds(), face);
        EXPECT_EQ (editor.getHeader().getBounds(), header + face.getPosition());
        EXPECT_EQ (editor.getComponentModule().getBounds(), module + face.getPosition());
        EXPECT_EQ (editor.getFooter().getBounds(), footer + face.getPosition());
        // The face's size is stored and not the editor's: for 700 x 500 that is 700 x 350, so the
        // next opening gets a 2:1 size again.
        expectStoredSize (*fixture.processor, face.getWidth(), face.getHeight());

        // The face as at its own size (the picture's resampling depends a
        // little on where it lands); around it the picture's bottom edge colour.
        const auto corner = editor.resizableCorner->getBounds();
        const auto shot = paintToImage (editor);
        // The shot is cut down to the face first, which puts both pictures in the same
        // coordinates. A difference of up to 8 is accepted for the resampling.
        EXPECT_EQ (countDifferentPixels (withoutCorner (shot.getClippedImage (face), cornerInFace), reference, 8), 0);

        const auto picture = juce::ImageFileFormat::loadFrom (BinaryData::Molv_Layout_png, BinaryData::Molv_Layout_pngSize);
        // The picture is loaded straight from the embedded data, so the expected colour does not
        // depend on the editor's own drawing.
        const auto edge = picture.getPixelAt (0, picture.getHeight() - 1);
        juce::RectangleList<int> margin (shot.getBounds());
        // What remains after the subtraction are the strips around the face, as separate
        // rectangles.
        margin.subtract (face);
        ASSERT_FALSE (margin.isEmpty());

        // Each strip is sampled at its two opposite ends and its centre. The bottom right point of
        // a rectangle lies just outside it, hence the step back by one pixel.
        for (const auto& area : margin)
            for (const auto point : { area.getTopLeft(), area.getCentre(), area.getBottomRight() - juce::Point<int> (1, 1) })
                if (! corner.contains (point))
                    EXPECT_EQ (shot.getPixelAt (point.x, point.y), edge) << point.toString();
    }

    // Back at a 2:1 size the face is the whole editor again.
    editor.setSize (800, 400);
    EXPECT_EQ (editor.getFaceBounds(), editor.getLocalBounds());
    EXPECT_EQ (editor.getHeader().getBounds(), juce::Rectangle<int> (0, 0, 800, 50));
    expectStoredSize (*fixture.processor, 800, 400);
}

TEST (EditorFrameTest, LoadingAStateWhileOpenDoesNotResize)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    editor.setSize (800, 400);

    // A state saved elsewhere with another editor size.
    TemplateProcessor other;
    // This processor has no editor, so the size is written straight into its tree and nothing
    // corrects or replaces it before the save.
    storeSize (other, 1200, 600);
    juce::MemoryBlock block;
    other.getStateInformation (block);

    fixture.processor->setStateInformation (block.getData(), (int) block.getSize());
    dispatchPending();

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
    // The tree keeps the loaded size although the editor is still 800 x 400. If the open editor
    // wrote its own size back, the reopening below would not get 1200 x 600.
    expectStoredSize (*fixture.processor, 1200, 600);

    // Reopening applies what was loaded.
    fixture.closeEditor();
    EXPECT_EQ (fixture.openEditor().getBounds(), juce::Rectangle<int> (0, 0, 1200, 600));
}

TEST (EditorFrameTest, LoadingAPresetWhileOpenDoesNotResize)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    editor.setSize (800, 400);

    // A preset saved by another instance whose editor was 1000 x 500.
    {
        // The other instance is gone before the preset is loaded, so only the saved preset can
        // carry its size across.
        TemplateProcessor other;
        storeSize (other, 1000, 500);
        other.presetManager.savePreset ("Wide.qob");
    }

    fixture.processor->presetManager.loadPreset ("Wide");
    dispatchPending();
    // If the preset had not been loaded, the unchanged bounds below would prove nothing.
    ASSERT_EQ (fixture.processor->presetManager.getCurrentPreset(), "Wide");

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
    expectStoredSize (*fixture.processor, 1000, 500);

    fixture.closeEditor();
    EXPECT_EQ (fixture.openEditor().getBounds(), juce::Rectangle<int> (0, 0, 1000, 500));
}

TEST (EditorFrameTest, UndoAndRedoKeys)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto& undo = fixture.processor->undoManager;
    const auto ctrlZ = juce::KeyPress::createFromDescription ("ctrl + z");
    const auto ctrlY = juce::KeyPress::createFromDescription ("ctrl + y");

    // With nothing to undo or redo the keys are still used.
    ASSERT_FALSE (undo.canUndo());
    // The return value says whether the editor used the key. True with an empty history keeps the
    // key from being passed on to another component.
    EXPECT_TRUE (editor.keyPressed (ctrlZ));
    EXPECT_TRUE (editor.keyPressed (ctrlY));

    // A change, flushed into the state tree with its undo step as the
    // framework's periodic flush does.
    undo.beginNewTransaction();
    fixture.setParameter ("MIXS0", 0.25f);
    // Copying the state writes pending parameter values into the tree, and that write is what
    // creates the undo step.
    fixture.processor->valueTreeState.copyState();
    ASSERT_TRUE (undo.canUndo());

    // Resizing the editor adds no undo step of its own.
    editor.setSize (1000, 500);
    // If storing a size made an undo step, the undo key below would take back this resize and
    // leave MIXS0 at 0.25.
    editor.setSize (700, 350);

    // Control with shift and Z, or any other key, is not the editor's.
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::noModifiers, 'z')));
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    // The three refused keys must not have undone anything on the way.
    EXPECT_FLOAT_EQ (fixture.parameterValue ("MIXS0"), 0.25f);

    // The key code X11 gives for ctrl + z is the lower-case letter with the
    // control character as text; it still matches.
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0x1a)));
    // 1.0 is the value MIXS0 had before the edit. The bounds checked next show that the undo left
    // the size alone.
    EXPECT_FLOAT_EQ (fixture.parameterValue ("MIXS0"), 1.0f);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 700, 350));

    EXPECT_TRUE (editor.keyPressed (ctrlY));
    EXPECT_FLOAT_EQ (fixture.parameterValue ("MIXS0"), 0.25f);
}

TEST (EditorFrameTest, AnUndoKeyRightAfterAClickTakesBackThatClick)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto& undo = fixture.processor->undoManager;
    const auto ctrlZ = juce::KeyPress::createFromDescription ("ctrl + z");
    const auto ctrlY = juce::KeyPress::createFromDescription ("ctrl + y");

    // An earlier edit, already in the history.
    undo.beginNewTransaction();
    fixture.setParameter ("MIXS0", 0.25f);
    // The flush puts the MIXS0 edit into the history as a finished step, which the undo key must
    // not reach.
    fixture.processor->valueTreeState.copyState();
    ASSERT_TRUE (undo.canUndo());

    // A click on a step, and the key before the parameter state's periodic
    // flush has written the click into the history.
    auto& button = editor.getComponentModule().getAmpList (0).getRow().getNode (7).getButton();
    // The click is only posted here and runs when the messages are dispatched. It turns step 7 of
    // sequence 0 from 1 to 0.
    button.triggerClick();
    dispatchPending();
    ASSERT_FLOAT_EQ (fixture.parameterValue ("AMP_ROWS07"), 0.0f);

    // The click is not in the history yet, so the key has to get it written there as a step of its
    // own before undoing. Undoing straight away would take back the MIXS0 edit instead.
    EXPECT_TRUE (editor.keyPressed (ctrlZ));
    EXPECT_FLOAT_EQ (fixture.parameterValue ("AMP_ROWS07"), 1.0f) << "the click was not undone";
    EXPECT_FLOAT_EQ (fixture.parameterValue ("MIXS0"), 0.25f) << "the edit before the click was undone";

    // Nothing comes back later, and redo brings the click back.
    pumpMessages (600);
    // The wait gave the periodic flush time to run. A click still pending after the undo would
    // have been written back by now, and redo would have nothing left to bring back.
    EXPECT_FLOAT_EQ (fixture.parameterValue ("AMP_ROWS07"), 1.0f);
    EXPECT_TRUE (editor.keyPressed (ctrlY));
    EXPECT_FLOAT_EQ (fixture.parameterValue ("AMP_ROWS07"), 0.0f);
    EXPECT_FLOAT_EQ (fixture.parameterValue ("MIXS0"), 0.25f);
}

TEST (EditorFrameTest, PaintsTheBackgroundStretchedAndThePixelsDoNotDependOnKeptPictures)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();

    for (const auto size : { juce::Point<int> (1000, 500), juce::Point<int> (600, 300) })
    {
        editor.setSize (size.x, size.y);

        // The first paint at a size may decode or scale pictures; the counter is read after it, so
        // only repeated work in the second paint would raise it.
        const auto kept = paintToImage (editor);
        const auto decodesBefore = Brevant::SkinImage::getNumberOfDecodes();
        const auto keptAgain = paintToImage (editor);
        EXPECT_EQ (Brevant::SkinImage::getNumberOfDecodes(), decodesBefore) << "a repaint decoded a picture again";

        juce::Image fresh;
        {
            // The bypass lasts until the end of this block, so only this one paint goes without
            // the kept pictures.
            const Brevant::SkinImage::ScopedCacheBypass bypass;
            fresh = paintToImage (editor);
        }

        EXPECT_EQ (countDifferentPixels (kept, fresh), 0);
        EXPECT_EQ (countDifferentPixels (kept, keptAgain), 0);

        // The face itself, stretched over the editor, is what lies behind the
        // children.
        juce::Image face (juce::Image::ARGB, size.x, size.y, true);
        {
            // This draws the expected background independently of the editor: decoded from the
            // embedded data and stretched to the same size, with the graphics context closed
            // before a pixel is read.
            juce::Graphics g (face);
            g.drawImage (juce::ImageFileFormat::loadFrom (BinaryData::Molv_Layout_png, BinaryData::Molv_Layout_pngSize),
                         face.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        }
        // The point is the middle column a third of the way down, a place where the children let
        // the background through.
        EXPECT_EQ (kept.getPixelAt (size.x / 2, size.y / 3), face.getPixelAt (size.x / 2, size.y / 3));
    }
}

TEST (EditorFrameTest, EmbeddedPicturesAreDecodedOnceAndADamagedOneDrawsNothing)
{
    // Static bytes keep their address until the program ends, as those of a really embedded
    // picture do.
    static const juce::uint8 damaged[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3 };
    const auto picture = Brevant::SkinImage::embedded (damaged, (int) sizeof (damaged));

    const auto before = Brevant::SkinImage::getNumberOfDecodes();
    EXPECT_FALSE (picture.decode().isValid());
    EXPECT_FALSE (picture.decode().isValid());
    // Two attempts count as one decode: a failure is remembered like a success, so a damaged
    // picture is not tried again at every paint.
    EXPECT_EQ (Brevant::SkinImage::getNumberOfDecodes(), before + 1);

    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (canvas);
        picture.drawStretched (g, canvas.getBounds().toFloat());
    }
    // The canvas starts out transparent, so an alpha of 0 shows that nothing was drawn, not even a
    // placeholder.
    EXPECT_EQ (canvas.getPixelAt (10, 10).getAlpha(), 0);

    // The same embedded bytes give the very same pixels every time.
    const auto a = MOLV_SKIN_IMAGE (Molv_AmpButton_On_png).decode();
    const auto b = MOLV_SKIN_IMAGE (Molv_AmpButton_On_png).decode();
    ASSERT_TRUE (a.isValid());
    // This compares the addresses of the pixel data, not their colours: both images must share one
    // decoded picture.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());
}

TEST (EditorFrameTest, SizeWritesWaitForAHostSavingTheStateOnAnotherThread)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto& processor = *fixture.processor;

    // A host thread in the middle of a save holds the state lock; a resize on
    // the message thread meanwhile must wait for it rather than change the
    // tree under the save's feet. So must a second save.
    for (const auto& write : std::vector<std::function<void()>> { [&] { editor.setSize (1000, 500); },
                                                                   [&] { juce::MemoryBlock b; processor.getStateInformation (b); } })
    {
        // The flags are new for each write, so the second round can't pass on a flag left over
        // from the first.
        std::atomic<bool> locked { false }, released { false };

        std::thread host ([&]
        {
            // The lock is held until the end of the thread's function, and released is set before
            // that. A write that waited for the lock must therefore find the flag set when it
            // returns.
            const juce::ScopedLock lock (processor.stateLock);
            locked = true;
            juce::Thread::sleep (150);
            released = true;
        });

        // Without this wait the write could run before the thread holds the lock and would fail
        // the check without having had anything to wait for.
        while (! locked)
            juce::Thread::yield();

        write();
        EXPECT_TRUE (released.load()) << "the write did not wait for the state lock";
        host.join();
    }

    // The resize was only delayed and not dropped: its size is in the tree afterwards.
    expectStoredSize (processor, 1000, 500);
}

TEST (EditorFrameTest, BuiltOffTheMessageThreadOpensWithEveryValueInPlaceAndNoSentence)
{
    // Linux hosts create the editor before they hand over their run loop, so the
    // framework builds it on another thread under the message manager's lock, and
    // the attachments would deliver the parameters' values only later.
    EditorFixture fixture;
    // The values differ from what the controls show by themselves, and the per-sequence ones
    // belong to sequence 5, which SEQUENCE selects. AMP_ROWS53 is step 3 of that sequence.
    const std::pair<const char*, float> patch[] {
        { "INPUT", 0.2f }, { "MASTER_MIX", 0.5f }, { "SOFTCLIP", 1.0f }, { "BYPASS", 1.0f },
        { "SEQUENCE", 5.0f }, { "LENGTHS5", 3.0f }, { "AMP_ROWS53", 0.0f }, { "PAN_ROWS52", -0.5f },
        { "ATTACKS5", 0.3f }, { "MIXS5", 0.4f }, { "SYNCS5", 0.0f }, { "FILTER_MODES5", 1.0f },
    };

    // Set before any editor exists, so these changes can't leave a sentence and the editor has to
    // fetch the values itself.
    for (const auto& [id, value] : patch)
        fixture.setParameter (id, value);

    std::atomic<bool> built { false };
    std::thread builder ([&]
    {
        // The lock is granted only once the message thread lets it in, which is why the main
        // thread keeps pumping below. A plain join there would leave both threads waiting for each
        // other.
        const juce::MessageManagerLock lock;
        fixture.openEditor();
        built = true;
    });

    while (! built)
        pumpMessages (5);

    builder.join();
    // Values delivered late by the attachments arrive during this time. The help text must still
    // be empty afterwards, so a late delivery of an unchanged value may not write a sentence.
    pumpMessages (250);

    auto& editor = *fixture.editor;
    EXPECT_TRUE (editor.getHelpText().isEmpty()) << editor.getHelpText();
    EXPECT_TRUE (editor.getFooter().getHelpLabel().getText().isEmpty());

    auto& header = editor.getHeader();
    // The slider works in doubles while the parameter holds a float, so 0.2 is only met to within
    // a small tolerance.
    EXPECT_NEAR (HeaderTests::childWithId<juce::Slider> (header, "H.INPUT").getValue(), 0.2, 1e-6);
    EXPECT_TRUE (HeaderTests::childWithId<juce::TextButton> (header, "H.BYPASS").getToggleState());
    EXPECT_TRUE (HeaderTests::childWithId<juce::Slider> (header, "H.PREAMP").isEnabled());

    auto& module = editor.getComponentModule();
    // The editor has not been painted by this test, so the right sequence must be shown without
    // waiting for a switch.
    EXPECT_EQ (ModuleTests::shownSequence (module), 5);
    // Step 3 was set to 0 and step 4 was left alone, so the pair shows that the values reached the
    // right nodes.
    EXPECT_EQ (module.getAmpList (5).getRow().getNode (3).getGateState(), 0);
    EXPECT_EQ (module.getAmpList (5).getRow().getNode (4).getGateState(), 1);

    // Later changes still say their values.
    fixture.setParameter ("OUTPUT", 1.0f);
    EXPECT_EQ (editor.getHelpText(), "24 decibels.");
}
