/*
 * Reads sprites described as JSON shapes, checks them and paints them into straight-alpha images.
 * Parse fills a SpriteFile, validates it and moves the result into the sprite; the checks also
 * compute the corner points of stars, which drawing depends on. Rasterise paints the shapes in
 * file order on a premultiplied float canvas, where a signed distance per pixel decides coverage,
 * and then converts to bytes. Shape coordinates have y pointing up and their origin at the pivot,
 * while image rows run downwards.
 */
#include "platform/render/VectorSprite.h"

#include "platform/log/Log.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/FieldCodec.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>

using json = nlohmann::json;

namespace {

// A texture this large is almost certainly a mistake in size or pixelsPerUnit.
constexpr int kMaxTextureSide = 4096;
// Bounds the work as well as the size: a star has two points per tip, and the distance test walks
// all of them for each pixel.
constexpr int kMaxStarTips = 1000;

// A stream prints 0.1f as 0.1 in messages, where std::to_string would give 0.100000.
std::string FormatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Sizes read as "Infinity" too (the field codec allows it for unlimited forces); a sprite
// has no use for that.
void RequireFinite(float value, LoadContext& ctx) {
    if (!std::isfinite(value)) ctx.Fail("must be finite, is " + FormatNumber(value));
}

void RequirePositive(float value, LoadContext& ctx) {
    RequireFinite(value, ctx);
    if (!(value > 0)) ctx.Fail("must be greater than 0, is " + FormatNumber(value));
}

void RequireNotNegative(float value, LoadContext& ctx) {
    RequireFinite(value, ctx);
    if (value < 0) ctx.Fail("must not be negative, is " + FormatNumber(value));
}

// Outer and inner points alternate counter-clockwise, with the first tip straight up when the
// rotation is 0. A count of 5 gives ten points 36 degrees apart: a tip at 90, an inner corner at
// 126, a tip at 162 and so on.
std::vector<glm::vec2> StarPoints(glm::vec2 center, int count, float outer, float inner,
                                  float rotationDegrees) {
    std::vector<glm::vec2> points;
    for (int k = 0; k < count * 2; ++k) {
        float angle = glm::radians(90.0f + rotationDegrees + 180.0f * k / count);
        float radius = k % 2 == 0 ? outer : inner;
        points.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

}  // namespace

STICKFALL_ENUM_NAMES(VectorSprite::ShapeType, "circle", "ring", "capsule", "roundedBox", "polygon",
                     "star", "line");
STICKFALL_ENUM_NAMES(VectorSprite::LineCap, "round", "butt");

// Sprites keep 8-bit colours, written as every data file writes them.
template <>
struct FieldCodec<Rgba8> : PlainCopy<Rgba8> {
    static void Read(const json& j, Rgba8& v, LoadContext& ctx) {
        Color colour;
        FieldCodec<Color>::Read(j, colour, ctx);
        // Rounding instead of truncating lets a byte that was divided by 255 in Write return to
        // the same value; 0.5 becomes 128.
        auto byte = [](float f) { return static_cast<uint8_t>(std::lround(f * 255)); };
        v = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    }
    static json Write(const Rgba8& v) {
        return FieldCodec<Color>::Write({v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, v.a / 255.0f});
    }
};

// A stop is [position, colour].
template <>
struct FieldCodec<VectorSprite::GradientStop> : PlainCopy<VectorSprite::GradientStop> {
    static void Read(const json& j, VectorSprite::GradientStop& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) ctx.Fail("expected [position, colour]");
        {
            // The inner block closes the entry for index 0 before index 1 is entered, so a bad
            // colour is reported under its own index.
            auto position = ctx.EnterIndex(0);
            FieldCodec<float>::Read(j[0], v.position, ctx);
            if (v.position < 0 || v.position > 1)
                ctx.Fail("must be between 0 and 1, is " + FormatNumber(v.position));
        }
        auto colour = ctx.EnterIndex(1);
        FieldCodec<Rgba8>::Read(j[1], v.colour, ctx);
    }
    static json Write(const VectorSprite::GradientStop& v) {
        return {v.position, FieldCodec<Rgba8>::Write(v.colour)};
    }
};

template <class V>
void VectorSprite::Shape::Fields(V& v) {
    constexpr Field required = Field::required;
    // The type has to be visited first, because the switch runs on the value just read. Fields
    // that don't belong to the type are not visited at all.
    v("type", type, required);
    switch (type) {
        case ShapeType::circle:
            v("center", center);
            v("radius", radius, required);
            break;
        case ShapeType::ring:
            v("center", center);
            v("radius", radius, required);
            v("innerRadius", innerRadius, required);
            break;
        case ShapeType::capsule:
            v("from", from, required);
            v("to", to, required);
            v("radius", radius, required);
            break;
        case ShapeType::rounded_box:
            v("center", center);
            v("size", size, required);
            v("cornerRadius", cornerRadius);
            v("rotation", rotation);
            break;
        case ShapeType::polygon:
            v("points", points, required);
            break;
        case ShapeType::star:
            v("center", center);
            v("count", count, required);
            v("radius", radius, required);
            v("innerRadius", innerRadius, required);
            v("rotation", rotation);
            break;
        case ShapeType::line:
            v("points", points, required);
            v("width", width, required);
            v("cap", cap);
            break;
    }
    v("fill", fill);
    v("gradient", gradient);
    v("outline", outline);
    v("outlineWidth", outlineWidth);
    v("feather", feather);
    v("cut", cut);
    v("comment", comment);
}

namespace {

// A sprite file's top level, before the checks that tie its fields together.
struct SpriteFile {
    glm::vec2 size{1, 1};
    float pixelsPerUnit = 128;
    // A fraction of the size, measured from the bottom left: {0, 0} puts the origin in that
    // corner, {0.5, 0.5} in the centre.
    glm::vec2 pivot{0.5f, 0.5f};
    // Entries 0 and 2 count against the width, 1 and 3 against the height.
    std::optional<std::array<float, 4>> border;
    std::string comment;
    std::vector<VectorSprite::Shape> shapes;

