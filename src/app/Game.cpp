#include "app/Game.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "app/FrameTimeOverlay.h"
#include "editor/WorldTransfer.h"
#include "game/GameControllerBase.h"
#include "platform/core/Transform.h"
#include "player/StickmanPlayer.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameStats.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/input/Replay.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "publisher/ZEBBridge.h"
#include "ui/SettingsScreen.h"

namespace {

constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 300;
// After a replay's last event, time for what it set off to play out.
constexpr int kReplayTailFrames = 60;

std::filesystem::path FindAssets(const CommandLine& cl) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    if (const char* env = std::getenv("STICKFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside build/ in the source tree, beside the program, or where an install put it
        // (bin/stickfall and share/stickfall/assets under one prefix).
        for (auto candidate :
             {exe.parent_path().parent_path() / "assets", exe.parent_path() / "assets",
              exe.parent_path().parent_path() / "share" / "stickfall" / "assets"})
            if (std::filesystem::exists(candidate / "scenes" / "build.json")) return candidate;
    }
    return STICKFALL_DEFAULT_ASSETS;
}

int Fail(const std::string& message) {
    std::cerr << "stickfall: " << message << "\n";
    return 2;
}

// Everything SDL-backed goes before SDL itself: the drawing system with its window, then the
// sound card.
void ShutDown() {
    World::instance().SendApplicationQuit();
    Engine& engine = Engine::instance();
    engine.Reset();
    engine.RemoveSystems();
    Audio::Device().OpenSilent();
    SDL_Quit();
}

int HeadlessFrames(const CommandLine& cl, const std::optional<Replay>& replay) {
    if (cl.frames) return *cl.frames;
    if (cl.seconds) return static_cast<int>(*cl.seconds / kHeadlessFrameTime + 0.5);
    if (replay) return replay->frames().value_or(replay->lastFrame() + kReplayTailFrames);
    return kDefaultHeadlessFrames;
}

// Fixed 1/60 s frames, as fast as the machine goes. Returns an error, or nothing.
std::optional<std::string> RunHeadless(const CommandLine& cl, std::optional<Replay>& replay) {
    Engine& engine = Engine::instance();
    int frames = HeadlessFrames(cl, replay);
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) {
        std::string error;
        if (replay && !replay->QueueFrame(Time::frameCount() + 1, &error)) return error;
        engine.Frame(kHeadlessFrameTime);
    }
    if (replay)
        Log::Info("Replay " + replay->sourceName() + ": played " +
                  std::to_string(replay->events().size()) + " events");
    return std::nullopt;
}

// Real time at the target frame rate (vsync, or a sleep when the display does not wait),
// until the window is closed or the game quits. A replay's events go in by frame, as headless;
// the frames take real time, so the run is alike but not the same.
std::optional<std::string> RunWindowed(const CommandLine& cl, RenderSystem& render,
                                       std::optional<Replay>& replay) {
    Engine& engine = Engine::instance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    const double frameTime = 1.0 / std::max(1, Application::targetFrameRate());
    double last = now() - frameTime;
    // Frames are paced against a running deadline, so rounding the sleep to whole
    // milliseconds does not drift the rate.
    double deadline = now();
    int ran = 0;
    while (true) {
        render.display().PumpEvents();
        if (Application::quitRequested()) break;
        std::string error;
        if (replay && !replay->QueueFrame(Time::frameCount() + 1, &error)) return error;
        double start = now();
        engine.Frame(start - last);
        last = start;
        ++ran;
        if (cl.frames && ran >= *cl.frames) break;
        if (cl.seconds && Time::realtimeAsDouble() >= *cl.seconds) break;
        deadline += frameTime;
        if (double wait = deadline - now(); wait > 0)
            SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
        else
            deadline = now();  // late: go on from here rather than hurry to catch up
    }
    return std::nullopt;
}

// Where the player's figure ended up, so that two runs of one replay can be compared. False
// when that is not a place at all: the physics blew up, and the run proves nothing.
bool LogFigurePosition() {
    StickmanPlayer* player = StickmanPlayer::instance();
    Transform* hips = player ? player->PhysicsLimb("spine0") : nullptr;
    if (!hips) return true;
    const bool finite = std::isfinite(hips->position().x) && std::isfinite(hips->position().y);
    char text[128];
    std::snprintf(text, sizeof text, "Figure at (%.3f, %.3f), health %.3f of %.3f",
                  hips->position().x, hips->position().y, player->health(), player->maxHealth);
    Log::Info(text);
    if (!finite) Log::Error("The figure's position is not a number; the level's verdict is void");
    return finite;
}

// The level controller's verdict on the scene as it stands: "win", "lose" or "none" (also
// when the scene has no level controller).
std::string LevelResultName() {
    GameControllerBase* controller = GameControllerBase::instance();
    if (!controller) return "none";
    switch (controller->GetGameResult()) {
        case GameResult::win: return "win";
        case GameResult::lose: return "lose";
        default: return "none";
    }
}

