#include "PresetTestSupport.h"

#include "presets/UserFolders.h"

#include <chrono>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using Brevant::Service::UserFolders;

namespace
{
    constexpr int sandboxUnavailable = 77;

    // Runs body in a child process whose file-system root (when run as root)
    // or working directory (otherwise) is the sandbox, so that whatever it
    // creates by mistake below "/" or the working directory lands there.
    // Never runs body as root outside a chroot.
    int runInSandbox (const juce::File& sandbox, const std::function<bool()>& body)
    {
        const auto pid = ::fork();

        if (pid < 0)
            return -1;

        if (pid == 0)
        {
            const auto path = sandbox.getFullPathName().toStdString();

            if (::geteuid() == 0)
            {
                if (::chroot (path.c_str()) != 0 || ::chdir ("/") != 0)
                    ::_exit (sandboxUnavailable);
            }
            else if (::chdir (path.c_str()) != 0)
            {
                ::_exit (sandboxUnavailable);
            }

            ::_exit (body() ? 0 : 1);
        }

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        int status = 0;

        while (::waitpid (pid, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, &status, 0);
                return -2;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return WIFEXITED (status) ? WEXITSTATUS (status) : -3;
    }
}

class UserFoldersTest : public TemporaryHome {};

TEST_F (UserFoldersTest, FoldersLieUnderHome)
{
    EXPECT_EQ (UserFolders::getDocumentsFolder(), home.getChildFile ("Documents").getFullPathName());
    EXPECT_EQ (UserFolders::getMusicFolder(), home.getChildFile ("Music").getFullPathName());

    // The desktop's own names for the folders win once they exist.
    writeFile (home.getChildFile (".config/user-dirs.dirs"),
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    home.getChildFile ("Dokumente").createDirectory();
    home.getChildFile ("Musik").createDirectory();

    EXPECT_EQ (UserFolders::getDocumentsFolder(), home.getChildFile ("Dokumente").getFullPathName());
    EXPECT_EQ (UserFolders::getMusicFolder(), home.getChildFile ("Musik").getFullPathName());
}

TEST_F (UserFoldersTest, PresetRootsFollowTheDesktopsFolderNames)
{
    writeFile (home.getChildFile (".config/user-dirs.dirs"), "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    home.getChildFile ("Musik").createDirectory();

    TemplateProcessor processor;

    EXPECT_TRUE (home.getChildFile ("Musik/Quorbel/Molv/PluginPresets").isDirectory());
    EXPECT_TRUE (documentsRoot().isDirectory());
    EXPECT_FALSE (home.getChildFile ("Music").exists());
}

TEST_F (UserFoldersTest, WithoutUsableHomeTheFoldersAreNotDetermined)
{
    for (const char* value : { "", "/", "//", "relative/home" })
    {
        setHome (value);
        EXPECT_TRUE (UserFolders::getDocumentsFolder().isEmpty()) << "HOME=" << value;
        EXPECT_TRUE (UserFolders::getMusicFolder().isEmpty()) << "HOME=" << value;
    }

    ::unsetenv ("HOME");
    EXPECT_TRUE (UserFolders::getDocumentsFolder().isEmpty());
    EXPECT_TRUE (UserFolders::getMusicFolder().isEmpty());

    // Nor is a desktop setting that names the file-system root.
    setHome (home.getFullPathName().toStdString());
    writeFile (home.getChildFile (".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"/\"\n");
    EXPECT_TRUE (UserFolders::getDocumentsFolder().isEmpty());
    EXPECT_EQ (UserFolders::getMusicFolder(), home.getChildFile ("Music").getFullPathName());
}

TEST_F (UserFoldersTest, FolderExists)
{
    const auto folder = home.getChildFile ("there");
    folder.createDirectory();
    const auto file = writeFile (home.getChildFile ("file.qob"), "x");
    const auto dangling = home.getChildFile ("dangling");
    ASSERT_EQ (::symlink ("nowhere", dangling.getFullPathName().toRawUTF8()), 0);

    EXPECT_TRUE (UserFolders::folderExists (folder.getFullPathName()));
    EXPECT_TRUE (UserFolders::folderExists (file.getFullPathName()));
    EXPECT_FALSE (UserFolders::folderExists (home.getChildFile ("missing").getFullPathName()));
    EXPECT_FALSE (UserFolders::folderExists (dangling.getFullPathName()));
    EXPECT_FALSE (UserFolders::folderExists ({}));
    EXPECT_FALSE (UserFolders::folderExists ("there"));
}

// Without a base the preset service must not make its folders below the
// file-system root or the working directory. The body runs in a sandbox so
// that a fault cannot create /Quorbel on a machine that runs tests as root.
TEST_F (UserFoldersTest, WithoutBaseNothingIsCreatedAnywhere)
{
    const auto sandbox = home.getChildFile ("sandbox");

    for (const char* value : { "", "/", "relative", (const char*) nullptr })
    {
        sandbox.deleteRecursively (false);
        ASSERT_TRUE (sandbox.createDirectory());

        const auto result = runInSandbox (sandbox, [value]
        {
            if (value == nullptr)
                ::unsetenv ("HOME");
            else
                ::setenv ("HOME", value, 1);

            TemplateProcessor processor;
            auto& presets = processor.presetManager;

            const auto listingsEmpty = presets.getAllPresets().isEmpty() && presets.getAllCategories().isEmpty()
                                    && presets.getUncategorisedPresets().isEmpty()
                                    && presets.getPresetsInCategory ("Quorbel").isEmpty();

            // A relative save has no folder to go to; a load finds nothing.
            presets.savePreset ("Relative.qob");
            presets.loadPreset ("Relative");

            return listingsEmpty;
        });

        if (result == sandboxUnavailable)
            GTEST_SKIP() << "no sandbox available (chroot refused)";

        EXPECT_EQ (result, 0) << "HOME=" << (value != nullptr ? value : "(unset)");

        const auto created = sandbox.findChildFiles (juce::File::findFilesAndDirectories, true);
        EXPECT_TRUE (created.isEmpty()) << "HOME=" << (value != nullptr ? value : "(unset)") << " created "
                                        << created.getFirst().getFullPathName();
    }
}