    template <class V>
    void Fields(V& v) {
        v("size", size, Field::required);
        v("pixelsPerUnit", pixelsPerUnit);
        v("pivot", pivot);
        v("border", border);
        v("comment", comment);
        v("shapes", shapes, Field::required);
    }
};

void CheckPoints(const std::vector<glm::vec2>& points, std::size_t minimum, LoadContext& ctx) {
    auto field = ctx.Enter("points");
    if (points.size() < minimum)
        ctx.Fail("needs at least " + std::to_string(minimum) + " points, has " +
                 std::to_string(points.size()));
}

// Establishes what ShapeDistance and ShapeBounds take for granted, such as positive radii and
// enough points. The shape is not const because the star case stores its computed points in it.
void CheckGeometry(VectorSprite::Shape& shape, LoadContext& ctx) {
    using ShapeType = VectorSprite::ShapeType;
    auto positive = [&](const char* key, float value) {
        auto field = ctx.Enter(key);
        RequirePositive(value, ctx);
    };
    {
        auto field = ctx.Enter("rotation");
        RequireFinite(shape.rotation, ctx);
    }
    switch (shape.type) {
        case ShapeType::circle:
        case ShapeType::capsule:
            positive("radius", shape.radius);
            break;
        case ShapeType::ring: {
            positive("radius", shape.radius);
            auto field = ctx.Enter("innerRadius");
            if (shape.innerRadius < 0 || shape.innerRadius >= shape.radius)
                ctx.Fail("must be at least 0 and less than radius, is " +
                         FormatNumber(shape.innerRadius));
            break;
        }
        case ShapeType::rounded_box: {
            {
                auto field = ctx.Enter("size");
                for (int i = 0; i < 2; ++i) {
                    auto side = ctx.EnterIndex(static_cast<std::size_t>(i));
                    RequirePositive(shape.size[i], ctx);
                }
            }
            // ShapeDistance shrinks the box by the corner radius before rounding it, so a larger
            // radius would leave a negative half size. A 2 by 1 box allows at most 0.5.
            float limit = std::min(shape.size.x, shape.size.y) / 2;
            auto field = ctx.Enter("cornerRadius");
            if (shape.cornerRadius < 0 || shape.cornerRadius > limit)
                ctx.Fail("must be between 0 and half the smaller side (" + FormatNumber(limit) +
                         "), is " + FormatNumber(shape.cornerRadius));
            break;
        }
        case ShapeType::polygon:
            CheckPoints(shape.points, 3, ctx);
            break;
        case ShapeType::star: {
            {
                auto field = ctx.Enter("count");
                if (shape.count < 3 || shape.count > kMaxStarTips)
                    ctx.Fail("must be a whole number of tips from 3 to " +
                             std::to_string(kMaxStarTips));
            }
            positive("radius", shape.radius);
            {
                auto field = ctx.Enter("innerRadius");
                if (shape.innerRadius <= 0 || shape.innerRadius >= shape.radius)
                    ctx.Fail("must be greater than 0 and less than radius, is " +
                             FormatNumber(shape.innerRadius));
            }
            // From here on a star is handled as a polygon. Without this step its point list would
            // not describe the star, and PolygonDistance would have nothing to measure.
            shape.points = StarPoints(shape.center, shape.count, shape.radius, shape.innerRadius,
                                      shape.rotation);
            break;
        }
        case ShapeType::line:
            CheckPoints(shape.points, 2, ctx);
            positive("width", shape.width);
            break;
    }
}

void CheckPaint(const VectorSprite::Shape& shape, LoadContext& ctx) {
    if (!shape.gradient.empty()) {
        auto field = ctx.Enter("gradient");
        if (shape.gradient.size() < 2) ctx.Fail("expected at least two stops [position, colour]");
        // Equal neighbouring positions are accepted: they make a hard edge between two colours,
        // which GradientAt handles without dividing by zero.
        for (std::size_t i = 1; i < shape.gradient.size(); ++i)
            if (shape.gradient[i].position < shape.gradient[i - 1].position) {
                auto stop = ctx.EnterIndex(i);
                auto position = ctx.EnterIndex(0);
                ctx.Fail("positions must not go down");
            }
        if (shape.fill) ctx.Fail("give either fill or gradient, not both");
    }
    {
        auto field = ctx.Enter("outlineWidth");
        // Colour and width go together: an outline needs a width above 0, and a width other than 0
        // needs an outline colour.
        if (shape.outline) RequirePositive(shape.outlineWidth, ctx);
        if (!shape.outline && shape.outlineWidth != 0) ctx.Fail("given without an outline colour");
    }
    {
        auto field = ctx.Enter("feather");
        RequireNotNegative(shape.feather, ctx);
    }
    // A shape must either cut or paint. DrawShape takes the cut branch before it looks at any
    // paint, so a mix of the two would lose the paint silently.
    bool paints = shape.fill || !shape.gradient.empty() || shape.outline;
    if (shape.cut && paints) ctx.Fail("a cut shape erases; it takes no fill, gradient or outline");
    if (!shape.cut && !paints) ctx.Fail("paints nothing (give fill, gradient, outline or cut)");
}

// Positive when b points to the left of a, with y up. PolygonDistance uses the sign to tell on
// which side of an edge a point lies.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p on the segment and clamps the result to its ends. From {0, 0} to {4, 0}, the point
// {6, 0} gives t = 24 / 16, clamped to 1, and a distance of 2. A segment of no length is measured
// as the point a.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 e = b - a;
    glm::vec2 w = p - a;
    float lengthSquared = glm::dot(e, e);
    float t = lengthSquared > 0 ? std::clamp(glm::dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(w - e * t);
}

// The first term counts outside the box, the second inside. With a half size of {2, 1}, the point
// {5, 5} gives q = {3, 4} and a distance of 5; the point {1, 0} gives q = {-1, -1} and a distance
// of -1.
float BoxDistance(glm::vec2 local, glm::vec2 halfSize) {
    glm::vec2 q = glm::abs(local) - halfSize;
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

// A butt-ended segment of the given width: a box along the segment.
float ButtSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    glm::vec2 e = b - a;
    float length = glm::length(e);
    // Has no direction to lay a box along. Infinity drops out of the caller's minimum and avoids
    // the division by zero below.
    if (length <= 0) return std::numeric_limits<float>::infinity();
    glm::vec2 along = e / length;
    glm::vec2 w = p - (a + b) * 0.5f;
    // The point as seen from the middle of the segment, with x running along it and y across it,
    // so that an axis-aligned box test will do.
    glm::vec2 local{glm::dot(w, along), Cross(along, w)};
    return BoxDistance(local, {length / 2, width / 2});
}

// Exact distance to the outline; inside by the non-zero winding rule.
float PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p) {
    // Squared distances are compared in the loop, which leaves a single square root for the end.
    float nearestSquared = std::numeric_limits<float>::infinity();
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 a = points[i];
        // The modulo joins the last point to the first, so files need not repeat the starting
        // point.
        glm::vec2 b = points[(i + 1) % points.size()];
        glm::vec2 e = b - a;
        glm::vec2 w = p - a;
        float lengthSquared = glm::dot(e, e);
        float t = lengthSquared > 0 ? std::clamp(glm::dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0;
        glm::vec2 offset = w - e * t;
        nearestSquared = std::min(nearestSquared, glm::dot(offset, offset));
        // Each edge includes its lower end and excludes its upper one. A vertex level with p is
        // therefore not counted twice when the outline passes through it. Upward edges with p on
        // their left add 1, downward edges with p on their right take 1 away; where loops overlap
        // in the same direction the sum stays non-zero and the area counts as inside.
        if (a.y <= p.y) {
            if (b.y > p.y && Cross(e, w) > 0) ++winding;
        } else {
            if (b.y <= p.y && Cross(e, w) < 0) --winding;
        }
    }
    float distance = std::sqrt(nearestSquared);
    return winding != 0 ? -distance : distance;
}

// Counter-clockwise for positive degrees with y up: {1, 0} turned by 90 becomes {0, 1}.
glm::vec2 Rotate(glm::vec2 v, float degrees) {
    float c = std::cos(glm::radians(degrees));
    float s = std::sin(glm::radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Signed distance in sprite units: negative inside.
float ShapeDistance(const VectorSprite::Shape& shape, glm::vec2 p) {
    using ShapeType = VectorSprite::ShapeType;
    switch (shape.type) {
        case ShapeType::circle:
            return glm::length(p - shape.center) - shape.radius;
        case ShapeType::ring: {
            float d = glm::length(p - shape.center);
            // The larger value wins, so a point must be within the outer circle and beyond the
            // inner one. For radii 3 and 2, a point at 2.5 gives -0.5, while one at 1 lies in the
            // hole and gives 1.
            return std::max(d - shape.radius, shape.innerRadius - d);
        }
        case ShapeType::capsule:
            return SegmentDistance(p, shape.from, shape.to) - shape.radius;
        case ShapeType::rounded_box: {
            // The point is turned back by the rotation, which leaves the box aligned with the
            // axes.
            glm::vec2 local = Rotate(p - shape.center, -shape.rotation);
            // Subtracting the radius from the distance to a smaller box rounds its corners. A 4 by
            // 2 box with radius 0.5 has the inset {1.5, 0.5}; its sharp corner {2, 1} is then
            // about 0.71 - 0.5 = 0.21 outside.
            glm::vec2 inset = shape.size * 0.5f - glm::vec2(shape.cornerRadius);
            return BoxDistance(local, inset) - shape.cornerRadius;
        }
        case ShapeType::polygon:
        case ShapeType::star:
            return PolygonDistance(shape.points, p);
        case ShapeType::line: {
            float half = shape.width / 2;
            float d = std::numeric_limits<float>::infinity();
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                glm::vec2 a = shape.points[i];
                glm::vec2 b = shape.points[i + 1];
                // Taking the minimum merges the segments into one shape, so a translucent line is
                // not painted twice where they overlap.
                d = std::min(d, shape.cap == VectorSprite::LineCap::round
                                    ? SegmentDistance(p, a, b) - half
                                    : ButtSegmentDistance(p, a, b, shape.width));
            }
            // Butt-ended boxes leave a notch on the outer side of a bend. A disc at each inner
            // point fills it; the first and last points get none, so the line's ends stay flat.
            if (shape.cap != VectorSprite::LineCap::round)
                for (size_t i = 1; i + 1 < shape.points.size(); ++i)
                    d = std::min(d, glm::length(p - shape.points[i]) - half);
            return d;
        }
    }
    return std::numeric_limits<float>::infinity();
}

// Starts inside out, with min above max, so that the first Add sets both corners.
struct Bounds {
    glm::vec2 min{std::numeric_limits<float>::infinity()};
    glm::vec2 max{-std::numeric_limits<float>::infinity()};

    void Add(glm::vec2 p, float grow = 0) {
        min = glm::min(min, p - glm::vec2(grow));
        max = glm::max(max, p + glm::vec2(grow));
    }
};

Bounds ShapeBounds(const VectorSprite::Shape& shape) {
    using ShapeType = VectorSprite::ShapeType;
    Bounds bounds;
    switch (shape.type) {
        case ShapeType::circle:
        case ShapeType::ring:
        case ShapeType::star:
            // The full circle, even where no tip reaches it. DrawShape also stretches the gradient
            // over these bounds, so tightening them would shift the colours of a star: with five
            // tips and no rotation, the lowest tips end at about 0.81 of the radius below the
            // centre.
            bounds.Add(shape.center, shape.radius);
            break;
        case ShapeType::capsule:
            bounds.Add(shape.from, shape.radius);
            bounds.Add(shape.to, shape.radius);
            break;
        case ShapeType::rounded_box: {
            // Uses the sharp corners and ignores cornerRadius, so the bounds of a turned box may
            // be somewhat larger than the shape.
            glm::vec2 half = shape.size * 0.5f;
            for (glm::vec2 corner :
                 {half, -half, glm::vec2(half.x, -half.y), glm::vec2(-half.x, half.y)})
                bounds.Add(shape.center + Rotate(corner, shape.rotation));
            break;
        }
        case ShapeType::polygon:
            for (glm::vec2 p : shape.points) bounds.Add(p);
            break;
        case ShapeType::line:
            for (glm::vec2 p : shape.points) bounds.Add(p, shape.width / 2);
            break;
    }
    return bounds;
}

// Premultiplied RGBA in 0..1.
glm::vec4 Premultiplied(Rgba8 c) {
    // Colour scaled by alpha can be added and averaged directly, and a fully transparent colour
    // contributes nothing. {255, 0, 0, 128} becomes about {0.5, 0, 0, 0.5}.
    float a = c.a / 255.0f;
    return {c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
}

glm::vec4 GradientAt(const std::vector<VectorSprite::GradientStop>& stops, float t) {
    // Positions outside the stops take the colour of the nearest end. Position 0 is the bottom of
    // the shape's bounds and 1 the top.
    if (t <= stops.front().position) return Premultiplied(stops.front().colour);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto& low = stops[i];
        const auto& high = stops[i + 1];
        // When this holds, t is at least low.position, because the earlier tests have failed. Two
        // stops at the same position therefore never reach the division: t = 0.5 skips a pair at
        // 0.5 and 0.5 and goes on from the second colour. For stops at 0.2 and 0.6, t = 0.3 gives
        // f = 0.25.
        if (t < high.position) {
            float f = (t - low.position) / (high.position - low.position);
            return Premultiplied(low.colour) * (1 - f) + Premultiplied(high.colour) * f;
        }
    }
    return Premultiplied(stops.back().colour);
}

// Area coverage of a pixel whose centre lies `distance` pixels outside the edge: a one pixel
// linear ramp is what a box filter gives for a straight edge. A feather widens the ramp
// inward and eases it so soft shapes have no visible ring.
float Coverage(float distance, float featherPixels) {
    // A pixel centred on the edge is half covered; from 0.5 pixels inside it is full, from 0.5
    // outside it is empty.
    if (featherPixels <= 0) return std::clamp(0.5f - distance, 0.0f, 1.0f);
    // With a feather of 3 the ramp is 4 pixels long, from 0.5 outside to 3.5 inside. At 1.5
    // inside, t is 0.5 and so is the eased result.
    float t = std::clamp((0.5f - distance) / (featherPixels + 1), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void DrawShape(const VectorSprite::Shape& shape, std::vector<glm::vec4>& canvas, int width,
               int height, glm::vec2 topLeft, float ppu) {
    Bounds bounds = ShapeBounds(shape);
    // Clamped in floats first: a shape far off the canvas (coordinates in the billions)
    // would not fit an int.
    auto pixel = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(limit) + 1.0f));
    };
    // Ranges are half open and padded by a pixel for the soft edge, then cut to the canvas, which
    // keeps the index below in bounds. On a canvas 128 wide, a shape far to the right gives x0 =
    // x1 = 128 and one far to the left gives 0 and 0, so neither loop runs.
    int x0 = std::max(0, pixel(std::floor((bounds.min.x - topLeft.x) * ppu), width) - 1);
    int x1 = std::min(width, pixel(std::ceil((bounds.max.x - topLeft.x) * ppu), width) + 1);
    int y0 = std::max(0, pixel(std::floor((topLeft.y - bounds.max.y) * ppu), height) - 1);
    int y1 = std::min(height, pixel(std::ceil((topLeft.y - bounds.min.y) * ppu), height) + 1);

    float featherPixels = shape.feather * ppu;
    float outlinePixels = shape.outlineWidth * ppu;
    glm::vec4 fill = shape.fill ? Premultiplied(*shape.fill) : glm::vec4(0);
    glm::vec4 outline = shape.outline ? Premultiplied(*shape.outline) : glm::vec4(0);
    // A polygon whose points all share one y has no height; the small minimum keeps the gradient
    // division finite.
    float gradientHeight = std::max(bounds.max.y - bounds.min.y, 1e-6f);

    for (int py = y0; py < y1; ++py) {
        float y = topLeft.y - (py + 0.5f) / ppu;
        // The gradient depends on y alone, so one fill colour per row is enough. The offsets are
        // the centres of the pixel's four quarters.
        if (!shape.gradient.empty()) {
            // Four samples down the pixel so that hard bands are anti-aliased too.
            fill = glm::vec4(0);
            for (float offset : {-0.375f, -0.125f, 0.125f, 0.375f}) {
                float t = (y + offset / ppu - bounds.min.y) / gradientHeight;
                fill += GradientAt(shape.gradient, t) * 0.25f;
            }
        }
        for (int px = x0; px < x1; ++px) {
            glm::vec2 p{topLeft.x + (px + 0.5f) / ppu, y};
            float distance = ShapeDistance(shape, p) * ppu;
            float coverage = Coverage(distance, featherPixels);
            if (coverage <= 0) continue;
            glm::vec4& dst = canvas[static_cast<size_t>(py) * width + px];
            if (shape.cut) {
                // Scales colour and alpha together, as premultiplied values require. Only what
                // earlier shapes painted is erased; later shapes can paint over the hole.
                dst *= 1 - coverage;
                continue;
            }
            // The outline lies within the shape's edge. Adding its width to the distance gives the
            // coverage of a shrunken shape, which gets the fill, and the rest gets the outline.
            // With an outline of 2 pixels and no feather, a pixel 3 inside is all fill and one 1
            // inside is all outline.
            float inner =
                shape.outline ? Coverage(distance + outlinePixels, featherPixels) : coverage;
            glm::vec4 src = fill * inner + outline * (coverage - inner);
            // Source-over blending for premultiplied colours. Fill and outline were summed into
            // one source first, so the background does not show through at the seam between them.
            dst = src + dst * (1 - src.a);
        }
    }
}

// Gives fully transparent pixels next to the artwork the artwork's colour, so that bilinear
// filtering of a straight-alpha texture does not pull dark fringes into the edges.
void BleedIntoTransparent(Image& image, int passes) {
    int w = image.width();
    int h = image.height();
    // Marks pixels that have a usable colour: at first those with some alpha, later also the ones
    // filled by earlier passes.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = image.At(x, y).a > 0;
    for (int pass = 0; pass < passes; ++pass) {
        // New pixels are marked as known only after the whole pass. Marking them at once would let
        // the colour run on to the right and downwards within a single pass instead of growing by
        // one pixel on each side.
        std::vector<size_t> filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                float r = 0, g = 0, b = 0, total = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const Rgba8& n = image.At(nx, ny);
                        // Opaque neighbours count most. The minimum of 1 lets pixels filled by an
                        // earlier pass, whose alpha is 0, hand their colour on.
                        float weight = std::max<float>(n.a, 1);
                        r += n.r * weight;
                        g += n.g * weight;
                        b += n.b * weight;
                        total += weight;
                    }
                }
                if (total <= 0) continue;
                // Alpha stays 0, so the pixel remains invisible and only its hidden colour
                // changes.
                image.At(x, y) = {static_cast<uint8_t>(std::lround(r / total)),
                                  static_cast<uint8_t>(std::lround(g / total)),
                                  static_cast<uint8_t>(std::lround(b / total)), 0};
                filled.push_back(static_cast<size_t>(y) * w + x);
            }
        }
        // Nothing left to reach, as in an image that is fully opaque or fully empty.
        if (filled.empty()) break;
        for (size_t i : filled) known[i] = 1;
    }
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

