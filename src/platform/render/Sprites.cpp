/*
 * Loads sprites by name from JSON drawings and keeps each result, null included, in one map shared
 * by all callers until Clear.
 */
#include "platform/render/Sprites.h"

#include <filesystem>
#include <map>

#include "platform/log/Log.h"
#include "platform/resources/Assets.h"

namespace {

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    std::filesystem::path file = Assets::Path("sprites/" + name + ".json");
    // Refuses an empty name or one containing ".." before the disk is looked at.
    if (name.empty() || name.find("..") != std::string::npos) {
        Log::Error("Sprite name \"" + name + "\" is not a file name in assets/sprites");
    } else if (std::error_code ec; !std::filesystem::exists(file, ec)) {
        Log::Error("Sprite \"" + name + "\" does not exist: no file " + file.string());
    } else if (auto drawing = VectorSprite::Load(file.string())) {
        sprite = Sprite::FromVector(std::move(*drawing), name);
    }
    cache.emplace(name, sprite);
    return sprite;
}

void Sprites::Clear() {
    // Drops only the cache's own references: sprites held elsewhere live on, and the next Get
    // loads a separate object with a new id.
    Cache().clear();
}
