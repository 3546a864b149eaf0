/*
 * Feeds one input to one of the game's loaders, chosen by name from a table, and returns whether
 * it was accepted. A Workspace, built on first use, points the loaders at scratch asset and data
 * folders. A target that needs a file writes the input where its loader looks, loads it, and then
 * removes or restores what it changed, so that the next input does not meet leftovers. A refused
 * input is a plain false, while a failed set-up or worlds that do not read back as stored throw
 * through Fail.
 */
#include "LoaderFuzz.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "editor/WorldListFile.h"
#include "editor/WorldTransfer.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/Engine.h"
#include "platform/input/Replay.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VectorSprite.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

namespace fs = std::filesystem;

namespace {

// The loaders are asked for this name and WithAsset writes the file under it. No shipped asset may
// share it, since the write would follow the link and replace the real file.
constexpr const char* kInput = "FuzzInput";

// Throws instead of returning false, because false already means that the input was refused.
void Fail(const std::string& why) {
    throw std::runtime_error("fuzz set-up: " + why);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + file.string());
}

// The game's assets as seen through a scratch folder: every file is the shipped one (by
// symbolic link) but the folders that loaders read by name can take one more file, the
// input. Made once per process and removed at its exit.
struct Workspace {
    fs::path root;
    fs::path real;
    fs::path assets;
    fs::path data;
    std::string realLayers;
    std::string realBuildList;
    bool engine = false;

    Workspace() {
        real = STICKFALL_FUZZ_ASSETS;
        // The process id keeps runs at the same time apart; the remove_all below clears what an
        // earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("stickfall-fuzz-" + std::to_string(getpid()));
        assets = root / "assets";
        data = root / "data";
        fs::remove_all(root);
        fs::create_directories(assets);
        fs::create_directories(data);
        // These five become real directories with links inside. Were one of them a link itself, a
        // file written into it would land in the shipped assets.
        const std::set<std::string> named = {"scenes", "resources", "clips", "animators",
                                             "sprites"};
        for (const fs::directory_entry& top : fs::directory_iterator(real)) {
            const std::string name = top.path().filename().string();
            if (!named.contains(name)) {
                fs::create_symlink(top.path(), assets / name);
                continue;
            }
            fs::create_directories(assets / name);
            for (const fs::directory_entry& child : fs::directory_iterator(top.path()))
                fs::create_symlink(child.path(), assets / name / child.path().filename());
        }
        // Written over by the layers and build-list targets, so a copy of its own.
        realLayers = ReadAll(real / "layers.json");
        realBuildList = ReadAll(real / "scenes" / "build.json");
        // The links have to go before the writes, because opening a link for writing would
        // truncate the shipped file behind it.
        fs::remove(assets / "layers.json");
        fs::remove(assets / "scenes" / "build.json");
        WriteAll(assets / "layers.json", realLayers);
        WriteAll(assets / "scenes" / "build.json", realBuildList);

        // The scratch folders are set before the reload and the first loads below, which would
        // otherwise use the folders in force until then.
        Assets::setRoot(assets);
        DataFolder::SetOverride(data);
        PlayerPrefs::Reload();
        RestoreLayersAndBuildList();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Get().root, ec);
        });
    }

    // The first call builds the workspace, so even targets that write no file, such as
    // VectorSprite and Replay, call this to have the folders redirected.
    static Workspace& Get() {
        static Workspace workspace;
        return workspace;
    }

    // Putting the files back is not enough, as the layers and the build list last loaded stay in
    // use, so both are loaded again. The shipped files must load, which makes a failure here a
    // set-up error.
    void RestoreLayersAndBuildList() {
        WriteAll(assets / "layers.json", realLayers);
        WriteAll(assets / "scenes" / "build.json", realBuildList);
        std::string error;
        if (!Layers::Load((assets / "layers.json").string(), &error)) Fail(error);
        if (!SceneManager::LoadBuildList(&error)) Fail(error);
    }

    // Scenes and prefabs make objects of every component type with the program's systems;
    // clips and animators name component types and their fields.
    void NeedEngine() {
        // The types and systems are installed once per process and then stay. The flag is set at
        // the very end, so a Fail on the way does not mark the engine as ready.
        if (engine) return;
        RegisterAllComponentTypes();
        std::string error;
        if (!InstallEngineSystems(true, &error)) Fail(error);
        Engine::instance().GetSystem<RenderSystem>()->setDrawing(false);
        engine = true;
    }

    // Every input goes by the same asset name, so a cached result would be handed out for the next
    // input without reading it. The engine is reset first, to let go of objects that may still use
    // the cached assets.
    void ForgetLoaded() {
        Engine::instance().Reset();
        Resources::Clear();
        AnimatorController::ClearCache();
        AnimationClip::ClearCache();
    }

    // Empties the data folder: a broken input is moved aside, and those copies pile up.
    void ClearData() {
        for (const fs::directory_entry& entry : fs::directory_iterator(data))
            fs::remove_all(entry.path());
    }

    // Writes `input` as `<folder>/FuzzInput.json` under the assets, runs `load`, and removes
    // it again.
    template <class F>
    bool WithAsset(const std::string& folder, std::string_view input, F&& load) {
        const fs::path file = assets / folder / (std::string(kInput) + ".json");
        WriteAll(file, input);
        bool ok = load();
        fs::remove(file);
        return ok;
    }
};

}  // namespace