// The path also serves as the source name, which Parse keeps in the sprite and gives to its
// LoadContext.
std::optional<VectorSprite> VectorSprite::Load(const std::string& path) {
    std::string text, error;
    if (!DataFile::Read(path, path, text, &error, "cannot open the sprite file")) {
        Log::Error(error);
        return std::nullopt;
    }
    return Parse(text, path);
}

std::optional<VectorSprite> VectorSprite::Parse(std::string_view text,
                                                std::string_view sourceName) {
    VectorSprite sprite;
    sprite.sourceName_ = sourceName;
    LoadContext ctx{std::string(sourceName)};
    std::string error;
    bool ok = ctx.Load(
        text,
        [&](const json& root) {
            SpriteFile file;
            ReadFields(file, root, ctx);
            {
                auto field = ctx.Enter("size");
                for (int i = 0; i < 2; ++i) {
                    auto side = ctx.EnterIndex(static_cast<std::size_t>(i));
                    RequirePositive(file.size[i], ctx);
                }
            }
            {
                auto field = ctx.Enter("pixelsPerUnit");
                RequirePositive(file.pixelsPerUnit, ctx);
            }
            // Checked with the file's own scale: 40 units at 128 pixels per unit would make 5120
            // pixels and fail, while 32 units make exactly 4096 and pass.
            float largest = std::max(file.size.x, file.size.y) * file.pixelsPerUnit;
            if (largest > kMaxTextureSide) {
                auto field = ctx.Enter("size");
                ctx.Fail("at " + FormatNumber(file.pixelsPerUnit) +
                         " pixels per unit the texture would be " + FormatNumber(largest) +
                         " pixels across; at most " + std::to_string(kMaxTextureSide));
            }
            if (file.border) {
                auto field = ctx.Enter("border");
                const std::array<float, 4>& sides = *file.border;
                for (std::size_t i = 0; i < 4; ++i) {
                    auto side = ctx.EnterIndex(i);
                    RequireNotNegative(sides[i], ctx);
                }
                // Opposite borders are compared as a sum, since each may fit alone and still
                // overlap the other.
                if (sides[0] + sides[2] > file.size.x || sides[1] + sides[3] > file.size.y)
                    ctx.Fail("the borders are larger than the sprite");
                sprite.border_ = {sides[0], sides[1], sides[2], sides[3]};
            }
            auto shapes = ctx.Enter("shapes");
            if (file.shapes.empty()) ctx.Fail("expected a non-empty array of shapes");
            for (std::size_t i = 0; i < file.shapes.size(); ++i) {
                auto item = ctx.EnterIndex(i);
                // Geometry goes through first for each shape, and both checks run before the
                // shapes are moved into the sprite, so the stored list already holds the star
                // points.
                CheckGeometry(file.shapes[i], ctx);
                CheckPaint(file.shapes[i], ctx);
            }
            sprite.size_ = file.size;
            sprite.pixelsPerUnit_ = file.pixelsPerUnit;
            sprite.pivot_ = file.pivot;
            sprite.shapes_ = std::move(file.shapes);
        },
        &error);
    // The sprite may be partly filled by now, for example with its border; returning nullopt
    // discards it.
    if (!ok) {
        Log::Error(error);
        return std::nullopt;
    }
    return sprite;
}

