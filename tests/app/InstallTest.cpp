#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/EngineTest.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `cmake --install` into a fresh prefix lays the game out as a desktop expects it, and the
// installed program reads the installed data, not the source tree's: a build list changed
// in the installed copy is the one it lists.
TEST(InstallTest, AnInstalledGameFindsItsOwnDataAndTheDesktopFindsTheGame) {
    TempFolder folder;
    const std::filesystem::path prefix = folder.path() / "prefix";
    const std::filesystem::path build = std::filesystem::path(STICKFALL_BINARY).parent_path();
    ASSERT_EQ(Shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() +
                  "' > '" + (folder.path() / "install.txt").string() + "' 2>&1"),
              0)
        << Read(folder.path() / "install.txt");

    const std::filesystem::path program = prefix / "bin" / "stickfall";
    const std::filesystem::path assets = prefix / "share" / "stickfall" / "assets";
    ASSERT_TRUE(std::filesystem::is_regular_file(program));
    ASSERT_TRUE(std::filesystem::is_regular_file(assets / "scenes" / "build.json"));
    const std::string entry = Read(prefix / "share" / "applications" / "stickfall.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=stickfall\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=stickfall\n"), std::string::npos) << entry;
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share" / "icons" / "hicolor" /
                                                 "scalable" / "apps" / "stickfall.svg"));

    // Only the installed copy says this.
    nlohmann::json list = nlohmann::json::parse(Read(assets / "scenes" / "build.json"));
    ASSERT_TRUE(list.contains("scenes")) << list.dump();
    list["scenes"] = nlohmann::json::array({"menu", "Parkour_0"});
    std::ofstream(assets / "scenes" / "build.json") << list.dump();
    const std::filesystem::path out = folder.path() / "scenes.txt";
    ASSERT_EQ(Shell("cd / && env -u STICKFALL_ASSETS '" + program.string() +
                  "' --list-scenes > '" + out.string() + "' 2>&1"),
              0)
        << Read(out);
    EXPECT_EQ(Read(out), "menu\nParkour_0\n");
}

}  // namespace
