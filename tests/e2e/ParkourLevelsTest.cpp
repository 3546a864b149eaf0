#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/HeadlessGameTest.h"
#include "e2e/ProgramRun.h"
#include "game/GameControllerBase.h"
#include "level/Buoyancy.h"
#include "level/Grab.h"
#include "level/Zipline.h"
#include "platform/core/Transform.h"
#include "platform/input/Replay.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/StickmanPlayer.h"
#include "ui/CanvasManager.h"

namespace {

constexpr int kStartMoney = 1000;

std::string ReplayPath(const std::string& name) {
    return std::string(STICKFALL_SOURCE_DIR) + "/replays/" + name;
}

struct Rewards {
    int first = -1;
    int subsequent = -1;
};

// What the level table says a parkour level pays, read straight from the designer's file so
// that a fault in the game's own reading of it shows.
Rewards ParkourRewards(int id) {
    std::ifstream in(std::string(STICKFALL_TEST_ASSETS) +
                     "/resources/GameData/SerializedGameData.json");
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    Rewards rewards;
    if (table.is_discarded()) return rewards;
    for (const nlohmann::json& component : table["components"]) {
        if (component.value("type", "") != "SerializedGameData") continue;
        for (const nlohmann::json& level : component["parkourLevelsData"])
            if (level.value("id", -1) == id) {
                rewards.first = level.value("firstReward", -1);
                rewards.subsequent = level.value("susequentReward", -1);
            }
    }
    return rewards;
}

// ---- the built program, as a player's script would run it

ProgramRun RunReplay(const std::filesystem::path& folder, const std::string& scene,
                     const std::string& replay) {
    return RunProgram(folder, "--scene " + scene + " --replay '" + ReplayPath(replay) + "'");
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const std::size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// "Figure at (x, y)" of the log, without the health after it.
std::string FigurePosition(const std::string& log) {
    const std::size_t start = log.find("Figure at (");
    if (start == std::string::npos) return "";
    const std::size_t end = log.find(')', start);
    return end == std::string::npos ? "" : log.substr(start, end + 1 - start);
}

std::string FormatFigurePosition(glm::vec2 hips) {
    char text[96];
    std::snprintf(text, sizeof text, "Figure at (%.3f, %.3f)", hips.x, hips.y);
    return text;
}

// ---- the same game in this process, where the scene can be looked into

class ParkourLevelsTest : public HeadlessGameTest {
protected:
    struct Outcome {
        std::string result = "none";  // the verdict when the frames ran out
        int resultFrame = 0;  // the frame that ended with that verdict (a soft restart clears it)
        glm::vec2 hips{0.0f};
        float health = -1;
    };

    // A fresh run of the program on the save as it lies in the data folder: clocks at zero,
    // the program's default seed, the replay's screen.
    void Start(const std::string& scene, const Replay& replay) {
        Engine::instance().Reset();
        Random::InitState(1);
        PlayerPrefs::Reload();
        std::string error;
        if (replay.screen()) {
            ASSERT_TRUE(render->SetTargetSize(replay.screen()->x, replay.screen()->y, &error))
                << error;
        }
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene, &error)) << error;
    }

    // Plays frames up to `lastFrame` with `replay`'s input, noting when the level decided;
    // with `untilVerdict`, stops there.
    void Advance(Replay& replay, int lastFrame, Outcome& outcome, bool untilVerdict = false) {
        while (Time::frameCount() < lastFrame) {
            std::string error;
            ASSERT_TRUE(replay.QueueFrame(Time::frameCount() + 1, &error)) << error;
            Step(1);
            const std::string verdict = Verdict();
            if (verdict != outcome.result) {
                outcome.result = verdict;
                outcome.resultFrame = verdict == "none" ? 0 : Time::frameCount();
                if (untilVerdict && verdict != "none") break;
            }
        }
        if (StickmanPlayer* player = StickmanPlayer::instance()) {
            if (Transform* hips = player->PhysicsLimb("spine0"))
                outcome.hips = {hips->position().x, hips->position().y};
            outcome.health = player->health();
        }
    }

