#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <SDL.h>

#include "platform/render/Font.h"

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, opened at the sizes asked for and
// drawn through one SDL renderer. The fonts come from Debian's fonts-dejavu-core package at
// its standard paths.
class FontCache {
public:
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face at `pixelSize` pixels per em (clamped to 1..1024). Null, after one error line
    // naming the missing file and the package, when the face cannot be opened. The pointer
    // stays valid until a later Get opens a size that pushes the least used one out.
    Font* Get(bool bold, int pixelSize);

private:
    struct Entry {
        std::unique_ptr<Font> font;
        std::uint64_t lastUse = 0;
    };

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool failed_[2] = {false, false};
    std::map<std::pair<bool, int>, Entry> fonts_;
    std::uint64_t uses_ = 0;
};
