/*
 * Checks how advertisement settings are loaded from ads.json in the saves folder: on a first
 * start, from an edited file and from a table of broken ones. The tests put a file there or leave
 * it out, call AdsConfig::Load and compare the result with a default-built AdsConfig, mostly
 * through ToJson. The broken cases also read the log and the copy set aside beside the new file.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "publisher/AdsConfig.h"
#include "support/EngineTest.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so the check for non-empty text
// in the first test also catches a file that was never written.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// rfind with position 0 matches only at the start of the name, so ads.json itself is not counted
// and the ending after the dash may be anything.
std::vector<std::filesystem::path> BrokenCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("ads.json.broken-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

class AdsConfigTest : public EngineTest {};

TEST_F(AdsConfigTest, AFirstStartWritesTheDefaultsAndReadsThemBack) {
    AdsConfig loaded = AdsConfig::Load();
    const std::string written = ReadText(saves.path() / "ads.json");
    ASSERT_FALSE(written.empty());
    AdsConfig reread;
    std::string error;
    ASSERT_TRUE(AdsConfig::FromJson(written, &reread, &error)) << error;
    EXPECT_EQ(reread.ToJson(), AdsConfig{}.ToJson());
    EXPECT_EQ(loaded.ToJson(), AdsConfig{}.ToJson());
    EXPECT_FLOAT_EQ(loaded.interstitialGateSeconds, 45.0f);
    EXPECT_TRUE(loaded.interstitialKey.empty()) << "no identifier lives in the code";
}

TEST_F(AdsConfigTest, AnEditedFileIsReadAndMissingFieldsKeepTheirDefaults) {
    // The objects "keys" and "house" are given with one field each and "placements" is left out,
    // so defaults are checked for a missing field and for a whole missing object.
    saves.Write("ads.json", R"({"interstitialsEnabled": false, "interstitialGateSeconds": 12.5,
        "keys": {"rewarded": "0123456789abcdef"}, "house": {"failedLoads": 3}})");
    AdsConfig config = AdsConfig::Load();
    EXPECT_FALSE(config.interstitialsEnabled);
    EXPECT_TRUE(config.providerEnabled);
    EXPECT_FLOAT_EQ(config.interstitialGateSeconds, 12.5f);
    EXPECT_EQ(config.rewardedKey, "0123456789abcdef");
    EXPECT_EQ(config.houseFailedLoads, 3);
    EXPECT_EQ(config.coinsRewardPlacement, "coinsReward");
    EXPECT_TRUE(BrokenCopies(saves.path()).empty());
}

// A broken file is kept aside like any other save, with the field named in the log, and the
// game goes on from a fresh file of defaults.
TEST_F(AdsConfigTest, ABrokenFileIsKeptAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* content;
        const char* named;  // in the error line
    };
    // The two bad hexadecimal keys fail for different reasons: "12345" is too short, while
    // "0123456789abcdeg" has the right 16 characters but ends in g.
    const Case cases[] = {
        {"{ not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"providerEnabled": "yes"})", "\"providerEnabled\" must be true or false"},
        {R"({"interstitialGateSeconds": -1})", "\"interstitialGateSeconds\" must be between"},
        {R"({"interstitialGateSeconds": 1e9})", "\"interstitialGateSeconds\" must be between"},
        {R"({"keys": {"interstitial": "12345"}})", "\"keys.interstitial\" must be 16 hexadecimal"},
        {R"({"keys": {"banner": "0123456789abcdeg"}})", "\"keys.banner\" must be 16 hexadecimal"},
        {R"({"keys": {"service": "short"}})", "\"keys.service\" must be 86 characters"},
        {R"({"placements": {"skipLevel": ""}})", "\"placements.skipLevel\" must not be empty"},
        {R"({"house": {"failedLoads": 2.5}})", "\"house.failedLoads\" must be a whole number"},
        {R"({"version": 7})", "\"version\" must be between 1 and 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Copies from the previous case go first, so the count of exactly one below belongs to
        // this case.
        for (const auto& old : BrokenCopies(saves.path())) std::filesystem::remove(old);
        saves.Write("ads.json", c.content);
        LogCapture log;
        AdsConfig config = AdsConfig::Load();
        EXPECT_EQ(config.ToJson(), AdsConfig{}.ToJson());
        EXPECT_TRUE(log.Contains(c.named));
        EXPECT_TRUE(log.Contains("ads.json"));
        std::vector<std::filesystem::path> broken = BrokenCopies(saves.path());
        // This has to stop the test when it fails, because the next line indexes broken[0].
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadText(broken[0]), c.content) << "kept as it was";
        EXPECT_EQ(ReadText(saves.path() / "ads.json"), AdsConfig{}.ToJson());
    }
}

}  // namespace