const std::vector<LoaderFuzz::Target>& LoaderFuzz::Targets() {
    static const std::vector<Target> targets = {
        {"scene", &LoaderFuzz::Scene},
        {"prefab", &LoaderFuzz::Prefab},
        {"animation_clip", &LoaderFuzz::AnimationClip},
        {"animator_controller", &LoaderFuzz::AnimatorController},
        {"vector_sprite", &LoaderFuzz::VectorSprite},
        {"layers", &LoaderFuzz::Layers},
        {"build_list", &LoaderFuzz::BuildList},
        {"replay", &LoaderFuzz::Replay},
        {"prefs", &LoaderFuzz::Prefs},
        {"save_file", &LoaderFuzz::SaveFile},
        {"world_list", &LoaderFuzz::WorldList},
        {"world_import", &LoaderFuzz::WorldImport},
    };
    return targets;
}

// Returns null for an unknown name. The pointer leads into the static table and stays valid while
// the process runs.
const LoaderFuzz::Target* LoaderFuzz::Find(std::string_view name) {
    for (const Target& target : Targets())
        if (target.name == name) return &target;
    return nullptr;
}

bool LoaderFuzz::Scene(std::string_view input) {
    Workspace& w = Workspace::Get();
    w.NeedEngine();
    bool ok = w.WithAsset("scenes", input, [] {
        std::string error;
        return SceneManager::LoadSceneNow(kInput, &error);
    });
    // Done after a failed load too, since a scene refused halfway may already have made objects.
    w.ForgetLoaded();
    return ok;
}

bool LoaderFuzz::Prefab(std::string_view input) {
    Workspace& w = Workspace::Get();
    w.NeedEngine();
    bool ok = w.WithAsset("resources", input, [] {
        std::string error;
        return Resources::LoadPrefab(kInput, &error) != nullptr;
    });
    w.ForgetLoaded();
    return ok;
}

bool LoaderFuzz::AnimationClip(std::string_view input) {
    Workspace& w = Workspace::Get();
    w.NeedEngine();
    bool ok = w.WithAsset("clips", input, [] {
        std::string error;
        // Within LoaderFuzz the bare name means the target method, so the class needs the leading
        // "::"; the same goes for the other targets named after their class.
        return ::AnimationClip::Load(kInput, &error) != nullptr;
    });
    ::AnimationClip::ClearCache();
    return ok;
}

// Clears the clip cache along with the controllers' own, since loading a controller may bring in
// clips.
bool LoaderFuzz::AnimatorController(std::string_view input) {
    Workspace& w = Workspace::Get();
    w.NeedEngine();
    bool ok = w.WithAsset("animators", input, [] {
        std::string error;
        return ::AnimatorController::Load(kInput, &error) != nullptr;
    });
    ::AnimatorController::ClearCache();
    ::AnimationClip::ClearCache();
    return ok;
}

bool LoaderFuzz::VectorSprite(std::string_view input) {
    Workspace::Get();
    return ::VectorSprite::Parse(input, "fuzz input").has_value();
}

