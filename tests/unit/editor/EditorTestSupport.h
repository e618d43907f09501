#pragma once

#include "core/TemplateProcessor.h"
#include "editor/TemplateProcessorEditor.h"
#include "support/ScopedTemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
    // The framework's own message dispatch, which the plug-in build (without
    // modal loops) does not otherwise let a test call.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace EditorTests
{
    // Runs the message loop of this (the message) thread for a while: timers,
    // asynchronous updates and posted messages are delivered.
    inline void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

        while (juce::Time::getMillisecondCounterHiRes() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    // Delivers what is already queued, without waiting for timers.
    inline void dispatchPending()
    {
        for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
    }

    // A component painted as it would be on screen, into an image of its size.
    inline juce::Image paintToImage (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    // The number of pixels whose channels differ by more than the tolerance.
    inline int countDifferentPixels (const juce::Image& a, const juce::Image& b, int tolerance = 0)
    {
        if (a.getBounds() != b.getBounds())
            return -1;

        int different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

                if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                    || std::abs (p.getBlue() - q.getBlue()) > tolerance || std::abs (p.getAlpha() - q.getAlpha()) > tolerance)
                    ++different;
            }
        }

        return different;
    }

    // A processor in a temporary home (the editor creates folders there), and
    // its editor when opened.
    struct EditorFixture
    {
        MolvTests::ScopedTemporaryHome home;
        std::unique_ptr<TemplateProcessor> processor = std::make_unique<TemplateProcessor>();
        std::unique_ptr<TemplateProcessorEditor> editor;

        TemplateProcessorEditor& openEditor()
        {
            editor.reset (static_cast<TemplateProcessorEditor*> (processor->createEditor()));
            return *editor;
        }

        void closeEditor()    { editor.reset(); }

        juce::RangedAudioParameter& parameter (const juce::String& id)
        {
            return *processor->valueTreeState.getParameter (id);
        }

        // Sets a parameter as a host or automation would, from its real value.
        void setParameter (const juce::String& id, float value)
        {
            auto& p = parameter (id);
            p.setValueNotifyingHost (p.convertTo0to1 (value));
        }

        float parameterValue (const juce::String& id)
        {
            auto& p = parameter (id);
            return p.convertFrom0to1 (p.getValue());
        }

        ~EditorFixture()
        {
            editor.reset();
            processor.reset();
        }
    };
}
