/*
 * Checks how the data folder is chosen: an override first, then an absolute XDG_DATA_HOME, then
 * the default below HOME. Each test changes the environment or the override and compares what
 * Path() returns next. Both outlive a test, so the fixture saves the two variables and puts them
 * back.
 */
#include "platform/storage/DataFolder.h"

#include "ScratchFolder.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Points HOME at a temporary folder so that nothing here touches the real user folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHome_ = Get("HOME");
        savedXdg_ = Get("XDG_DATA_HOME");
        setenv("HOME", (root_ / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        DataFolder::SetOverride("");
    }
    void TearDown() override {
        Restore("HOME", savedHome_);
        Restore("XDG_DATA_HOME", savedXdg_);
        DataFolder::SetOverride("");
    }

    // Copies the value, since a later setenv may invalidate getenv's pointer. An unset variable
    // becomes nullopt, which keeps it apart from one set to "".
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    ScratchFolder root_;
    std::optional<std::string> savedHome_;
    std::optional<std::string> savedXdg_;
};

}  // namespace

TEST_F(DataFolderTest, FollowsXdgDataHomeAndFallsBackToHome) {
    const auto homeFolder = root_ / "home" / ".local" / "share" / "stickfall";
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", (root_ / "xdg").string(), root_ / "xdg" / "stickfall"},
        {"unset", std::nullopt, homeFolder},
        {"empty", "", homeFolder},
        {"relative, which XDG says to ignore", "relative/data", homeFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore("XDG_DATA_HOME", c.xdg);
        const std::filesystem::path path = DataFolder::Path();
        EXPECT_EQ(path, c.expected);
        // The test makes none of these folders itself, so Path() has to create them.
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    // The last "" adds a trailing slash. Paths compare by component, so "deep/" would not equal
    // the "deep" expected below unless the slash were dropped.
    DataFolder::SetOverride(root_ / "custom" / "deep" / "");
    EXPECT_EQ(DataFolder::Path(), root_ / "custom" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "custom" / "deep"));

    // A relative --data-dir is fixed against the folder the game started in.
    const auto startFolder = std::filesystem::current_path();
    std::filesystem::current_path(root_.path());
    DataFolder::SetOverride("saves");
    // Path() is first asked after the working folder has changed back, so "saves" must have been
    // resolved inside SetOverride.
    std::filesystem::current_path(startFolder);
    EXPECT_EQ(DataFolder::Path(), root_ / "saves");

    DataFolder::SetOverride("");
    EXPECT_EQ(DataFolder::Path(), root_ / "xdg" / "stickfall");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsLoggedOnce) {
    // A regular file as parent makes folder creation fail for every user, root included.
    ScratchFolder::WriteBytes(root_ / "file", "not a folder");
    const auto blocked = root_ / "file" / "saves";
    DataFolder::SetOverride(blocked);
    LogCapture log;
    EXPECT_EQ(DataFolder::Path(), blocked);
    // The path comes back even though it cannot be created, and the second call must not add
    // another log line.
    EXPECT_EQ(DataFolder::Path(), blocked);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_NE(log.lines()[0].text.find(blocked.string()), std::string::npos);
}