Image VectorSprite::Rasterise(float pixelsPerUnit) const {
    // Written as a negation so that NaN also returns an empty image.
    if (!(pixelsPerUnit > 0)) return {};
    // A very small sprite or scale still gets one pixel per side instead of rounding to none.
    int width = std::max(1, static_cast<int>(std::lround(size_.x * pixelsPerUnit)));
    int height = std::max(1, static_cast<int>(std::lround(size_.y * pixelsPerUnit)));
    // The canvas corner relative to the pivot: a 2 by 1 sprite with a centred pivot starts at {-1,
    // 0.5}.
    glm::vec2 topLeft{-pivot_.x * size_.x, (1 - pivot_.y) * size_.y};

    std::vector<glm::vec4> canvas(static_cast<size_t>(width) * height, glm::vec4(0));
    for (const Shape& shape : shapes_)
        DrawShape(shape, canvas, width, height, topLeft, pixelsPerUnit);

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec4& c = canvas[static_cast<size_t>(y) * width + x];
            uint8_t alpha = ToByte(c.a);
            // Skips alpha that rounds to 0, which also keeps the division below away from zero.
            if (alpha == 0) continue;
            // Dividing by alpha undoes the premultiplication: {0.25, 0, 0, 0.5} is stored as red
            // 128 with alpha 128.
            image.At(x, y) = {ToByte(c.r / c.a), ToByte(c.g / c.a), ToByte(c.b / c.a), alpha};
        }
    }
    // Runs last, because it needs the final alpha bytes; two passes reach up to two pixels beyond
    // the artwork.
    BleedIntoTransparent(image, 2);
    return image;
}
