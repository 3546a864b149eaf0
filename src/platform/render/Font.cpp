/*
 * Rasterises characters on first use and packs them into atlas textures. GetGlyph looks in the
 * cache and otherwise calls RenderGlyph, which trims the character to its inked box and has Place
 * find room on the newest page. Pages are added but never dropped while the font lives, so a page
 * index in a cached glyph stays good.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Empty pixels around each glyph, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;

}  // namespace

// Page size follows the font size: at 16 pixels, 6 * 18 = 108 rounds up to a 128-pixel page, while
// at 200 the 2048 that comes out is cut to kMaxPageSize.
std::unique_ptr<Font> Font::Open(const std::string& file, int pixelSize, SDL_Renderer* renderer,
                                 std::string* error) {
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), pixelSize);
    if (!ttf) {
        if (error) *error = "cannot open font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->font_ = ttf;
    font->renderer_ = renderer;
    font->pixelSize_ = pixelSize;
    // Six glyph boxes a side; a glyph is seldom wider or taller than its em.
    font->pageSize_ = std::clamp(
        static_cast<int>(std::bit_ceil(static_cast<unsigned>(6 * (std::max(pixelSize, 1) + 2)))),
        64, kMaxPageSize);
    font->lineSkip_ = TTF_FontLineSkip(ttf);
    font->height_ = TTF_FontHeight(ttf);
    font->ascent_ = TTF_FontAscent(ttf);
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    return font;
}

// The pages belong to the renderer, so a font must be destroyed before it, and also before SDL_ttf
// is shut down.
Font::~Font() {
    for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
    if (font_) TTF_CloseFont(font_);
}

// A missing character is stored as a copy of '?', so the fallback is worked out once. The test
// against '?' stops the recursion when the font lacks that too. Failed glyphs are cached as well
// and not tried again. References stay valid for the font's life, as the map never erases and
// rehashing does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t ch) {
    if (auto it = glyphs_.find(ch); it != glyphs_.end()) return it->second;
    Glyph glyph;
    if (ch != U'?' && !TTF_GlyphIsProvided32(font_, ch))
        glyph = GetGlyph(U'?');
    else
        glyph = RenderGlyph(ch);
    return glyphs_.emplace(ch, glyph).first->second;
}

int Font::Kerning(char32_t previous, char32_t ch) const {
    // Zero stands for no previous character, as at the start of a line.
    if (!previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, ch);
}

// Every failure after the metrics still returns the advance with drawable false, so text keeps its
// spacing even when a glyph cannot be shown.
Font::Glyph Font::RenderGlyph(char32_t ch) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = advance;
    if (!renderer_) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // A fixed format lets the scan below read each pixel as 32 bits with alpha in the top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return glyph;

    // The surface is a whole line tall with the pen at its left edge (or further left for a
    // glyph that overhangs it); keep only the inked box.
    SDL_LockSurface(argb);
    // The box starts inside out, so a glyph without ink, such as a space, leaves right below left
    // and takes no atlas room.
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        int width = right - left + 1, height = bottom - top + 1;
        int page = 0;
        SDL_Rect rect;
        if (Place(width, height, page, rect)) {
            const Uint8* start =
                static_cast<const Uint8*>(argb->pixels) + top * argb->pitch + left * 4;
            // Passing the full surface's pitch makes SDL step over the pixels outside the box on
            // each row.
            SDL_UpdateTexture(pages_[page], &rect, start, argb->pitch);
            glyph.drawable = true;
            glyph.page = page;
            glyph.source = rect;
            // With minX -2 the surface begins two pixels left of the pen, so ink at column 0 gets
            // offset -2. With a positive minX the gap is already counted in `left`.
            glyph.offsetX = left + std::min(0, minX);
            glyph.offsetY = top;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

// Fills shelves from left to right, each as tall as its tallest glyph. On a 128-pixel page a 10x14
// glyph takes 12x16 with padding, so ten fit on a shelf and the eleventh opens the next. `page`
// and `rect` are set only on success.
bool Font::Place(int width, int height, int& page, SDL_Rect& rect) {
    int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > pageSize_ || h > pageSize_) return false;
    if (!pages_.empty() && shelfX_ + w > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Only the newest page is ever filled; space left on earlier ones stays unused.
    if (pages_.empty() || shelfY_ + h > pageSize_) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
        if (!texture) return false;
        // White with no alpha, so filtered edges fade to transparent white, not to black.
        std::vector<Uint32> clear(static_cast<std::size_t>(pageSize_) * pageSize_, 0x00FFFFFFu);
        SDL_UpdateTexture(texture, nullptr, clear.data(), pageSize_ * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        pages_.push_back(texture);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    rect = {shelfX_ + kPadding, shelfY_ + kPadding, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}
