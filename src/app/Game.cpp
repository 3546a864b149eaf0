#include "app/Game.h"

#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {

constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 300;

std::filesystem::path FindAssets(const CommandLine& cl) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    if (const char* env = std::getenv("STICKFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path().parent_path() / "assets", exe.parent_path() / "assets"})
            if (std::filesystem::exists(candidate / "scenes" / "build.json")) return candidate;
    }
    return STICKFALL_DEFAULT_ASSETS;
}

int Fail(const std::string& message) {
    std::cerr << "stickfall: " << message << "\n";
    return 2;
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
    if (!cl.headless)
        return Fail("the game window is not available in this build yet; run with --headless");

    if (!cl.dataDir.empty()) DataFolder::SetOverride(cl.dataDir);
    PlayerPrefs::Reload();
    Random::InitState(cl.seed);
    RegisterAllComponentTypes();
    Application::setHeadless(cl.headless);
    InstallEngineSystems(cl.headless);

    std::string scene = cl.scene.empty() ? (SceneManager::buildList().empty()
                                                ? std::string()
                                                : SceneManager::buildList().front())
                                         : cl.scene;
    if (!SceneManager::LoadSceneNow(scene, &error)) return Fail(error);

    Engine& engine = Engine::instance();
    int frames = kDefaultHeadlessFrames;
    if (cl.frames) frames = *cl.frames;
    if (cl.seconds) frames = static_cast<int>(*cl.seconds / kHeadlessFrameTime + 0.5);
    for (int i = 0; i < frames && !Application::quitRequested(); ++i)
        engine.Frame(kHeadlessFrameTime);
    Log::Info("Ran " + std::to_string(Time::frameCount()) + " frames of scene \"" +
              SceneManager::GetActiveScene().name + "\"");
    World::instance().SendApplicationQuit();
    engine.Reset();
    return 0;
}
