/*
 * Loads scenes by name or build index and swaps them in for the running one. Requests are queued,
 * and ProcessRequests later reads each file into a tree that is not yet live and hands it to
 * Replace, which destroys the old objects and activates the new ones. LoadSceneNow does both steps
 * at once. Because reading comes before replacing, a scene that fails to load leaves the current
 * one running.
 */
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/resources/Assets.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/ObjectLoader.h"

bool SceneManager::LoadBuildList(std::string* error) {
    const std::string shown = "scenes/build.json";
    auto fail = [&](const std::string& why) {
        if (error) *error = shown + ": " + why;
        return false;
    };
    std::string text, why;
    if (!DataFile::Read(Assets::Path(shown), shown, text, &why, "cannot be read")) {
        if (error) *error = why;
        return false;
    }
    // With exceptions turned off, bad syntax gives a discarded value, which the next line tests.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) return fail("not valid JSON");
    if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array())
        return fail("\"scenes\" must be a list of scene names");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < data["scenes"].size(); ++i) {
        const auto& item = data["scenes"][i];
        if (!item.is_string() || item.get<std::string>().empty())
            return fail("scenes[" + std::to_string(i) + "] is not a scene name");
        names.push_back(item.get<std::string>());
    }
    // The list is replaced only after every name has passed, so a failure keeps the old one.
    buildList_ = std::move(names);
    return true;
}

// Returns the first match, or -1 for a scene that is not in the list. Such a scene can still be
// loaded by name.
int SceneManager::BuildIndexOf(const std::string& name) {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Exists(const std::string& name) {
    // Names are plain file names directly under scenes/: "a/b" is refused, and so is any name
    // containing "..", even "v1..2".
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    std::error_code ec;  // a name too long for the file system is just not a scene
    return std::filesystem::exists(Assets::Path("scenes/" + name + ".json"), ec);
}

bool SceneManager::ReadScene(const std::string& name, int handle,
                             std::vector<GameObject*>& roots, std::string* error) {
    if (!Exists(name)) {
        if (error) *error = "unknown scene " + Quoted(name);
        return false;
    }
    std::string shown = "scenes/" + name + ".json";
    std::string text, why;
    World& world = World::instance();
    int previous = world.currentScene();
    // The new handle is the world's current scene only while the file is built. It is put back
    // below on success and failure alike, because the old scene runs on until Replace.
    world.setCurrentScene(handle);
    LoadContext ctx(shown);
    // If the file cannot be read, Load is skipped and why keeps the read error. On failure roots
    // is left as it was, since BuildScene has destroyed its own work.
    bool ok =
        DataFile::Read(Assets::Path(shown), shown, text, &why) &&
        ctx.Load(
            text, [&](const nlohmann::json& data) { roots = ObjectLoader::BuildScene(data, ctx); },
            &why);
    if (!ok && error) *error = "scene " + Quoted(name) + ": " + why;
    world.setCurrentScene(previous);
    return ok;
}

// The old objects go first. The handle and active_ are set before Activate, so hooks run by it and
// the sceneLoaded_ listeners already see the new scene as active.
void SceneManager::Replace(const std::string& name, int handle, std::vector<GameObject*> roots) {
    World& world = World::instance();
    world.DestroySceneObjects();
    world.setCurrentScene(handle);
    active_ = {name, BuildIndexOf(name), handle};
    world.Activate(roots);
    sceneLoaded_.Invoke(active_);
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    std::vector<GameObject*> roots;
    // A failed load uses up its number too, so handles are not reused.
    int handle = nextHandle_++;
    if (!ReadScene(name, handle, roots, error)) return false;
    Replace(name, handle, std::move(roots));
    return true;
}

// An unknown name returns an operation that is already done and carries an error; it is never
// queued, and the failure listeners run before the caller gets it.
std::shared_ptr<AsyncOperation> SceneManager::Request(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    if (!Exists(name)) {
        op->error_ = "unknown scene " + Quoted(name);
        op->done_ = true;
        Log::Error("Scene " + Quoted(name) + " cannot be loaded: it is not in assets/scenes");
        sceneLoadFailed_.Invoke(name);
        return op;
    }
    pending_.push_back(op);
    return op;
}

// The returned operation can be dropped, because pending_ shares ownership until the request is
// finished.
void SceneManager::LoadScene(const std::string& name) { Request(name); }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded");
        return;
    }
    Request(buildList_[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(name);
}

// A bad index still returns an operation, finished and with its error set, so callers need no null
// check.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        auto op = std::make_shared<AsyncOperation>();
        op->error_ = "no scene with build index " + std::to_string(buildIndex);
        op->done_ = true;
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded");
        return op;
    }
    return LoadSceneAsync(buildList_[buildIndex]);
}

void SceneManager::ProcessRequests() {
    // One scene change per frame: the first request that is ready wins, later ones wait.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // The copied pointer keeps the operation alive after it leaves pending_, and stays valid
        // if a listener queues another request and the vector grows.
        auto op = pending_[i];
        // Each file is read once. A request whose activation is held back stays at 0.9 with its
        // tree built, and later passes only test allowSceneActivation again.
        if (!op->read_) {
            op->read_ = true;
            int handle = nextHandle_++;
            op->handle_ = handle;
            std::string error;
            if (!ReadScene(op->name_, handle, op->roots_, &error)) {
                op->error_ = error;
                op->done_ = true;
                Log::Error(error);
                sceneLoadFailed_.Invoke(op->name_);
                // The failed entry stays in place until the erase_if below, so the index keeps
                // matching the list.
                continue;
            }
            op->progress_ = 0.9f;
        }
        if (op->allowSceneActivation) {
            // Removed before Replace, whose hooks and listeners may change pending_ and make i
            // point at another request.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            Replace(op->name_, op->handle_, std::move(op->roots_));
            op->progress_ = 1;
            op->done_ = true;
            break;
        }
    }
    std::erase_if(pending_, [](const auto& op) { return op->done_; });
}

// Requests that were read but not activated still hold built trees, which are destroyed here;
// unread ones hold none. The build list and the handle counter are kept.
void SceneManager::Reset() {
    for (auto& op : pending_)
        for (GameObject* go : op->roots_)
            if (go->alive()) DestroyImmediate(go);
    pending_.clear();
    active_ = {};
}
