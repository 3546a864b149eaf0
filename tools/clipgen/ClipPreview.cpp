/*
 * Renders animation clips into one image, a row per clip and a column per sampled time. DrawSheet
 * works out each column's time, Sample evaluates the clip's curves into a pose, and DrawFigure
 * solves that pose into joint positions and strokes them. Lines, rings and dots all go through
 * Paint, which turns a distance function into soft-edged coverage, and Blend mixes the colour into
 * the sheet. Later drawing covers earlier drawing, so the order of calls decides what appears in
 * front.
 */
#include "ClipPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "PoseFigure.h"

namespace {

constexpr int kCellWidth = 150;
constexpr int kCellHeight = 190;
constexpr int kTimeHeight = 14;
constexpr int kNameWidth = 270;
constexpr float kPixelsPerMetre = 60;
// At 60 pixels per metre this leaves 2.75 m of room above the ground line and 25 pixels below it
// within the 190-pixel cell.
constexpr float kGroundFromTop = 165;  // where world y = 0 sits in a cell

constexpr Rgba8 kPage{0xF4, 0xF1, 0xEA, 0xFF};
constexpr Rgba8 kCellShade{0xE8, 0xE4, 0xDA, 0xFF};
constexpr Rgba8 kGround{0xB8, 0xB0, 0xA0, 0xFF};
constexpr Rgba8 kBody{0x22, 0x22, 0x2A, 0xFF};
constexpr Rgba8 kRight{0x1F, 0x5F, 0xC8, 0xFF};  // the right limbs, drawn in front
constexpr Rgba8 kLeft{0xE0, 0x7A, 0x1E, 0xFF};
constexpr Rgba8 kText{0x2E, 0x34, 0x40, 0xFF};

// Lays src over dst, treating dst as opaque, and the result is opaque too. Coverage is clamped
// here, so callers may pass values outside 0 to 1. A channel going from 200 towards 0 at a quarter
// coverage becomes 150.
void Blend(Rgba8& dst, Rgba8 src, float coverage) {
    const float a = std::clamp(coverage, 0.0f, 1.0f) * (src.a / 255.0f);
    auto mix = [a](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround(s * a + d * (1 - a)));
    };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

// Anti-aliased by the distance of each pixel centre from the shape's outline.
template <class Distance>
void Paint(Image& image, glm::vec2 lo, glm::vec2 hi, Rgba8 colour, Distance distance) {
    // The box grows by a pixel on each side for the soft edge and is then cut to the image, so
    // At() gets valid coordinates even for shapes partly or wholly outside; in the latter case the
    // loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The distance is negative inside the shape. A pixel centre exactly on the outline
            // gets half coverage, one half a pixel inside gets full coverage, and one half a pixel
            // outside gets none.
            const float d = distance(glm::vec2(x + 0.5f, y + 0.5f));
            if (d < 0.5f) Blend(image.At(x, y), colour, 0.5f - d);
        }
}

void Line(Image& image, glm::vec2 a, glm::vec2 b, float width, Rgba8 colour) {
    const float r = width / 2;
    Paint(image, glm::min(a, b) - r, glm::max(a, b) + r, colour, [&](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // t is the nearest point along the segment, held to its ends, which gives round caps. For
        // a line from (0,0) to (10,0), the point (12,0) has t = 1.2, held to 1, so it lies 2 from
        // the end. A zero-length line keeps t at 0 and becomes a dot instead of dividing by zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + t * ab)) - r;
    });
}

void Ring(Image& image, glm::vec2 centre, float radius, float width, Rgba8 colour) {
    const float outer = radius + width / 2;
    // The distance is measured from the middle of the stroke, so half the width falls on either
    // side of the radius and the inside stays unpainted.
    Paint(image, centre - outer, centre + outer, colour,
          [&](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - width / 2; });
}