// The --stats lines: frame times over the whole run and the most memory the process held.
void PrintStats() {
    const FrameStats& stats = FrameStats::instance();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "Frame time: median %.3f ms, 95th percentile %.3f ms, 99th percentile %.3f ms "
        "over %zu frames\n",
        1e3 * stats.FrameTimePercentile(50), 1e3 * stats.FrameTimePercentile(95),
        1e3 * stats.FrameTimePercentile(99), stats.frameCount());
    std::printf("Peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int RunStickfall(int argc, char** argv) {
    CommandLine cl;
    if (auto code = ParseCommandLine(argc, argv, cl)) return *code;

    Assets::setRoot(FindAssets(cl));
    std::string error;
    if (!Layers::Load(Assets::Path("layers.json").string(), &error)) return Fail(error);
    if (!SceneManager::LoadBuildList(&error)) return Fail(error);
    if (cl.listScenes) {
        for (const std::string& name : SceneManager::buildList()) std::cout << name << "\n";
        return 0;
    }
    std::optional<Replay> replay;
    if (!cl.replay.empty()) {
        replay = Replay::Load(cl.replay, &error);
        if (!replay) return Fail(error);
    }

    if (!cl.dataDir.empty()) DataFolder::SetOverride(cl.dataDir);
    if (std::string lockError; !DataFolderLock::Acquire(DataFolder::Path(), &lockError)) {
        Log::Warning("Data folder " + DataFolder::Path().string() + " not taken: " + lockError +
                     "; this game runs without saving");
        DataFolder::SetSavingAllowed(false);
    }
    if (!cl.exportWorld.empty())
        return WorldTransfer::Export(cl.exportWorld[0], cl.exportWorld[1], std::cerr);
    if (!cl.importWorld.empty()) return WorldTransfer::Import(cl.importWorld, std::cerr);
    PlayerPrefs::Reload();
    Random::InitState(cl.seed);
    RegisterAllComponentTypes();
    Application::setHeadless(cl.headless);
    // A window opens at the replay's screen unless a size is asked for.
    const glm::ivec2 size =
        cl.size.value_or(!cl.headless && replay && replay->screen() ? *replay->screen()
                                                                     : kDefaultScreenSize);
    if (!InstallEngineSystems(cl.headless, &error, size, cl.renderer)) {
        ShutDown();
        return Fail(error +
                    (cl.headless ? "" : " (run with --headless where there is no display)"));
    }
    RenderSystem& render = *Engine::instance().GetSystem<RenderSystem>();
    // A size asked for on the command line wins: replays press their elements by name, so
    // they play the same at any size.
    if (cl.headless && replay && replay->screen() && !cl.size &&
        !render.SetTargetSize(replay->screen()->x, replay->screen()->y, &error)) {
        ShutDown();
        return Fail(Printable(replay->sourceName()) + ": screen: " + error);
    }
    if (cl.headless) render.setDrawing(cl.drawEveryFrame);
    FrameTimeOverlay::Install(render);
    if (!cl.screenshot.empty()) render.setKeepLastFrame(!cl.headless);
    // The publisher services live for the whole run, from before the first scene: the
    // advertisement settings are read (written on a first start) and cards start loading.
    ZEBBridge::instance();
    SettingsScreen::WatchSaves();
    SettingsScreen::ApplySaved();

    std::string scene =
        cl.scene.empty() ? (SceneManager::buildList().empty() ? std::string()
                                                              : SceneManager::buildList().front())
                         : cl.scene;
    if (!SceneManager::LoadSceneNow(scene, &error)) {
        ShutDown();
        return Fail(error);
    }

    int code = 0;
    std::optional<std::string> replayResult;
    if (cl.headless) {
        if (auto failure = RunHeadless(cl, replay)) code = Fail(*failure);
        if (replay) {
            bool placed = LogFigurePosition();
            replayResult = placed ? LevelResultName() : "none";
        }
    } else if (auto failure = RunWindowed(cl, render, replay)) {
        code = Fail(*failure);
    }
    Log::Info("Ran " + std::to_string(Time::frameCount()) + " frames of scene \"" +
              SceneManager::GetActiveScene().name + "\"");
    if (cl.stats) PrintStats();
    if (!cl.screenshot.empty()) {
        std::optional<Image> frame = render.LastFrame();
        if (!frame || !frame->SavePng(cl.screenshot)) {
            std::cerr << "stickfall: no screenshot written to " << cl.screenshot << "\n";
            code = 2;
        }
    }
    ShutDown();
    // The very last line, for scripts that check what a replay achieved.
    if (replayResult) std::cout << "result: " << *replayResult << std::endl;
    return code;
}
