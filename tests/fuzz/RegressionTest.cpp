#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoaderFuzz.h"

namespace fs = std::filesystem;

// Test names and messages show the target's name rather than its bytes.
void PrintTo(const LoaderFuzz::Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

const fs::path kFuzzDir = fs::path(STICKFALL_SOURCE_DIR) / "tests" / "fuzz";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// seeds.txt: "<target> <folder or file> <extension> [<file left out>...]" per line, paths
// from the repository root (run-fuzz.sh reads it too).
std::vector<fs::path> SeedsOf(const std::string& target) {
    std::vector<fs::path> seeds;
    std::ifstream list(kFuzzDir / "seeds.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string name, folder, extension;
        if (!(fields >> name >> folder >> extension) || name != target) continue;
        std::vector<std::string> leftOut(std::istream_iterator<std::string>(fields), {});
        const fs::path path = fs::path(STICKFALL_SOURCE_DIR) / folder;
        if (fs::is_regular_file(path)) seeds.push_back(path);
        for (const fs::path& file : FilesIn(path))
            if (file.extension() == extension &&
                std::find(leftOut.begin(), leftOut.end(), file.filename()) == leftOut.end())
                seeds.push_back(file);
    }
    return seeds;
}

class FuzzTargetTest : public ::testing::TestWithParam<LoaderFuzz::Target> {};

// Every input a fuzz run ever crashed on is kept under regressions/<target>/ and must load
// (or be refused) without a crash from then on.
TEST_P(FuzzTargetTest, EveryKeptCrashInputIsHandled) {
    for (const fs::path& input : FilesIn(kFuzzDir / "regressions" / GetParam().name)) {
        SCOPED_TRACE(input.filename().string());
        GetParam().run(ReadAll(input));
    }
}

// The seeds are the game's own files, all valid: accepting them shows the entry reaches the
// loader rather than stopping in its own set-up, so the fuzzer mutates from real loads.
TEST_P(FuzzTargetTest, TheSeedsAreAccepted) {
    const std::vector<fs::path> seeds = SeedsOf(GetParam().name);
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << GetParam().name << " in seeds.txt";
    for (const fs::path& seed : seeds)
        EXPECT_TRUE(GetParam().run(ReadAll(seed))) << seed.filename().string();
}

// And a plain bad file is refused, not accepted.
TEST_P(FuzzTargetTest, GarbageIsRefused) {
    EXPECT_FALSE(GetParam().run(std::string("{\"\0\xff", 4)));
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzTargetTest, ::testing::ValuesIn(LoaderFuzz::Targets()),
                         [](const ::testing::TestParamInfo<LoaderFuzz::Target>& info) {
                             return info.param.name;
                         });

}  // namespace
