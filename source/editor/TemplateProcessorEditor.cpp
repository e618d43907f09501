#include "TemplateProcessorEditor.h"
#include "lookandfeel/SkinImage.h"

#include <MolvImages.h>

#include <cmath>
#include <limits>

namespace
{
    const juce::Identifier lastSizeType { "lastSize" };
    const juce::Identifier widthProperty { "width" };
    const juce::Identifier heightProperty { "height" };

    constexpr int largestLaidOutSize = 1 << 16;

    // A stored dimension as an int the way juce::var converts it, except that a
    // number outside the int range (or not a number at all) is first brought
    // into it: the plain conversion of such a value is undefined.
    int toInt (const juce::var& value)
    {
        if (value.isDouble() || value.isInt64())
        {
            const auto number = static_cast<double> (value);

            if (! std::isfinite (number))
                return 0;

            return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                                   static_cast<double> (std::numeric_limits<int>::max()),
                                                   number));
        }

        return static_cast<int> (value);
    }

    int readStoredDimension (TemplateProcessor& owner, const juce::Identifier& property, int fallback)
    {
        // Hosts may save or restore the state on another thread meanwhile.
        const juce::ScopedLock lock (owner.stateLock);
        auto child = owner.valueTreeState.state.getOrCreateChildWithName (lastSizeType, nullptr);
        return toInt (child.getProperty (property, fallback));
    }
}

TemplateProcessorEditor::TemplateProcessorEditor (TemplateProcessor& owner, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (owner),
      HelpText (""),
      templateProcessor (owner),
      valueTreeState (state),
      header (owner.presetManager, state, &HelpText, skinAssetTable.getAssetPaths()),
      componentModule (state, &HelpText, &owner.sequencerState, skinAssetTable.getAssetPaths()),
      footer (&HelpText, skinAssetTable.getAssetPaths()),
      keyboardBridge (*this, { getUndoKey(), getRedoKey() })
{
    addAndMakeVisible (header);
    addAndMakeVisible (componentModule);
    addAndMakeVisible (footer);

    if (auto* sizeLimits = getConstrainer())
        sizeLimits->setFixedAspectRatio (aspectRatio);

    // A stored size far beyond any screen is first brought to one the
    // framework's integer layout arithmetic can hold (its bounds and repaint
    // areas overflow near the int range); the limits below then give the same
    // size as for any other size beyond them.
    const auto layoutSafe = [] (int dimension) { return juce::jlimit (-largestLaidOutSize, largestLaidOutSize, dimension); };
    setSize (layoutSafe (getSavedEditorWidth (owner)), layoutSafe (getSavedEditorHeight (owner)));
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setResizable (true, true);
}

TemplateProcessorEditor::~TemplateProcessorEditor() = default;

void TemplateProcessorEditor::paint (juce::Graphics& g)
{
    const auto background = MOLV_SKIN_IMAGE (Molv_Layout_png).decode();

    // Around a face smaller than the editor, the picture's bottom edge (the
    // footer's colour) continues plainly.
    if (face != getLocalBounds())
    {
        juce::RectangleList<int> margin (getLocalBounds());
        margin.subtract (face);
        g.setColour (background.isValid() ? background.getPixelAt (0, background.getHeight() - 1) : juce::Colours::black);
        g.fillRectList (margin);
    }

    Brevant::SkinImage::drawStretched (g, background, face.toFloat());
}

juce::KeyPress TemplateProcessorEditor::getUndoKey()    { return juce::KeyPress::createFromDescription ("ctrl + z"); }
juce::KeyPress TemplateProcessorEditor::getRedoKey()    { return juce::KeyPress::createFromDescription ("ctrl + y"); }

bool TemplateProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (key == getUndoKey())
    {
        settlePendingEdits();
        templateProcessor.undoManager.undo();
        return true;
    }

    if (key == getRedoKey())
    {
        settlePendingEdits();
        templateProcessor.undoManager.redo();
        return true;
    }

    return false;
}

void TemplateProcessorEditor::settlePendingEdits()
{
    // The parameter state writes changed values into its tree, and so into the
    // undo history, only at its periodic flush, up to half a second after the
    // edit. An undo key pressed before then would take back the edit before
    // the one the user just made, and the new one would land afterwards.
    // Copying the state flushes the pending values first.
    const juce::ScopedLock lock (templateProcessor.stateLock);
    juce::ignoreUnused (valueTreeState.copyState());
}

void TemplateProcessorEditor::resized()
{
    // Hosts may set any size at all; the face keeps its own.
    face = getFaceBounds (getWidth(), getHeight());

    const auto width = face.getWidth();
    const auto height = face.getHeight();
    const auto x = face.getX(), y = face.getY();

    header.setBounds (x, y, width, static_cast<int> (height * 0.125));
    componentModule.setBounds (x, y + static_cast<int> (height * 0.125), width, static_cast<int> (height * 0.8));
    footer.setBounds (x + juce::roundToInt (static_cast<float> (width) * 0.0f),
                      y + juce::roundToInt (static_cast<float> (height) * 0.925f),
                      width,
                      juce::roundToInt (static_cast<float> (height) * 0.075f));

    storeEditorSize (templateProcessor, width, height);
}

juce::Rectangle<int> TemplateProcessorEditor::getFaceBounds (int width, int height)
{
    width = juce::jmax (0, width);
    height = juce::jmax (0, height);

    const auto withinLimits = width >= minimumWidth && width <= maximumWidth && height >= minimumHeight && height <= maximumHeight;

    // The editor's constrainer and the host-side size check round a half
    // pixel either way: both results count as 2:1.
    if (withinLimits && std::abs (static_cast<juce::int64> (width) - 2 * static_cast<juce::int64> (height)) <= 1)
        return { width, height };

    // The largest 2:1 size within the limits that fits, as the host-side
    // size check finds it (its half pixel rounded up).
    auto faceWidth = juce::jlimit (minimumWidth, maximumWidth, width);
    auto faceHeight = juce::jlimit (minimumHeight, maximumHeight, height);

    if (faceWidth > 2 * faceHeight)
        faceWidth = 2 * faceHeight;
    else
        faceHeight = (faceWidth + 1) / 2;

    // Centred; where the editor is too small for the face, from its left or
    // top edge.
    return { juce::jmax (0, (width - faceWidth) / 2), juce::jmax (0, (height - faceHeight) / 2), faceWidth, faceHeight };
}

int TemplateProcessorEditor::getSavedEditorWidth (TemplateProcessor& owner)
{
    return readStoredDimension (owner, widthProperty, defaultWidth);
}

int TemplateProcessorEditor::getSavedEditorHeight (TemplateProcessor& owner)
{
    return readStoredDimension (owner, heightProperty, defaultHeight);
}

void TemplateProcessorEditor::storeEditorSize (TemplateProcessor& owner, int width, int height)
{
    // Under the state's lock: hosts may save the state on another thread while
    // the editor is being resized.
    const juce::ScopedLock lock (owner.stateLock);
    auto child = owner.valueTreeState.state.getOrCreateChildWithName (lastSizeType, nullptr);
    child.setProperty (widthProperty, width, nullptr);
    child.setProperty (heightProperty, height, nullptr);
}
