/*
 * Opens fonts on demand by face and pixel size and keeps a limited number of them. The cache owns
 * the fonts, so it must be destroyed before the renderer their textures belong to.
 */
#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/log/Log.h"

namespace {

// Text on screen comes in a handful of sizes; world-space text under an easing camera asks
// for many, so the least used are let go.
constexpr std::size_t kMaxSizes = 24;

}  // namespace

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() == 0)
        ttfReady_ = true;
    else
        Log::Error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must close before TTF_Quit; left to the member's own destructor they would close after
    // it.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

Font* FontCache::Get(bool bold, int pixelSize) {
    if (!ttfReady_) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font.get();
    }
    // One failure bars any new size of that face, which keeps the log to a single line; sizes
    // already open are still found above.
    if (failed_[bold]) return nullptr;
    const char* file = bold ? kBoldFile : kRegularFile;
    if (!std::filesystem::exists(file)) {
        Log::Error(std::string("Text cannot be drawn: font file ") + file +
                   " is missing (it comes with the fonts-dejavu-core package)");
        failed_[bold] = true;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Font> font = Font::Open(file, pixelSize, renderer_, &error);
    if (!font) {
        Log::Error("Text cannot be drawn: " + error);
        failed_[bold] = true;
        return nullptr;
    }
    // Makes room only once the new font has opened. The entry dropped is the one whose last Get is
    // longest ago, however often it was used before.
    if (fonts_.size() >= kMaxSizes) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        fonts_.erase(oldest);
    }
    Entry& entry = fonts_[key];
    entry.font = std::move(font);
    entry.lastUse = ++uses_;
    return entry.font.get();
}
