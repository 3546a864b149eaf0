/*
 * Checks analytics events from the call to the line on disk, and remote values from their file to
 * the settings they change. LogEvent adds one JSON object per line to events.jsonl in the saves
 * folder, and the tests read it back, whether the event came from ZEB_FA directly or through
 * ZEBBridge. The later tests cover the parsers for versions and gate times, then whole starts of
 * the bridge with different contents of remote-config.json.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/PlayerPrefs.h"
#include "publisher/ZEBBridge.h"
#include "publisher/ZEB_AD_MAX.h"
#include "publisher/ZEB_FA.h"
#include "support/EngineTest.h"

namespace {

// Parsing runs with exceptions off, so a malformed line becomes a discarded value in the list
// instead of ending the test. The size of the result is therefore the number of lines in the file,
// good or bad.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

class AnalyticsTest : public EngineTest {
protected:
    ZEB_FA* MakeAnalytics() {
        ZEB_FA* fa = GameObject::Create("Analytics")->AddComponent<ZEB_FA>();
        return fa;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
    ZEB_FA* fa = MakeAnalytics();
    fa->LogEvent("level_start", {{"level", "parkour_3"}});
    // The line break in the name has to be written escaped. A raw one would make getline see three
    // lines instead of two. This call also passes no parameters, and "params" must still be an
    // object.
    fa->LogEvent("with \"quotes\"\nand a line break");
    std::vector<nlohmann::json> lines = Lines(saves.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["params"]["level"], "parkour_3");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["event"], "with \"quotes\"\nand a line break");
    EXPECT_TRUE(lines[1]["params"].is_object());
}

TEST_F(AnalyticsTest, TheEventsFileIsRotatedPastOneMegabyte) {
    ZEB_FA* fa = MakeAnalytics();
    const std::string padding(1000, 'x');
    const std::filesystem::path file = saves.path() / "events.jsonl";
    const std::filesystem::path rotated = saves.path() / "events.1.jsonl";
    int written = 0;
    // The limit of 5000 ends the loop if rotation never happens. Each line is a little over 1000
    // bytes, so a file of one megabyte fills after roughly a thousand events.
    while (!std::filesystem::exists(rotated) && written < 5000) {
        fa->LogEvent("padding", {{"text", padding}, {"n", written}});
        ++written;
        // Checked after every event, so the file must be rotated before the write that would pass
        // the limit, not after it.
        ASSERT_LE(std::filesystem::file_size(file), ZEB_FA::eventsFileLimit);
    }
    ASSERT_TRUE(std::filesystem::exists(rotated));
    // One line is well under 2000 bytes, so a file rotated only when the next event did not fit
    // must end within that distance of the limit.
    EXPECT_GT(std::filesystem::file_size(rotated), ZEB_FA::eventsFileLimit - 2000);
    std::vector<nlohmann::json> fresh = Lines(file);
    ASSERT_EQ(fresh.size(), 1u) << "the event that did not fit starts the new file";
    // The counter goes up after each event is logged, so the last event carries written - 1.
    EXPECT_EQ(fresh[0]["params"]["n"], written - 1);
}

TEST_F(AnalyticsTest, TheBridgeLogsItsGameEventsThroughAnalytics) {
    ZEBBridge* bridge = ZEBBridge::instance();
    LogCapture log;
    bridge->LogGameEvent("level_start_parkour_2");
    bridge->LogGameEvent("shop", "item", "helmet");
    EXPECT_EQ(log.Count("log_game_event: level_start_parkour_2"), 1);
    std::vector<nlohmann::json> lines = Lines(saves.path() / "events.jsonl");
    // Earlier lines in the file are allowed, so the two events are looked up from its end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2]["event"], "level_start_parkour_2");
    EXPECT_EQ(lines.back()["params"]["item"], "helmet");
}

TEST_F(AnalyticsTest, VersionsAndGateTimesAreParsedWithChecks) {
    struct Case {
        const char* text;
        bool version;
        float versionValue;
        bool gate;
        float gateValue;
    };
    // A version packs its parts as first * 10000 + second * 100 + third: "1.2.3" gives 10203, and
    // the missing parts of "1.2" count as 0, giving 10200. A gate time is a plain number of
    // seconds from 0 to 3600 inclusive, so "1e3" is a good gate but not a version, and "3600.5" is
    // neither.
    const Case cases[] = {
        {"30", true, 300000, true, 30},   {"1.2", true, 10200, true, 1.2f},
        {"1.2.3", true, 10203, false, 0}, {"0", true, 0, true, 0},
        {"3600", false, 0, true, 3600},   {"3600.5", false, 0, false, 0},
        {"-5", false, 0, false, 0},       {"", false, 0, false, 0},
        {"abc", false, 0, false, 0},      {"12abc", false, 0, false, 0},
        {"nan", false, 0, false, 0},      {"inf", false, 0, false, 0},
        {"1e3", false, 0, true, 1000},    {"1.2.3.4", false, 0, false, 0},
        {"1..2", false, 0, false, 0},     {"100.0", false, 0, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        float version = -1, gate = -1;
        EXPECT_EQ(ZEB_FA::ParseVersion(c.text, &version), c.version);
        if (c.version) {
            EXPECT_FLOAT_EQ(version, c.versionValue);
        }
        EXPECT_EQ(ZEB_FA::ParseTimeShowAd(c.text, &gate), c.gate);
        if (c.gate) {
            EXPECT_FLOAT_EQ(gate, c.gateValue);
        }
    }
}

// The remote values are read on the first frame and applied on the one after; a value that
// does not parse leaves the setting as it was and says so.
TEST_F(AnalyticsTest, RemoteValuesAreAppliedWhenTheyAreGoodAndOtherwiseKeepTheDefaults) {
    struct Case {
        const char* file;  // null: no file
        float timeShowAds;
        bool updateOffered;
        const char* gateLine;
        const char* versionLine;
    };
    // 45 is the default gate, so it marks the cases where nothing was applied. A number and a
    // string holding a number are both accepted. "0.0.1" is a good version that is logged as set,
    // yet too old to offer an update.
    const Case cases[] = {
        {nullptr, 45, false, "Set Time Show Ad Fail", "Set NewestVersion Fail"},
        {R"({"game_time_show_ad": "30", "newest_version": "9.0.0"})", 30, true,
         "Set Time Show Ad: 30", "Set NewestVersion: 9.0.0"},
        {R"({"game_time_show_ad": 20, "newest_version": "0.0.1"})", 20, false,
         "Set Time Show Ad: 20", "Set NewestVersion: 0.0.1"},
        {R"({"game_time_show_ad": "soon", "newest_version": "latest"})", 45, false,
         "Set Time Show Ad Fail", "Set NewestVersion Fail"},
        {R"({"game_time_show_ad": "-1", "newest_version": ""})", 45, false, "Set Time Show Ad Fail",
         "Set NewestVersion Fail"},
        {R"({"game_time_show_ad": [30]})", 45, false, "Set Time Show Ad Fail",
         "Set NewestVersion Fail"},
        {"not json", 45, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Engine, stored preferences and file are all cleared, so a value applied in one case
        // cannot pass for the result of the next.
        Engine::instance().Reset();
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(saves.path() / "remote-config.json");
        if (c.file) saves.Write("remote-config.json", c.file);
        LogCapture log;
        ZEBBridge* bridge = ZEBBridge::instance();
        Step(1);
        ASSERT_NE(ZEB_AD_MAX::instance(), nullptr);
        Step(1);
        EXPECT_FLOAT_EQ(ZEB_AD_MAX::instance()->TimeShowAds(), c.timeShowAds);
        EXPECT_EQ(bridge->CheckForUpdate(), c.updateOffered);
        // Null lines mark the file that is not JSON at all: there the fetch itself fails, and its
        // error is expected in place of the two "Set" lines.
        if (c.gateLine) {
            EXPECT_EQ(log.Count(LogLevel::info, c.gateLine), 1);
            EXPECT_EQ(log.Count(LogLevel::info, c.versionLine), 1);
        } else {
            EXPECT_EQ(log.Count("Fetch encountered an error."), 1);
            EXPECT_TRUE(log.Contains("remote-config.json is not a JSON object"));
        }
        // No good value in the table is 45, so 45 with a readable file means the gate was refused.
        // Without a file there is no value to name.
        if (c.file && c.timeShowAds == 45 && c.gateLine) {
            EXPECT_TRUE(log.Contains("game_time_show_ad")) << "a refused value is named";
        }
    }
}

}  // namespace
