#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

class GameObject;

struct Scene {
    std::string name;
    int buildIndex = -1;  // -1 for scenes outside the build list
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// A scene load in the background. The scene is read on the next frame and waits, with
// progress 0.9, until allowSceneActivation is true; it then replaces the loaded scene at the
// end of that frame.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Empty unless the scene could not be loaded.
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    std::vector<GameObject*> roots_;
    bool read_ = false;
};

// Scenes by name (assets/scenes/<name>.json) or by index in assets/scenes/build.json. A load
// replaces every loaded object except those kept by DontDestroyOnLoad. A scene that cannot
// be read leaves the current one as it was.
class SceneManager {
public:
    static bool LoadBuildList(std::string* error);
    static const std::vector<std::string>& buildList() { return buildList_; }
    static int BuildIndexOf(const std::string& name);
    static bool Exists(const std::string& name);

    // Replaces the loaded scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the loaded scene now; false with the reason naming the scene, file and field.
    static bool LoadSceneNow(const std::string& name, std::string* error);

    static Scene GetActiveScene() { return active_; }
    static Event<Scene>& sceneLoaded() { return sceneLoaded_; }
    // Raised with the scene's name when a requested load (LoadScene, LoadSceneAsync) fails:
    // an unknown name or a broken file. The loaded scene stays; the reason is in the log.
    static Event<std::string>& sceneLoadFailed() { return sceneLoadFailed_; }

    // Frame driver: performs the loads requested during the frame.
    static void ProcessRequests();
    static void Reset();

private:
    static bool ReadScene(const std::string& name, int handle, std::vector<GameObject*>& roots,
                          std::string* error);
    static void Replace(const std::string& name, int handle, std::vector<GameObject*> roots);
    static std::shared_ptr<AsyncOperation> Request(const std::string& name);

    static inline std::vector<std::string> buildList_;
    static inline Scene active_;
    static inline int nextHandle_ = 1;
    static inline std::vector<std::shared_ptr<AsyncOperation>> pending_;
    static inline Event<Scene> sceneLoaded_;
    static inline Event<std::string> sceneLoadFailed_;
};
