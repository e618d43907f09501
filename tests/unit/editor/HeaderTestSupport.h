#pragma once

#include "EditorTestSupport.h"
#include "editor/PresetsContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace juce
{
    inline std::ostream& operator<< (std::ostream& os, const Rectangle<int>& r)    { return os << r.toString(); }
}

namespace HeaderTests
{
    // A mouse event as the framework hands it to a mouse listener: the event's
    // component is the widget under the mouse.
    inline juce::MouseEvent mouseEventOn (juce::Component& eventComponent)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &eventComponent, &eventComponent, now, {}, now, 1, false };
    }

    // A click as the framework delivers it from the message loop.
    inline void click (juce::Button& button)
    {
        button.triggerClick();
        EditorTests::dispatchPending();
    }

    template <typename Widget>
    Widget& childWithId (juce::Component& parent, const juce::String& componentId)
    {
        auto* widget = dynamic_cast<Widget*> (parent.findChildWithID (componentId));

        if (widget == nullptr)
            throw std::runtime_error (("no child " + componentId).toStdString());

        return *widget;
    }

    // Counts the state replacements a preset load makes.
    struct LoadCounter : private juce::ValueTree::Listener
    {
        explicit LoadCounter (juce::ValueTree& stateToWatch) : state (stateToWatch)    { state.addListener (this); }
        ~LoadCounter() override                                                        { state.removeListener (this); }

        void valueTreeRedirected (juce::ValueTree&) override    { ++loads; }

        juce::ValueTree& state;
        int loads = 0;
    };

    // What a load that loads nothing, or a refused save, must leave as it was.
    struct StateSnapshot
    {
        explicit StateSnapshot (TemplateProcessor& processor)
            : xml (processor.valueTreeState.copyState().createXml()->toString()),
              statePreset (processor.presetManager.getCurrentPreset()),
              ownPreset (processor.presetManager.currentPreset.getValue().toString()),
              canUndo (processor.undoManager.canUndo())
        {
        }

        bool operator== (const StateSnapshot& other) const
        {
            return xml == other.xml && statePreset == other.statePreset && ownPreset == other.ownPreset
                && canUndo == other.canUndo;
        }

        juce::String xml, statePreset, ownPreset;
        bool canUndo;
    };

    // The list's menu as (sub-menu name, its items as (ID, text)) in menu order.
    using MenuItems = std::vector<std::pair<int, juce::String>>;
    using MenuStructure = std::vector<std::pair<juce::String, MenuItems>>;

    inline MenuStructure menuStructureOf (juce::ComboBox& box)
    {
        MenuStructure structure;

        for (juce::PopupMenu::MenuItemIterator root (*box.getRootMenu()); root.next();)
        {
            const auto& entry = root.getItem();
            MenuItems items;

            if (entry.subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator sub (*entry.subMenu); sub.next();)
                    items.emplace_back (sub.getItem().itemID, sub.getItem().text);

            structure.emplace_back (entry.subMenu != nullptr ? entry.text : "(item) " + entry.text, items);
        }

        return structure;
    }

    // The ID of the first item of that text, 0 when there is none.
    inline int itemIdOf (juce::ComboBox& box, const juce::String& text)
    {
        for (const auto& [subMenu, entries] : menuStructureOf (box))
            for (const auto& [id, itemText] : entries)
                if (itemText == text)
                    return id;

        return 0;
    }

    // A processor in a temporary home with preset folders to fill, and a preset
    // bar built over it once the files are in place.
    struct PresetBarFixture : public EditorTests::EditorFixture
    {
        juce::String helpText;
        std::unique_ptr<Brevant::PresetsContainer> bar;

        juce::File musicRoot() const       { return home.getFolder().getChildFile ("Music/Quorbel/Molv/PluginPresets"); }
        juce::File documentsRoot() const   { return home.getFolder().getChildFile ("Documents/Quorbel/Molv/PluginPresets"); }

        // A preset file that sets INPUT, so that which file was loaded shows.
        static juce::File writePreset (const juce::File& file, float input)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n  <PARAM id=\"INPUT\" value=\""
                                  + juce::String (input) + "\"/>\r\n</valuetree>\r\n", false, false, "\r\n");
            return file;
        }

        // Bass/A (INPUT 0.1), Bass/B (0.2) and the uncategorised C (0.3) in the music root.
        void writeBassAndC()
        {
            writePreset (musicRoot().getChildFile ("Bass/A.qob"), 0.1f);
            writePreset (musicRoot().getChildFile ("Bass/B.qob"), 0.2f);
            writePreset (musicRoot().getChildFile ("C.qob"), 0.3f);
        }

        Brevant::PresetsContainer& openBar()
        {
            bar = std::make_unique<Brevant::PresetsContainer> (processor->presetManager, processor->valueTreeState,
                                                                &helpText, juce::StringPairArray());
            bar->setBounds (0, 0, 550, 62);
            return *bar;
        }

        juce::ComboBox& list()               { return HeaderTests::childWithId<juce::ComboBox> (*bar, "PRST.ID.LST"); }
        juce::TextButton& saveButton()       { return HeaderTests::childWithId<juce::TextButton> (*bar, "PRST.ID.SVE"); }
        juce::TextButton& previousButton()   { return HeaderTests::childWithId<juce::TextButton> (*bar, "PRST.ID.PRV"); }
        juce::TextButton& forwardButton()    { return HeaderTests::childWithId<juce::TextButton> (*bar, "PRST.ID.NXT"); }

        // The user presses the list (which opens its pop-up).
        void pressList()    { bar->mouseDown (mouseEventOn (list())); }

        // The user opens the list and picks the first item of that name; the
        // pop-up's choice arrives asynchronously.
        void pick (const juce::String& name)
        {
            const auto id = itemIdOf (list(), name);
            ASSERT_NE (id, 0) << name;

            if (list().getSelectedId() == id)
                list().setSelectedId (0, juce::dontSendNotification);

            pressList();
            list().setSelectedId (id);
            EditorTests::dispatchPending();
        }

        juce::String managersPreset()    { return processor->presetManager.currentPreset.getValue().toString(); }

        ~PresetBarFixture()    { bar.reset(); }
    };
}