    // The whole replay, for as long as the program would run it.
    Outcome Play(const std::string& scene, const std::string& replayName) {
        Outcome outcome;
        std::string error;
        std::optional<Replay> replay = Replay::Load(ReplayPath(replayName), &error);
        EXPECT_TRUE(replay) << error;
        if (!replay) return outcome;
        Start(scene, *replay);
        Advance(*replay, replay->frames().value_or(replay->lastFrame() + 60), outcome);
        return outcome;
    }

    static std::string Verdict() {
        GameControllerBase* controller = GameControllerBase::instance();
        if (!controller) return "none";
        switch (controller->GetGameResult()) {
            case GameResult::win:
                return "win";
            case GameResult::lose:
                return "lose";
            default:
                return "none";
        }
    }

    static std::string LevelKey(int id) { return "parkour_level_" + std::to_string(id); }
};

// Each replay twice on one save: the same ending both times, and a level pays its first reward
// once, its smaller one after that.
TEST_F(ParkourLevelsTest, ReplaysEndTheSameEachTimeAndWinsPayByTheLevelTable) {
    struct Case {
        const char* scene;
        const char* replay;
        const char* result;
        int level;
    } cases[] = {
        {"Parkour_0", "Parkour_0.json", "win", 0},
        {"Parkour_0", "Parkour_0_lose.json", "lose", 0},
        {"Parkour_1", "Parkour_1.json", "win", 1},
        {"Parkour_0", "Parkour_0_lose_restart_win.json", "win", 0},
        {"Parkour_1", "Parkour_1_restart_in_aim_win.json", "win", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());
        const Rewards rewards = ParkourRewards(c.level);
        ASSERT_GT(rewards.first, 0) << "level " << c.level << " is in the level table";
        ASSERT_GT(rewards.subsequent, 0);
        const bool won = std::string(c.result) == "win";
        const int paid[2] = {won ? rewards.first : 0, won ? rewards.first + rewards.subsequent : 0};

        Outcome runs[2];
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run + 1));
            runs[run] = Play(c.scene, c.replay);
            EXPECT_EQ(runs[run].result, c.result);
            if (won) {
                EXPECT_GT(runs[run].health, 0.0f);
            } else {
                EXPECT_LE(runs[run].health, 0.0f) << "the fall kills";
            }

            PlayerPrefs::Reload();  // what reached the file
            EXPECT_EQ(PlayerPrefs::GetInt("money", kStartMoney), kStartMoney + paid[run]);
            if (won) {
                EXPECT_EQ(PlayerPrefs::GetInt(LevelKey(c.level)), 2) << "completed";
                EXPECT_EQ(PlayerPrefs::GetInt(LevelKey(c.level + 1)), 1) << "unlocked";
            } else {
                EXPECT_FALSE(PlayerPrefs::HasKey(LevelKey(c.level)));
                EXPECT_FALSE(PlayerPrefs::HasKey(LevelKey(c.level + 1)));
            }
        }
        EXPECT_EQ(runs[1].resultFrame, runs[0].resultFrame);
        EXPECT_EQ(runs[1].hips, runs[0].hips)
            << "the figure ends exactly where it did before: " << FormatFigurePosition(runs[0].hips)
            << " then " << FormatFigurePosition(runs[1].hips);
    }
}

