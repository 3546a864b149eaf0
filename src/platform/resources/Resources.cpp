/*
 * Builds prefab templates from JSON files and keeps them in a static cache keyed by path, next to
 * the cache of typed resources. LoadPrefab looks in the cache, reads the file through DataFile and
 * has ObjectLoader build the tree inside a LoadContext. A variant takes a detour through
 * VariantData, which reads the base file and renames its component types before the same builder
 * runs. Templates are shared by all callers and stay valid until Clear destroys them.
 */
#include "platform/resources/Resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ObjectLoader.h"

namespace {

// Renames component types in a prefab's data: component entries, the component of bound
// calls and the type of "@path:Type" references. Prefab instances inside keep their own
// types, so the component names of their "set" entries stay as they are.
void SwapTypes(nlohmann::json& data, const std::map<std::string, std::string>& types) {
    // The last colon separates the type, so earlier colons in the path do no harm. With
    // CanvasManager mapped to EditorCanvasManager, "@HUD:CanvasManager" becomes
    // "@HUD:EditorCanvasManager".
    auto swapSuffix = [&types](std::string& text) {
        std::size_t colon = text.rfind(':');
        if (colon == std::string::npos) return;
        auto it = types.find(text.substr(colon + 1));
        if (it != types.end()) text = text.substr(0, colon + 1) + it->second;
    };
    if (data.is_array()) {
        for (nlohmann::json& item : data) SwapTypes(item, types);
        return;
    }
    if (data.is_string()) {
        std::string text = data.get<std::string>();
        // Only strings starting with '@' are references; other text that happens to contain a
        // colon must stay as it is.
        if (text.rfind('@', 0) == 0) {
            swapSuffix(text);
            data = text;
        }
        return;
    }
    if (!data.is_object()) return;
    // Each name is looked up once, so renames do not chain: with A to B and B to C, an A ends as
    // B.
    for (const char* key : {"type", "component"}) {
        auto it = data.find(key);
        if (it == data.end() || !it->is_string()) continue;
        auto renamed = types.find(it->get<std::string>());
        if (renamed != types.end()) *it = renamed->second;
    }
    for (auto& [key, value] : data.items()) {
        if (key == "type" || key == "component") continue;
        if (key == "set" && value.is_object()) {
            // The keys name the instance's components; the values may point into this tree.
            for (auto& [target, fields] : value.items()) SwapTypes(fields, types);
            continue;
        }
        SwapTypes(value, types);
    }
}

}  // namespace

// Needs `variantOf` to be present, because indexing const JSON does not tolerate an absent key.
// The checks rely on Fail not returning, since the lines after them use the values as valid.
nlohmann::json Resources::VariantData(const nlohmann::json& data, LoadContext& ctx) {
    for (const auto& [key, value] : data.items())
        if (key != "variantOf" && key != "types")
            ctx.Fail("unknown field " + Quoted(key) + " of a prefab variant");
    const nlohmann::json& base = data["variantOf"];
    if (!base.is_string()) ctx.Fail("variantOf: expected a resource path");
    std::map<std::string, std::string> types;
    if (auto list = data.find("types"); list != data.end()) {
        auto field = ctx.Enter("types");
        if (!list->is_object()) ctx.Fail("expected { \"BaseType\": \"SubclassType\" }");
        for (const auto& [from, to] : list->items()) {
            if (!to.is_string()) ctx.Fail(Quoted(from) + ": expected a component type name");
            types[from] = to.get<std::string>();
        }
    }
    const std::string path = base.get<std::string>();
    const std::string shown = "resources/" + path + ".json";
    std::string text, error;
    // The base is read as raw JSON instead of being taken from prefabs_, because renaming has to
    // happen before objects are built.
    if (!DataFile::Read(Assets::Path(shown), shown, text, &error, "no such resource"))
        ctx.Fail("variantOf: " + error);
    // With exceptions turned off, malformed text yields a discarded value, which lets the error
    // name the base file.
    nlohmann::json baseData = nlohmann::json::parse(text, nullptr, false);
    if (baseData.is_discarded()) ctx.Fail("variantOf: " + shown + " is not JSON");
    // Allowing one level only means this lookup never recurses, so two variants naming each other
    // cannot loop.
    if (baseData.is_object() && baseData.contains("variantOf"))
        ctx.Fail("variantOf: " + shown + " is a variant itself; name a plain prefab");
    SwapTypes(baseData, types);
    return baseData;
}

GameObject* Resources::LoadPrefab(const std::string& path, std::string* error) {
    auto it = prefabs_.find(path);
    // An entry whose Ref tests false counts as not loaded, and the new tree replaces it at the
    // end.
    if (it != prefabs_.end() && it->second) return it->second.get();
    std::filesystem::path file = Assets::Path("resources/" + path + ".json");
    std::string shown = "resources/" + path + ".json";
    auto fail = [&](const std::string& why) -> GameObject* {
        if (error) *error = why;
        return nullptr;
    };
    std::string text;
    if (!DataFile::Read(file, shown, text, error, "no such resource")) return nullptr;
    // A failed insert means this path is already being built further up the call stack, as when A
    // refers to B and B back to A. The mark is left alone here because the outer call removes it.
    if (!loading_.insert(path).second)
        return fail(shown + ": the prefab refers to itself through its references");
    LoadContext ctx(shown);
    GameObject* root = nullptr;
    std::string why;
    bool ok = ctx.Load(
        text,
        [&](const nlohmann::json& data) {
            if (data.is_object() && data.contains("variantOf"))
                root = ObjectLoader::BuildTree(VariantData(data, ctx), ctx);
            else
                root = ObjectLoader::BuildTree(data, ctx);
        },
        &why);
    // Unmarked before the result is checked, so a failed load can be tried again; failures are not
    // cached either.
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
    // The error code makes a folder that does not exist yield an empty list. `ext` includes the
    // dot, as in ".wav", and subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::LogMissing(const std::filesystem::path& file) {
    Log::Error("No such resource: " + file.lexically_relative(Assets::root()).string());
}

// Typed resources live on while a caller still holds a shared_ptr, but prefab pointers handed out
// earlier must not be used afterwards. The trees are destroyed before the map forgets them.
void Resources::Clear() {
    typed_.clear();
    for (auto& [path, prefab] : prefabs_)
        if (prefab) DestroyImmediate(prefab.get());
    prefabs_.clear();
}
