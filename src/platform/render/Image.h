#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One pixel, 8 bits a channel, in memory order R, G, B, A (SDL_PIXELFORMAT_RGBA32).
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba8&) const = default;
};

// An RGBA8 pixel buffer, rows top to bottom, with STRAIGHT (not premultiplied) alpha: that is
// what PNG files hold and what SDL's plain alpha blending expects, so an Image goes to a file
// or a texture without conversion. Code that composites should do it in premultiplied floats
// and convert once at the end (see VectorSprite).
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    // (0, 0) is the top-left pixel. Unchecked apart from a debug assertion.
    Rgba8& At(int x, int y);
    const Rgba8& At(int x, int y) const;

    void Fill(Rgba8 colour);

    // Bytes in memory order, `pitch()` bytes a row, rows packed.
    uint8_t* data();
    const uint8_t* data() const;
    int pitch() const { return width_ * 4; }

    // Writes the image as a PNG. On failure logs an error naming the file and returns false.
    bool SavePng(const std::string& path) const;
    // Reads any image SDL_image can decode into RGBA8. On failure logs an error naming the
    // file and returns nothing.
    static std::optional<Image> LoadPng(const std::string& path);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};