// The input replaces the one layers file, and loading it changes state the whole program shares.
// The shipped version is restored whatever the result, or later targets would run with this
// input's layers.
bool LoaderFuzz::Layers(std::string_view input) {
    Workspace& w = Workspace::Get();
    WriteAll(w.assets / "layers.json", input);
    std::string error;
    bool ok = ::Layers::Load((w.assets / "layers.json").string(), &error);
    w.RestoreLayersAndBuildList();
    return ok;
}

bool LoaderFuzz::BuildList(std::string_view input) {
    Workspace& w = Workspace::Get();
    // LoadBuildList takes no path, so the input has to stand in for scenes/build.json under the
    // asset root.
    WriteAll(w.assets / "scenes" / "build.json", input);
    std::string error;
    bool ok = SceneManager::LoadBuildList(&error);
    w.RestoreLayersAndBuildList();
    return ok;
}

bool LoaderFuzz::Replay(std::string_view input) {
    Workspace::Get();
    std::string error;
    return ::Replay::Parse(input, "fuzz input", &error).has_value();
}

bool LoaderFuzz::Prefs(std::string_view input) {
    Workspace& w = Workspace::Get();
    WriteAll(w.data / "prefs.json", input);
    PlayerPrefs::Reload();
    // Loading happens on first use; a broken file is moved aside there.
    PlayerPrefs::HasKey("money");
    // A broken file has been moved away by now, so its presence shows that the input was read.
    // This must be asked before Save, which writes a new prefs.json.
    bool ok = fs::exists(w.data / "prefs.json");
    // What the game does next: change a value and save everything that was read.
    PlayerPrefs::SetInt("money", PlayerPrefs::GetInt("money", 1000) + 1);
    // Save stands first so that && cannot skip it: saving has to be tried after a broken input as
    // well.
    ok = PlayerPrefs::Save() && ok;
    PlayerPrefs::Reload();
    w.ClearData();
    return ok;
}

bool LoaderFuzz::SaveFile(std::string_view input) {
    Workspace& w = Workspace::Get();
    WriteAll(w.data / "worlds.json", input);
    // The inner block ends the SaveFile's life before the data folder is emptied.
    bool ok = false;
    {
        ::SaveFile file("worlds.json");
        file.Reload();
        // Called for its effect and not its result: this first use reads the file, and a broken
        // one is moved aside before the check below.
        file.KeyExists("world");
        ok = fs::exists(w.data / "worlds.json");
        (void)file.Load<nlohmann::json>("world", nullptr);
        ok = file.Save("fuzz", 1) && ok;
        file.Reload();
    }
    w.ClearData();
    return ok;
}

bool LoaderFuzz::WorldList(std::string_view input) {
    Workspace& w = Workspace::Get();
    WriteAll(w.data / "worlds.json", input);
    bool ok = false;
    {
        // The same object has to load and save, because it holds the unreadable records that Save
        // writes back.
        WorldListFile file;
        file.file().Reload();
        std::vector<std::shared_ptr<SaveWorld>> worlds = file.Load();
        // A sound file with an empty list also gives false, since nothing was read and nothing was
        // kept.
        ok = !worlds.empty() || file.keptWorldsCount() > 0;
        // What was read goes back with what was kept; the second read must match the first.
        if (file.Save(worlds) && file.Load().size() != worlds.size())
            Fail("worlds.json read differently after its own save");
        file.file().Reload();
    }
    w.ClearData();
    return ok;
}

bool LoaderFuzz::WorldImport(std::string_view input) {
    Workspace& w = Workspace::Get();
    const fs::path file = w.root / (std::string(kInput) + ".json");
    WriteAll(file, input);
    std::ostringstream err;
    // Import returns 0 on success. Its messages go into a string stream, so refused inputs print
    // nothing.
    bool ok = WorldTransfer::Import(file, err) == 0;
    fs::remove(file);
    {
        WorldListFile list;
        list.file().Reload();
        // The data folder held no worlds before, so an accepted import must leave exactly one.
        // This relies on the targets that write there emptying it when they end.
        if (ok && list.Load().size() != 1) Fail("an accepted import was not stored");
        list.file().Reload();
    }
    w.ClearData();
    return ok;
}