TEST_F(ParkourLevelsTest, TheNextLevelButtonAfterTheFirstWinOpensTheSecondLevel) {
    std::string error;
    std::optional<Replay> win = Replay::Load(ReplayPath("Parkour_0.json"), &error);
    ASSERT_TRUE(win) << error;
    Start("Parkour_0", *win);
    Outcome outcome;
    Advance(*win, win->frames().value_or(win->lastFrame() + 60), outcome, true);
    ASSERT_EQ(outcome.result, "win");

    // The result screen comes a second after the win and fades in for a fifth of one.
    const int press = outcome.resultFrame + 75;
    std::optional<Replay> next = Replay::Parse(
        R"({"events": [{"frame": )" + std::to_string(press) +
            R"(, "pointer": "down", "element": "NextLevelButton"}, {"frame": )" +
            std::to_string(press + 2) + R"(, "pointer": "up", "element": "NextLevelButton"}]})",
        "next level", &error);
    ASSERT_TRUE(next) << error;
    Advance(*next, press - 1, outcome);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parkour_0") << "nothing moves on by itself";
    Advance(*next, press + 2 + 180, outcome);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parkour_1");
    GameControllerBase* controller = GameControllerBase::instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->levelData.id, 1);
    EXPECT_EQ(Verdict(), "none") << "the new level starts undecided";
}

// A soft restart from the in-game menu, after a death and during the run zone's aim: the
// second life wins, with one life used, as the program reports it.
TEST_F(ParkourLevelsTest, ASoftRestartedLevelIsWonOnItsSecondLife) {
    struct Case {
        const char* scene;
        const char* replay;
    } cases[] = {
        {"Parkour_0", "Parkour_0_lose_restart_win.json"},
        {"Parkour_1", "Parkour_1_restart_in_aim_win.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());
        Outcome outcome = Play(c.scene, c.replay);
        EXPECT_EQ(outcome.result, "win");
        GameControllerBase* controller = GameControllerBase::instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->playerLifesCount, 2);
        CanvasManager* hub = CanvasManager::instance();
        ASSERT_TRUE(hub && hub->inGameCanvasController &&
                    hub->inGameCanvasController->lifesCountParkourText);
        EXPECT_EQ(hub->inGameCanvasController->lifesCountParkourText->text(), "2/3");
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

        TempFolder folder;
        ProgramRun run = RunReplay(folder.path(), c.scene, c.replay);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(LastLine(run.out), "result: win") << run.out;
        EXPECT_EQ(FigurePosition(run.err), FormatFigurePosition(outcome.hips));
    }
}

// One run of the program as a player runs it: its last line, its log and the save it leaves.
TEST_F(ParkourLevelsTest, TheProgramReportsTheFirstWinAndSavesIt) {
    TempFolder folder;
    ProgramRun run = RunReplay(folder.path(), "Parkour_0", "Parkour_0.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.out), "result: win") << run.out;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    const std::string saved = ReadText(folder.path() / "data" / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_FALSE(prefs.is_discarded()) << saved;
    const nlohmann::json& ints = prefs["ints"];
    EXPECT_EQ(ints.value(LevelKey(0), -1), 2) << saved;
    EXPECT_EQ(ints.value(LevelKey(1), -1), 1) << saved;
    EXPECT_EQ(ints.value("money", -1), kStartMoney + ParkourRewards(0).first) << saved;

    // The program and this test's own loop play the same game.
    Outcome here = Play("Parkour_0", "Parkour_0.json");
    ASSERT_NE(FigurePosition(run.err), "") << run.err;
    EXPECT_EQ(FigurePosition(run.err), FormatFigurePosition(here.hips));
}

// The level objects' replays in their demo scene: the documented ending, and the object met.
TEST_F(ParkourLevelsTest, LevelObjectReplaysEndAsDocumentedWithTheObjectInUse) {
    struct Case {
        const char* replay;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"objects/zipline_ride.json",
         [] {
             auto* zipline = FindObjectOfType<Zipline>();
             ASSERT_NE(zipline, nullptr);
             EXPECT_EQ(zipline->currentWalkerConnection,
                       static_cast<int>(zipline->anchors.size()) - 1)
                 << "rode to the last anchor";
         }},
        {"objects/grab_point.json",
         [] {
             auto* grab = FindObjectOfType<Grab>();
             ASSERT_NE(grab, nullptr);
             EXPECT_FALSE(grab->rodRb->isKinematic()) << "the grab freed the rod";
         }},
        {"objects/water_float.json",
         [] {
             int floating = 0;
             for (Buoyancy* b : FindObjectsOfType<Buoyancy>()) floating += b->triggered;
             EXPECT_GT(floating, 0) << "limbs in the water";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        nlohmann::json replay =
            nlohmann::json::parse(ReadText(ReplayPath(c.replay)), nullptr, false);
        ASSERT_FALSE(replay.is_discarded());
        const std::string documented = FigurePosition(replay.value("comment", ""));
        ASSERT_NE(documented, "");
        TempFolder folder;
        ProgramRun run = RunReplay(folder.path(), "ZiplineWaterDemo", c.replay);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(LastLine(run.out), "result: none");
        EXPECT_EQ(FigurePosition(run.err), documented);
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

        Outcome here = Play("ZiplineWaterDemo", c.replay);
        EXPECT_EQ(FormatFigurePosition(here.hips), documented);
        c.check();
    }
}

// Two games on one data folder: the second plays on but leaves the folder to the first, and
// once the first has gone the folder is free again.
TEST_F(ParkourLevelsTest, ASecondGameOnTheSameDataFolderPlaysWithoutSaving) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    std::string error;
    ASSERT_TRUE(DataFolderLock::Acquire(data, &error)) << error;
    ProgramRun second = RunReplay(folder.path(), "Parkour_0", "Parkour_0.json");
    DataFolderLock::Release();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(LastLine(second.out), "result: win") << second.out;
    EXPECT_NE(second.err.find("this game runs without saving"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.string()), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));

    ProgramRun alone = RunReplay(folder.path(), "Parkour_0", "Parkour_0.json");
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.err.find("without saving"), std::string::npos) << alone.err;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
}

}  // namespace

