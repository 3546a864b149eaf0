#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"
#include "platform/resources/Assets.h"

class GameObject;
class LoadContext;

// How a resource type is read from assets/resources/. Specialise next to the type:
//     template <> struct ResourceTraits<AudioClip> {
//         static constexpr const char* extension = ".wav";
//         static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
//     };
// Load returns null (after logging an error naming the file) when the file is broken.
template <class T>
struct ResourceTraits;

// Data loaded by path under assets/resources/, without extension, cached for the process.
// Prefabs are object trees kept as templates: copy them with Instantiate.
class Resources {
public:
    // "UI/SceneTransitionCanvas" reads assets/resources/UI/SceneTransitionCanvas.json. Null
    // (with an error line naming the file and field) when absent or broken.
    static GameObject* Load(const std::string& path);
    // As Load, with the reason instead of a log line.
    //
    // A prefab file may be a variant of another, the same tree with some component types
    // swapped for registered subclasses (which read the same fields), in its components, bound
    // calls and typed references; prefab instances inside it keep theirs:
    //     { "variantOf": "UI/HUD", "types": { "CanvasManager": "EditorCanvasManager" } }
    static GameObject* LoadPrefab(const std::string& path, std::string* error);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto it = typed_.find(key);
        if (it != typed_.end()) return std::static_pointer_cast<T>(it->second);
        auto file = Assets::Path("resources/" + path + ResourceTraits<T>::extension);
        std::shared_ptr<T> loaded;
        if (std::error_code ec; std::filesystem::exists(file, ec))
            loaded = ResourceTraits<T>::Load(file);
        else
            LogMissing(file);
        if (loaded) typed_[key] = loaded;
        return loaded;
    }
    // Every resource of type T directly in `folder`, sorted by file name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> all;
        for (const std::string& name : FilesIn(folder, ResourceTraits<T>::extension))
            if (auto r = Load<T>(folder + "/" + name)) all.push_back(r);
        return all;
    }
    // Names (without extension) of the files with `extension` in `folder`, sorted.
    static std::vector<std::string> FilesIn(const std::string& folder, const std::string& ext);

    // The path a prefab template was loaded from; empty for any other object.
    static std::string PathOf(const GameObject* prefab);

    // Forgets every cached resource and destroys the prefab templates.
    static void Clear();

private:
    static nlohmann::json VariantData(const nlohmann::json& data, LoadContext& ctx);
    static void LogMissing(const std::filesystem::path& file);
    static inline std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed_;
    static inline std::map<std::string, Ref<GameObject>> prefabs_;
    static inline std::set<std::string> loading_;  // prefabs being built, against cycles
};
