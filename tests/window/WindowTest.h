#pragma once

#include "PluginWindowSession.h"
#include "WindowScreenshot.h"
#include "XInput.h"

#include <gtest/gtest.h>

namespace MolvWindowTests
{
    // The fixture of every window test: skips when there is no X server to
    // show windows on (tools/test.sh always provides one), and keeps the
    // screenshots of a failed test.
    class WindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! PluginWindowSession::hasDisplay())
                GTEST_SKIP() << "no DISPLAY: the window tests need an X server (tools/test.sh starts Xvfb)";
        }

        // Pumps the host's message loop until the condition holds (true) or the
        // time is up (false). Check what input causes this way, never right
        // after the input: under load the events take a while.
        static bool eventually (const std::function<bool()>& condition, int timeoutMs = 3000)
        {
            return PluginWindowSession::pumpUntil (condition, timeoutMs);
        }

        // A screenshot of the session's plug-in window, kept under the test's
        // name in WindowScreenshot::screenshotFolder() for a person to look at.
        static juce::Image keepScreenshot (PluginWindowSession& session, const juce::String& what)
        {
            return session.screenshot (keptName (what));
        }

        // An image the test drew or grabbed itself, kept the same way.
        static void keepImage (const juce::Image& image, const juce::String& what)
        {
            const auto file = WindowScreenshot::screenshotFolder().getChildFile (keptName (what) + ".png");
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

    private:
        static juce::String keptName (const juce::String& what)
        {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            return juce::String (info->test_suite_name()) + "." + info->name() + "." + what;
        }
    };
}
