#include "platform/resources/Resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/ObjectLoader.h"

GameObject* Resources::LoadPrefab(const std::string& path, std::string* error) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end() && it->second) return it->second.get();
    std::filesystem::path file = Assets::Path("resources/" + path + ".json");
    std::string shown = "resources/" + path + ".json";
    auto fail = [&](const std::string& why) -> GameObject* {
        if (error) *error = why;
        return nullptr;
    };
    std::string text;
    if (!DataFile::Read(file, shown, text, error, "no such resource")) return nullptr;
    if (!loading_.insert(path).second)
        return fail(shown + ": the prefab refers to itself through its references");
    LoadContext ctx(shown);
    GameObject* root = nullptr;
    std::string why;
    bool ok = ctx.Load(
        text, [&](const nlohmann::json& data) { root = ObjectLoader::BuildTree(data, ctx); }, &why);
    loading_.erase(path);
    if (!ok) return fail(why);
    prefabs_[path] = root;
    return root;
}

std::string Resources::PathOf(const GameObject* prefab) {
    for (const auto& [path, root] : prefabs_)
        if (root.get() == prefab) return path;
    return "";
}

GameObject* Resources::Load(const std::string& path) {
    std::string error;
    GameObject* prefab = LoadPrefab(path, &error);
    if (!prefab) Log::Error(error);
    return prefab;
}

std::vector<std::string> Resources::FilesIn(const std::string& folder, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = Assets::Path("resources/" + folder);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::LogMissing(const std::filesystem::path& file) {
    Log::Error("No such resource: " + file.lexically_relative(Assets::root()).string());
}

void Resources::Clear() {
    typed_.clear();
    for (auto& [path, prefab] : prefabs_)
        if (prefab) DestroyImmediate(prefab.get());
    prefabs_.clear();
}
