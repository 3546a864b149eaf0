/*
 * Gives each engine test a clean world and private folders on disk. SetUp resets the engine, then
 * loads layers and the scene build list from the test assets and points saves at a temporary
 * folder; TearDown undoes this. A test may swap in its own scenes through a second temporary
 * folder that mirrors the assets.
 */
#include "support/EngineTest.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

#include "platform/resources/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // Process id, counter and random number together keep folders apart, both within one program
    // and between test programs running in parallel.
    path_ = std::filesystem::temp_directory_path() /
            ("stickfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
             "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::string& relative,
                                        const std::string& content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

void EngineTest::SetUp() {
    Engine::instance().Reset();
    Assets::setRoot(STICKFALL_TEST_ASSETS);
    std::string error;
    ASSERT_TRUE(Layers::Load(Assets::Path("layers.json").string(), &error)) << error;
    ASSERT_TRUE(SceneManager::LoadBuildList(&error)) << error;
    DataFolder::SetOverride(saves.path());
    PlayerPrefs::Reload();
}

void EngineTest::TearDown() {
    Engine::instance().Reset();
    DataFolder::SetOverride("");
    if (standInAssets_) {
        Assets::setRoot(STICKFALL_TEST_ASSETS);
        standInAssets_.reset();
    }
}

void EngineTest::UseSceneStandIns(const std::map<std::string, std::string>& scenes) {
    namespace fs = std::filesystem;
    standInAssets_ = std::make_unique<TempFolder>();
    const fs::path real = STICKFALL_TEST_ASSETS;
    const fs::path root = standInAssets_->path();
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() == "scenes")
            continue;
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        else
            fs::create_symlink(entry.path(), root / entry.path().filename());
    // Scenes are copied, not linked: writing through a link would overwrite the real asset.
    fs::copy(real / "scenes", root / "scenes", fs::copy_options::recursive);
    for (const auto& [name, content] : scenes)
        standInAssets_->Write("scenes/" + name + ".json", content);
    Assets::setRoot(root);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadBuildList(&error)) << error;
}

void EngineTest::Step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Engine::instance().Frame(seconds);
}

void EngineTest::RunFor(double seconds, double frame) {
    // Rounds to the nearest frame count: 0.4 s at 1/60 s gives 24, even if the division lands just
    // below it.
    int frames = static_cast<int>(seconds / frame + 0.5);
    Step(frames, frame);
}
