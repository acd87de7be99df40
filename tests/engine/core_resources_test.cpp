#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    // One folder per test and process: ctest runs the cases side by side.
    fs::path root =
        fs::temp_directory_path() / ("hamlet-resources-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string before = Resources::assetsRoot();
    bool consoleWas = Log::console();
    ResourcesTest() {
        Log::setConsole(false);
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Data");
        std::ofstream(root / "Resources/Data/DialogueData.csv") << "id,text\n0,hello\n";
        std::ofstream(root / "Resources/Data/Notes.txt") << "plain";
        Resources::setAssetsRoot(root.string());
    }
    ~ResourcesTest() override {
        Resources::setAssetsRoot(before);
        Resources::clearOverrides();
        fs::remove_all(root);
        Log::setConsole(consoleWas);
    }
};

TEST_F(ResourcesTest, TextsByPathWithoutExtension) {
    EXPECT_EQ(Resources::loadText("Data/DialogueData"), "id,text\n0,hello\n");
    EXPECT_EQ(Resources::loadText("Data/Notes"), "plain");
    LogCapture cap;
    EXPECT_FALSE(Resources::loadText("Data/QuestData"));
    EXPECT_TRUE(cap.lines().empty());  // absent is not an error
    // An override supplies a text that has no file.
    Resources::overrideText("Data/QuestData", "q");
    EXPECT_EQ(Resources::loadText("Data/QuestData"), "q");
}

TEST_F(ResourcesTest, PathsLeavingTheResourceFolderAreRefused) {
    // The backslash path would name a file that exists, so its refusal comes from its form. The
    // empty path is refused too, with an error and not as merely absent.
    for (const char* bad : {"../secret", "Data/../../x", "/etc/passwd", "Data\\DialogueData", "C:/x", ""}) {
        LogCapture cap;
        EXPECT_FALSE(Resources::loadText(bad)) << bad;
        EXPECT_TRUE(cap.contains(LogLevel::Error, "refused")) << bad;
    }
}

// The check is on the real file, not on the spelling: a link out of the
// assets folder is refused, a link that stays inside is followed.
TEST_F(ResourcesTest, LinksLeadingOutOfTheAssetsAreRefused) {
    fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    fs::create_symlink(outside / "secret.txt", root / "Resources/Data/Secret.txt");
    fs::create_directory_symlink(outside, root / "Resources/Data/Elsewhere");
    fs::create_symlink(root / "Resources/Data/Notes.txt", root / "Resources/Data/Alias.txt");
    for (const char* bad : {"Data/Secret", "Data/Elsewhere/secret"}) {
        LogCapture cap;
        EXPECT_FALSE(Resources::loadText(bad)) << bad;
        EXPECT_TRUE(cap.contains(LogLevel::Error, "leads outside")) << bad;
    }
    EXPECT_EQ(Resources::loadText("Data/Alias"), "plain");
    EXPECT_EQ(Resources::fileInside(root, "Resources/Data/Alias.txt"),
              fs::canonical(root / "Resources/Data/Notes.txt"));
    // A sibling folder whose name only starts like the assets folder's is outside too.
    fs::create_symlink(outside / "secret.txt", root / "Resources/Data/Sibling.txt");
    EXPECT_FALSE(Resources::fileInside(root, "Resources/Data/Sibling.txt"));
    fs::remove_all(outside);
}

}  // namespace