void Dot(Image& image, glm::vec2 centre, float radius, Rgba8 colour) {
    Paint(image, centre - radius, centre + radius, colour,
          [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void DrawFigure(Image& image, const Pose& pose, int left, int top) {
    const PoseFigure f = PoseFigure::Solve(pose);
    // Maps world metres to sheet pixels, with x = 0 in the middle of the cell and y flipped
    // because image rows count downwards. In the cell at left 270, top 0, the point (0, 1) lands
    // on pixel (345, 105).
    auto px = [&](glm::vec2 w) {
        return glm::vec2(left + kCellWidth / 2.0f + w.x * kPixelsPerMetre,
                         top + kGroundFromTop - w.y * kPixelsPerMetre);
    };
    constexpr float kWidth = 3.2f;
    auto bone = [&](glm::vec2 a, glm::vec2 b, Rgba8 c) { Line(image, px(a), px(b), kWidth, c); };
    // The left side first: it is the far side when the figure faces right.
    bone(f.shoulder, f.lElbow, kLeft);
    bone(f.lElbow, f.lHand, kLeft);
    bone(f.hip, f.lKnee, kLeft);
    bone(f.lKnee, f.lAnkle, kLeft);
    bone(f.lAnkle, f.lToe, kLeft);
    bone(f.hip, f.spine1, kBody);
    bone(f.spine1, f.spine2, kBody);
    bone(f.spine2, f.neck, kBody);
    const float headRadius = PoseFigure::headRadius * kPixelsPerMetre;
    const glm::vec2 centre = px(f.headCentre);
    const glm::vec2 toNeck = px(f.neck) - centre;
    const float gap = glm::length(toNeck);
    // The neck line stops on the head's ring so that it does not cross the open face. The test
    // also keeps the division away from a zero gap when neck and head centre coincide.
    if (gap > headRadius)
        Line(image, px(f.neck), centre + toNeck * (headRadius / gap), kWidth, kBody);
    Ring(image, centre, headRadius, kWidth, kBody);
    // The nose shows which way the head faces.
    const glm::vec2 ahead = PoseFigure::Turn(f.headAngle, {1, 0});
    // Turn works with y upwards, so y is negated before use in pixels.
    const glm::vec2 facing(ahead.x, -ahead.y);
    Dot(image, centre + facing * (headRadius * 0.6f), 2.2f, kBody);
    bone(f.hip, f.rKnee, kRight);
    bone(f.rKnee, f.rAnkle, kRight);
    bone(f.rAnkle, f.rToe, kRight);
    bone(f.shoulder, f.rElbow, kRight);
    bone(f.rElbow, f.rHand, kRight);
    Dot(image, px(f.rHand), 3, kRight);
    Dot(image, px(f.lHand), 3, kLeft);
}

void DrawText(Image& image, TTF_Font* font, const std::string& text, int left, int top) {
    if (!font || text.empty()) return;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{kText.r, kText.g, kText.b, 0xFF});
    if (!rendered) return;
    // Converting to RGBA32 fixes the byte order as R, G, B, A on any machine, which the direct
    // reads below depend on. The rendered surface can be freed at once, since the conversion made
    // a new one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= image.width() || sy >= image.height()) continue;
            // Rows are stepped by pitch, as they may be padded beyond w * 4 bytes. The glyph's
            // alpha is passed as coverage and the colour as opaque, so the alpha is applied once.
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            Blend(image.At(sx, sy), {p[0], p[1], p[2], 0xFF}, p[3] / 255.0f);
        }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

Pose ClipPreview::Sample(const AnimationClip& clip, float time) {
    Pose pose;
    for (const AnimationClip::Curve& c : clip.curves()) {
        const float value = c.curve.Evaluate(time);
        // Rotation curves are matched to limbs by path. A curve with an unknown path or property
        // is ignored, and if two curves drive the same value the later one wins.
        if (c.property == "rotation.z") {
            for (int limb = 0; limb < Pose::kLimbCount; ++limb)
                if (Pose::Path(limb) == c.path) pose.angles[limb] = value;
        } else if (c.path == "spine0" && c.property == "position.x") {
            pose.hipX = value;
        } else if (c.path == "spine0" && c.property == "position.y") {
            pose.hipY = value;
        }
    }
    return pose;
}

Image ClipPreview::DrawSheet(const std::vector<std::shared_ptr<AnimationClip>>& clips,
                             TTF_Font* font) {
    // A row is 190 + 14 = 204 pixels high and the sheet 270 + 8 * 150 = 1470 wide. The clip
    // pointers are dereferenced unchecked, so none may be null.
    const int rowHeight = kCellHeight + kTimeHeight;
    Image sheet(kNameWidth + kColumns * kCellWidth, static_cast<int>(clips.size()) * rowHeight,
                kPage);
    for (std::size_t row = 0; row < clips.size(); ++row) {
        const AnimationClip& clip = *clips[row];
        const int top = static_cast<int>(row) * rowHeight;
        DrawText(sheet, font, clip.name(), 6, top + kCellHeight / 2 - 14);
        char info[64];
        std::snprintf(info, sizeof info, "%.2f s%s", clip.length(), clip.loop() ? ", loop" : "");
        DrawText(sheet, font, info, 6, top + kCellHeight / 2 + 2);
        for (int column = 0; column < kColumns; ++column) {
            // A loop's last column would repeat its first; a clip that ends shows its end.
            const float share = clip.loop() ? column / static_cast<float>(kColumns)
                                            : column / static_cast<float>(kColumns - 1);
            // For a 2 s clip the last column shows 1.75 s if it loops (7/8) and 2 s if it does not
            // (7/7).
            const float time = share * clip.length();
            const int left = kNameWidth + column * kCellWidth;
            // Odd columns are shaded to tell the cells apart. This overwrites pixels outright, so
            // it has to come before the cell's ground line, figure and label.
            if (column % 2 == 1)
                for (int y = top; y < top + rowHeight; ++y)
                    for (int x = left; x < left + kCellWidth; ++x) sheet.At(x, y) = kCellShade;
            Line(sheet, {left + 8.0f, top + kGroundFromTop},
                 {left + kCellWidth - 8.0f, top + kGroundFromTop}, 1, kGround);
            DrawFigure(sheet, Sample(clip, time), left, top);
            char label[32];
            std::snprintf(label, sizeof label, "%.2f", time);
            DrawText(sheet, font, label, left + kCellWidth / 2 - 12, top + kCellHeight - 4);
        }
    }
    return sheet;
}
