/*
 * Collects win fractions by mode and level and draws them as a line chart in a PNG. Add fills the
 * nested map and Save only reads it, so points may still be added after a save. The map's sorting
 * does real work: modes come in name order, which fixes their colours and legend rows, and levels
 * come in ascending order, so each line runs from left to right. If a font cannot be opened, the
 * chart is drawn without the text that uses it.
 */
#include "CurvePlot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontCache.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;
// These margins leave a plot area of 840 by 410 pixels.
constexpr int kLeft = 90, kRight = 30, kTop = 60, kBottom = 70;

struct Colour {
    Uint8 r, g, b;
};
// The palette's UI accents: parkour orange, killer blue.
constexpr Colour kModeColours[] = {{0xFF, 0x8C, 0x42}, {0x4C, 0x8B, 0xF5}};
constexpr Colour kInk{0x1F, 0x24, 0x30}, kGrid{0xDC, 0xE3, 0xEC}, kSky{0xEE, 0xF1, 0xF5};

void Box(SDL_Surface* s, int x, int y, int w, int h, Colour c) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// Stamps a square at each step along the longer axis, so the line has no gaps. From (0, 0) to (10,
// 4) there are 10 steps, and step 5 lands on (5, 2). The minimum of 1 avoids dividing by zero when
// both ends are the same point.
void Line(SDL_Surface* s, int x0, int y0, int x1, int y1, int thickness, Colour c) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        Box(s, x - thickness / 2, y - thickness / 2, thickness, thickness, c);
    }
}

// y is the vertical middle of the text; x is its left edge, or its middle when centred.
void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, int x, int y, Colour c,
          bool centred = false) {
    if (!font) return;
    SDL_Surface* ink = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!ink) return;
    SDL_Rect to{centred ? x - ink->w / 2 : x, y - ink->h / 2, ink->w, ink->h};
    SDL_BlitSurface(ink, nullptr, s, &to);
    SDL_FreeSurface(ink);
}

}  // namespace

// A second value for the same mode and level replaces the first.
void CurvePlot::Add(const std::string& mode, int level, double fraction) {
    modes_[mode][level] = fraction;
}

// `error` is written only on failure and must not be null.
bool CurvePlot::Save(const std::string& file, std::string* error) const {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        *error = SDL_GetError();
        return false;
    }
    const bool fonts = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = fonts ? TTF_OpenFont(FontCache::kRegularFile, 16) : nullptr;
    TTF_Font* title = fonts ? TTF_OpenFont(FontCache::kBoldFile, 22) : nullptr;
    Box(s, 0, 0, kWidth, kHeight, kSky);

    // Starting at 1 keeps px from dividing by zero when there are no points or only level 0.
    int lastLevel = 1;
    for (const auto& [mode, levels] : modes_)
        if (!levels.empty()) lastLevel = std::max(lastLevel, levels.rbegin()->first);
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Multiplies before dividing, so integer division loses less than a pixel: with 20 levels,
    // level 5 is at 90 + 840 * 5 / 20 = 300.
    auto px = [&](int level) { return kLeft + plotW * level / lastLevel; };
    // Pixel rows grow downwards, so the fraction is turned over: 1.0 lies at 60, 0.0 at 470, and
    // 0.25 at 60 + 308 = 368.
    auto py = [&](double fraction) {
        return kTop + static_cast<int>(std::lround(plotH * (1.0 - std::clamp(fraction, 0.0, 1.0))));
    };
    for (int tenth = 0; tenth <= 10; tenth += 2) {
        Line(s, kLeft, py(tenth / 10.0), kLeft + plotW, py(tenth / 10.0), 1, kGrid);
        Text(s, font, std::to_string(tenth * 10) + " %", kLeft - 45, py(tenth / 10.0), kInk, true);
    }
    for (int level = 0; level <= lastLevel; ++level) {
        Line(s, px(level), kTop + plotH, px(level), kTop + plotH + 5, 1, kInk);
        if (lastLevel <= 30 || level % 2 == 0)
            Text(s, font, std::to_string(level), px(level), kTop + plotH + 18, kInk, true);
    }
    Line(s, kLeft, kTop, kLeft, kTop + plotH, 2, kInk);
    Line(s, kLeft, kTop + plotH, kLeft + plotW, kTop + plotH, 2, kInk);
    Text(s, title, "Win fraction of sampled plans per level", kWidth / 2, 28, kInk, true);
    Text(s, font, "level number", kLeft + plotW / 2, kHeight - 22, kInk, true);

    int index = 0;
    for (const auto& [mode, levels] : modes_) {
        // With more than two modes the colours repeat, and only the legend rows still differ.
        const Colour colour = kModeColours[index % 2];
        const std::pair<const int, double>* previous = nullptr;
        for (const auto& point : levels) {
            if (previous)
                Line(s, px(previous->first), py(previous->second), px(point.first),
                     py(point.second), 3, colour);
            previous = &point;
        }
        // Markers come after the lines so that they lie on top; a mode with a single level has no
        // line and shows only its marker.
        for (const auto& [level, fraction] : levels)
            Box(s, px(level) - 4, py(fraction) - 4, 9, 9, colour);
        const int legendX = kLeft + plotW - 160, legendY = kTop + 14 + 24 * index;
        Box(s, legendX, legendY - 2, 24, 5, colour);
        Text(s, font, mode, legendX + 32, legendY, kInk);
        ++index;
    }
    if (font) TTF_CloseFont(font);
    if (title) TTF_CloseFont(title);
    const bool saved = IMG_SavePNG(s, file.c_str()) == 0;
    if (!saved) *error = std::string("cannot write ") + file + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return saved;
}
