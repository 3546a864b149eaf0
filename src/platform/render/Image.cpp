/*
 * Holds pixels in memory as tightly packed RGBA rows, top row first, and moves them to and from
 * PNG files through SDL surfaces. Failures to load or save are logged and returned, not thrown.
 */
#include "platform/render/Image.h"

#include "platform/log/Log.h"
#include "platform/resources/DataFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>

static_assert(sizeof(Rgba8) == 4, "Image hands its pixels to SDL as packed RGBA32");

// Negative sides count as 0, and if either side is 0 both become 0: a 5x0 image is stored as 0x0,
// so an empty image has one form.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

// Coordinates must lie inside the image; the assert checks this only in builds that keep asserts.
// The cast makes the index arithmetic size_t, so a large image does not overflow int.
Rgba8& Image::At(int x, int y) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

const Rgba8& Image::At(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::Fill(Rgba8 colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

// The pointer lasts only as long as the pixel vector does.
uint8_t* Image::data() {
    return reinterpret_cast<uint8_t*>(pixels_.data());
}

const uint8_t* Image::data() const {
    return reinterpret_cast<const uint8_t*>(pixels_.data());
}

// The surface borrows this image's pixels without copying, so freeing it leaves them alone.
bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("cannot save image '" + path + "': the image is empty");
        return false;
    }
    // SDL only reads through the pointer when saving, so casting away const is safe.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(data()), width_, height_, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot save image '" + path + "': " + SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("cannot save image '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    std::string error;
    if (!DataFile::Check(path, path, &error)) {
        Log::Error("cannot load image: " + error);
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("cannot load image '" + path + "': " + IMG_GetError());
        return std::nullopt;
    }
    // Whatever layout the file had, conversion gives the byte order of Rgba8.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("cannot load image '" + path + "': " + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    if (!image.empty()) {
        SDL_LockSurface(rgba);
        const auto* source = static_cast<const uint8_t*>(rgba->pixels);
        // Copied row by row because the surface's pitch may be larger than the image's, which has
        // no padding between rows.
        for (int y = 0; y < image.height_; ++y)
            std::memcpy(image.data() + static_cast<size_t>(y) * image.pitch(),
                        source + static_cast<size_t>(y) * rgba->pitch, image.pitch());
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}
