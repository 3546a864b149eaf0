/*
 * Holds a colour as four floats, builds it from packed hex or data-file text, blends it and hands
 * it to glm. FromHexText only turns digits into a number; FromHex splits that into channels. The
 * constructors store channels as given, without clamping.
 */
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

// A colour with straight alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0xRRGGBB or 0xRRGGBBAA (with `hasAlpha`).
    static constexpr Color FromHex(unsigned hex, bool hasAlpha = false) {
        // Appends an opaque alpha so both forms share one layout: 0xFF8000 becomes 0xFF8000FF,
        // read as 1, 128/255 (about 0.5), 0 and 1.
        if (!hasAlpha) hex = (hex << 8) | 0xFF;
        return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f,
                ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (either case); nothing for any other text. Every data file
    // writes colours this way.
    static constexpr std::optional<Color> FromHexText(std::string_view text) {
        // The length is tested first, so text[0] is never read from empty text; it also limits the
        // number to eight digits, which fit 32 bits.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        unsigned hex = 0;
        for (char c : text.substr(1)) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return std::nullopt;
            // Each digit shifts the earlier ones up by four bits: "80" gives 8, then 8 * 16 + 0 =
            // 128.
            hex = hex * 16 + static_cast<unsigned>(digit);
        }
        return FromHex(hex, text.size() == 9);
    }
    static Color Lerp(const Color& a, const Color& b, float t) {
        // A t outside 0..1 yields the nearer end colour instead of overshooting.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};
