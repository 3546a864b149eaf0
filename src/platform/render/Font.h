#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

// One face of DejaVu at one pixel size, with its glyphs cached in atlas textures of one SDL
// renderer. Glyphs are drawn white, so a vertex colour tints them.
class Font {
public:
    // Largest width and height of an atlas page, pixels.
    static constexpr int kMaxPageSize = 1024;

    struct Glyph {
        int advance = 0;        // pen movement, pixels
        bool drawable = false;  // false for blanks (space) and characters the font lacks
        // Where the glyph's pixels are in its atlas page, and where their top-left corner goes
        // relative to the pen at the top of the line (y down).
        int page = 0;
        SDL_Rect source{0, 0, 0, 0};
        int offsetX = 0, offsetY = 0;
    };

    // Opens `file` at `pixelSize` pixels per em for drawing with `renderer`; null with the
    // reason in `error` when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& file, int pixelSize,
                                      SDL_Renderer* renderer, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    // Width and height of this font's atlas pages, pixels: room for a few dozen glyphs, the
    // handful a label of one size uses, so each size costs a page of its own size only.
    int pageSize() const { return pageSize_; }
    // Distance between the baselines of two lines, pixels.
    int lineSkip() const { return lineSkip_; }
    // Height of one line's ink box (ascent plus descent), pixels.
    int height() const { return height_; }
    int ascent() const { return ascent_; }

    // Metrics and atlas place of `ch`, rendering it into the atlas the first time. A
    // character the font lacks comes out as '?'.
    const Glyph& GetGlyph(char32_t ch);
    // Extra pen movement between two characters, pixels (usually 0 or negative).
    int Kerning(char32_t previous, char32_t ch) const;
    SDL_Texture* page(int index) const { return pages_[index]; }

private:
    Font() = default;
    Glyph RenderGlyph(char32_t ch);
    bool Place(int width, int height, int& page, SDL_Rect& rect);

    TTF_Font* font_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int pixelSize_ = 0;
    int pageSize_ = kMaxPageSize;
    int lineSkip_ = 0;
    int height_ = 0;
    int ascent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<SDL_Texture*> pages_;
    // Shelf packing of the newest page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