namespace {

// The reward the coin roll logged, or -1 when it did not roll.
int LoggedCoinsReward(const std::string& log) {
    const std::string tag = "Random coins reward: ";
    const std::size_t start = log.find(tag);
    if (start == std::string::npos) return -1;
    return std::atoi(log.c_str() + start + tag.size());
}

// The in-game menu's Bonus coins, then the win: a card watched to its end adds the roll to the
// level's first reward; one closed early adds nothing and the log says why. Twice each, on
// fresh saves, with the same money both times.
TEST(BonusCoinsRunTest, TheRollPaysOnlyForACardWatchedToTheEnd) {
    const int firstReward = ParkourRewards(0).first;
    ASSERT_GT(firstReward, 0);
    const struct {
        const char* replay;
        bool watched;
    } cases[] = {{"Parkour_0_bonus_coins.json", true},
                 {"Parkour_0_bonus_coins_closed.json", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replay);
        std::optional<int> firstRunMoney;
        for (int run = 0; run < 2; ++run) {
            TempFolder folder;
            ProgramRun result = RunReplay(folder.path(), "Parkour_0", c.replay);
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(LastLine(result.out), "result: win") << result.out;
            EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;

            const std::string saved = ReadText(folder.path() / "data" / "prefs.json");
            nlohmann::json prefs = nlohmann::json::parse(saved, nullptr, false);
            ASSERT_FALSE(prefs.is_discarded()) << saved;
            const int money = prefs["ints"].value("money", -1);
            const int rolled = LoggedCoinsReward(result.err);
            if (c.watched) {
                EXPECT_NE(result.err.find("RewardDone"), std::string::npos) << result.err;
                EXPECT_GE(rolled, 200) << result.err;
                EXPECT_LE(rolled, 1998);
                EXPECT_EQ(rolled % 2, 0);
                EXPECT_EQ(money, kStartMoney + firstReward + rolled) << saved;
            } else {
                EXPECT_NE(result.err.find("Coins reward not given: closed"), std::string::npos)
                    << result.err;
                EXPECT_EQ(rolled, -1) << "no roll after a closed card";
                EXPECT_EQ(money, kStartMoney + firstReward) << saved;
            }
            if (firstRunMoney)
                EXPECT_EQ(money, *firstRunMoney) << "the same on every run";
            else
                firstRunMoney = money;
        }
    }
}

}  // namespace
