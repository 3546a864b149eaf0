/*
 * Draws every sprite file of one folder into a grid of labelled, checkered cells and saves the
 * sheet as a PNG. main lists and sorts the files, sizes the sheet from their number, then fills it
 * cell by cell: background, sprite, label. Sprites and labels both reach the sheet through Blit,
 * which blends them over what is already there, so the checkerboard has to be painted first.
 */
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/VectorSprite.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr Rgba8 kPage{0xEE, 0xF1, 0xF5, 0xFF};
// A checkerboard behind each sprite: white (tintable) artwork and dark artwork both read on
// it, and so does transparency.
constexpr Rgba8 kCheckLight{0xC9, 0xD3, 0xDF, 0xFF};
constexpr Rgba8 kCheckDark{0xB5, 0xC1, 0xD0, 0xFF};
constexpr int kCheckSize = 8;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 20;

// Source-over blending with straight alpha; adding 127 rounds to nearest. A source of 200 at alpha
// 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. The result is always opaque.
void BlendOver(Rgba8& dst, Rgba8 src) {
    int a = src.a;
    auto mix = [a](int s, int d) {
        return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255);
    };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

// Pixels that fall outside the sheet are skipped, so `left` and `top` may be negative. `maxWidth`
// cuts off the right side of the image; the default is in effect no limit.
void Blit(Image& sheet, const Image& image, int left, int top, int maxWidth = 1 << 30) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < std::min(image.width(), maxWidth); ++x) {
            int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= sheet.width() || sy >= sheet.height()) continue;
            BlendOver(sheet.At(sx, sy), image.At(x, y));
        }
}

// Does nothing without a font, so callers need not check for one. Text wider than `maxWidth` is
// cut off rather than running into the next cell.
void DrawLabel(Image& sheet, TTF_Font* font, const std::string& text, int left, int top,
               int maxWidth) {
    if (!font) return;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0x2E, 0x34, 0x40, 0xFF});
    if (!rendered) return;
    // RGBA32 fixes the byte order as r, g, b, a on any machine, which the copy below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    Image label(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by `pitch`, since SDL may pad them beyond w * 4 bytes.
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            label.At(x, y) = {p[0], p[1], p[2], p[3]};
        }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    Blit(sheet, label, left, top, maxWidth);
}

// Integer division repeats each source pixel as a factor x factor block, so edges stay hard: at
// factor 3, columns 0 to 2 all read column 0.
Image Magnify(const Image& image, int factor) {
    Image large(image.width() * factor, image.height() * factor);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) large.At(x, y) = image.At(x / factor, y / factor);
    return large;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rasterises every sprite in a folder onto one PNG sheet."};
    std::string folder;
    std::string output = "spritesheet.png";
    int cell = 160;
    int columns = 6;
    int zoom = 1;
    bool native = false;
    // Where the Debian package fonts-dejavu-core puts the font; without it there are no labels.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    app.add_option("folder", folder, "folder of sprite .json files")->required();
    app.add_option("-o,--output", output, "PNG file to write");
    app.add_option("--cell", cell, "cell size in pixels")->check(CLI::Range(32, 1024));
    app.add_option("--columns", columns, "cells per row")->check(CLI::Range(1, 64));
    app.add_flag("--native", native,
                 "draw at each sprite's own resolution instead of fitting the cell");
    app.add_option("--font", fontPath, "TrueType font for the labels");
    app.add_option("--zoom", zoom, "magnify the finished sheet, pixel by pixel, to inspect edges")
        ->check(CLI::Range(1, 16));
    CLI11_PARSE(app, argc, argv);

    std::vector<fs::path> files;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped;
    // `error` is looked at afterwards.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (error) {
        Log::Error(folder + ": cannot list the folder: " + error.message());
        return 1;
    }
    // Directory order is unspecified; sorting puts the sprites in the same cells on each run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        Log::Error(folder + ": no sprite files (*.json)");
        return 1;
    }

    TTF_Font* font = nullptr;
    // Labels are optional: when either step fails, `font` stays null and the sheet is drawn
    // without them.
    if (TTF_Init() == 0) {
        font = TTF_OpenFont(fontPath.c_str(), 12);
        if (!font) Log::Warning(fontPath + ": cannot open the font; the sheet has no labels");
    }

    // Rounds up: 13 files in 6 columns give (13 + 5) / 6 = 3 rows.
    int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    // Each pitch includes the gap after the cell, and the sheet adds one leading margin. With the
    // defaults that is 172 x 192 per cell and a width of 12 + 6 * 172 = 1044.
    int pitchX = cell + kMargin;
    int pitchY = cell + kLabelHeight + kMargin;
    Image sheet(kMargin + columns * pitchX, kMargin + rows * pitchY, kPage);
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        int left = kMargin + static_cast<int>(i % columns) * pitchX;
        int top = kMargin + static_cast<int>(i / columns) * pitchY;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.At(left + x, top + y) =
                    ((x / kCheckSize + y / kCheckSize) % 2) ? kCheckDark : kCheckLight;

        std::string name = files[i].stem().string();
        std::optional<VectorSprite> sprite = VectorSprite::Load(files[i].string());
        if (!sprite) {
            // A broken sprite keeps its empty cell and gets a label, so one bad file does not stop
            // the sheet; the count decides the exit code.
            ++failures;
            DrawLabel(sheet, font, name + " (broken)", left, top + cell + 2, cell);
            continue;
        }
        Image image = sprite->image();
        glm::vec2 size = sprite->size();
        float largest = std::max(size.x, size.y);
        // Even with --native, an image larger than the cell is drawn again to fit. The scale
        // leaves one check square free on each side: a 160 cell has 144 pixels for the longer
        // side, so a size of 48 gives a scale of 3.
        if (!native || std::max(image.width(), image.height()) > cell)
            image = sprite->Rasterise((cell - 2 * kCheckSize) / largest);
        Blit(sheet, image, left + (cell - image.width()) / 2, top + (cell - image.height()) / 2);
        // The label gives the sprite's own resolution, not that of the copy fitted to the cell.
        const Image& own = sprite->image();
        DrawLabel(sheet, font,
                  name + "  " + std::to_string(own.width()) + "x" + std::to_string(own.height()),
                  left, top + cell + 2, cell);
    }
    // The font must be closed while SDL_ttf is still running.
    if (font) TTF_CloseFont(font);
    TTF_Quit();

    if (zoom > 1) sheet = Magnify(sheet, zoom);
    if (!sheet.SavePng(output)) return 1;
    Log::Info("wrote " + output + " (" + std::to_string(files.size()) + " sprites)");
    // Broken sprites make the exit code 1 even though the sheet was saved.
    return failures == 0 ? 0 : 1;
}
