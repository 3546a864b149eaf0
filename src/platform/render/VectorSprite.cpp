#include "platform/render/VectorSprite.h"

#include "platform/log/Log.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <span>
#include <sstream>
#include <stdexcept>

using json = nlohmann::json;

namespace {

// A texture this large is almost certainly a mistake in size or pixelsPerUnit.
constexpr int kMaxTextureSide = 4096;

struct SpriteFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw SpriteFileError(field + ": " + problem);
}

std::string FormatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::optional<Rgba8> ParseHexColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = hexDigit(text[1 + i * 2]);
        int low = hexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Rgba8{channels[0], channels[1], channels[2], channels[3]};
}

// Reads the fields of one JSON object, naming the field's full path in every error.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Fail(path_.empty() ? "(top level)" : path_, "expected an object");
    }

    std::string FieldPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    bool Has(const std::string& key) const { return object_.contains(key); }

    const json& Get(const std::string& key) {
        if (!Has(key)) Fail(FieldPath(key), "missing");
        return object_.at(key);
    }

    float Number(const std::string& key) { return ToNumber(Get(key), FieldPath(key)); }
    float Number(const std::string& key, float fallback) {
        return Has(key) ? Number(key) : fallback;
    }

    glm::vec2 Vec2(const std::string& key) { return ToVec2(Get(key), FieldPath(key)); }
    glm::vec2 Vec2(const std::string& key, glm::vec2 fallback) {
        return Has(key) ? Vec2(key) : fallback;
    }

    std::string String(const std::string& key) {
        const json& value = Get(key);
        if (!value.is_string()) Fail(FieldPath(key), "expected a string");
        return value.get<std::string>();
    }

    bool Bool(const std::string& key, bool fallback) {
        if (!Has(key)) return fallback;
        const json& value = object_.at(key);
        if (!value.is_boolean()) Fail(FieldPath(key), "expected true or false");
        return value.get<bool>();
    }

    std::optional<Rgba8> Colour(const std::string& key) {
        if (!Has(key)) return std::nullopt;
        return ToColour(object_.at(key), FieldPath(key));
    }

    std::vector<glm::vec2> Points(const std::string& key, size_t minimum) {
        const json& value = Get(key);
        std::string path = FieldPath(key);
        if (!value.is_array()) Fail(path, "expected an array of [x, y] points");
        if (value.size() < minimum)
            Fail(path, "needs at least " + std::to_string(minimum) + " points, has " +
                           std::to_string(value.size()));
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < value.size(); ++i)
            points.push_back(ToVec2(value[i], path + "[" + std::to_string(i) + "]"));
        return points;
    }

    // Checked before anything is read, so that a misspelt field is reported as such and not
    // as the required field it was meant to be.
    void OnlyFields(std::initializer_list<std::string_view> allowed, std::string_view what,
                    std::span<const std::string_view> alsoAllowed = {}) const {
        auto listed = [](auto& list, const std::string& key) {
            return std::find(list.begin(), list.end(), key) != list.end();
        };
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!listed(allowed, it.key()) && !listed(alsoAllowed, it.key()))
                Fail(FieldPath(it.key()), "unknown field for " + std::string(what));
    }

    static float ToNumber(const json& value, const std::string& path) {
        if (!value.is_number()) Fail(path, "expected a number");
        float number = value.get<float>();
        if (!std::isfinite(number)) Fail(path, "expected a finite number");
        return number;
    }

    static glm::vec2 ToVec2(const json& value, const std::string& path) {
        if (!value.is_array() || value.size() != 2) Fail(path, "expected [x, y]");
        return {ToNumber(value[0], path + "[0]"), ToNumber(value[1], path + "[1]")};
    }

    static Rgba8 ToColour(const json& value, const std::string& path) {
        if (!value.is_string()) Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        std::optional<Rgba8> colour = ParseHexColour(value.get<std::string>());
        if (!colour)
            Fail(path,
                 "'" + value.get<std::string>() + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *colour;
    }

private:
    const json& object_;
    std::string path_;
};

void RequirePositive(float value, const std::string& path) {
    if (!(value > 0)) Fail(path, "must be greater than 0, is " + FormatNumber(value));
}

void RequireNotNegative(float value, const std::string& path) {
    if (value < 0) Fail(path, "must not be negative, is " + FormatNumber(value));
}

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

constexpr std::string_view kShapeFields[] = {"type",    "comment",      "fill",    "gradient",
                                             "outline", "outlineWidth", "feather", "cut"};

VectorSprite::Shape ReadShape(const json& value, const std::string& path) {
    using ShapeType = VectorSprite::ShapeType;
    ObjectReader in(value, path);
    VectorSprite::Shape shape;
    std::string type = in.String("type");

    if (type == "circle") {
        in.OnlyFields({"center", "radius"}, "a circle", kShapeFields);
        shape.type = ShapeType::circle;
        shape.center = in.Vec2("center", {0, 0});
        shape.radius = in.Number("radius");
        RequirePositive(shape.radius, in.FieldPath("radius"));
    } else if (type == "ring") {
        in.OnlyFields({"center", "radius", "innerRadius"}, "a ring", kShapeFields);
        shape.type = ShapeType::ring;
        shape.center = in.Vec2("center", {0, 0});
        shape.radius = in.Number("radius");
        shape.innerRadius = in.Number("innerRadius");
        RequirePositive(shape.radius, in.FieldPath("radius"));
        if (shape.innerRadius < 0 || shape.innerRadius >= shape.radius)
            Fail(in.FieldPath("innerRadius"),
                 "must be at least 0 and less than radius, is " + FormatNumber(shape.innerRadius));
    } else if (type == "capsule") {
        in.OnlyFields({"from", "to", "radius"}, "a capsule", kShapeFields);
        shape.type = ShapeType::capsule;
        shape.from = in.Vec2("from");
        shape.to = in.Vec2("to");
        shape.radius = in.Number("radius");
        RequirePositive(shape.radius, in.FieldPath("radius"));
    } else if (type == "roundedBox") {
        in.OnlyFields({"center", "size", "cornerRadius", "rotation"}, "a roundedBox", kShapeFields);
        shape.type = ShapeType::rounded_box;
        shape.center = in.Vec2("center", {0, 0});
        shape.size = in.Vec2("size");
        shape.cornerRadius = in.Number("cornerRadius", 0);
        shape.rotation = in.Number("rotation", 0);
        RequirePositive(shape.size.x, in.FieldPath("size") + "[0]");
        RequirePositive(shape.size.y, in.FieldPath("size") + "[1]");
        float limit = std::min(shape.size.x, shape.size.y) / 2;
        if (shape.cornerRadius < 0 || shape.cornerRadius > limit)
            Fail(in.FieldPath("cornerRadius"), "must be between 0 and half the smaller side (" +
                                                   FormatNumber(limit) + "), is " +
                                                   FormatNumber(shape.cornerRadius));
    } else if (type == "polygon") {
        in.OnlyFields({"points"}, "a polygon", kShapeFields);
        shape.type = ShapeType::polygon;
        shape.points = in.Points("points", 3);
    } else if (type == "star") {
        in.OnlyFields({"center", "count", "radius", "innerRadius", "rotation"}, "a star",
                      kShapeFields);
        shape.type = ShapeType::star;
        shape.center = in.Vec2("center", {0, 0});
        float count = in.Number("count");
        if (count < 3 || count != std::floor(count) || count > 1000)
            Fail(in.FieldPath("count"), "must be a whole number of tips, at least 3");
        shape.count = static_cast<int>(count);
        shape.radius = in.Number("radius");
        shape.innerRadius = in.Number("innerRadius");
        shape.rotation = in.Number("rotation", 0);
        RequirePositive(shape.radius, in.FieldPath("radius"));
        if (shape.innerRadius <= 0 || shape.innerRadius >= shape.radius)
            Fail(in.FieldPath("innerRadius"), "must be greater than 0 and less than radius, is " +
                                                  FormatNumber(shape.innerRadius));
        shape.points =
            StarPoints(shape.center, shape.count, shape.radius, shape.innerRadius, shape.rotation);
    } else if (type == "line") {
        in.OnlyFields({"points", "width", "cap"}, "a line", kShapeFields);
        shape.type = ShapeType::line;
        shape.points = in.Points("points", 2);
        shape.width = in.Number("width");
        RequirePositive(shape.width, in.FieldPath("width"));
        if (in.Has("cap")) {
            std::string cap = in.String("cap");
            if (cap != "round" && cap != "butt")
                Fail(in.FieldPath("cap"), "'" + cap + "' is not \"round\" or \"butt\"");
            shape.roundCaps = cap == "round";
        }
    } else {
        Fail(in.FieldPath("type"), "unknown shape type '" + type +
                                       "' (expected circle, ring, capsule, roundedBox, polygon, "
                                       "star or line)");
    }

    shape.fill = in.Colour("fill");
    if (in.Has("gradient")) {
        const json& stops = in.Get("gradient");
        std::string gradientPath = in.FieldPath("gradient");
        if (!stops.is_array() || stops.size() < 2)
            Fail(gradientPath, "expected at least two stops [position, colour]");
        for (size_t i = 0; i < stops.size(); ++i) {
            std::string stopPath = gradientPath + "[" + std::to_string(i) + "]";
            if (!stops[i].is_array() || stops[i].size() != 2)
                Fail(stopPath, "expected [position, colour]");
            VectorSprite::GradientStop stop;
            stop.position = ObjectReader::ToNumber(stops[i][0], stopPath + "[0]");
            stop.colour = ObjectReader::ToColour(stops[i][1], stopPath + "[1]");
            if (stop.position < 0 || stop.position > 1)
                Fail(stopPath + "[0]",
                     "must be between 0 and 1, is " + FormatNumber(stop.position));
            if (!shape.gradient.empty() && stop.position < shape.gradient.back().position)
                Fail(stopPath + "[0]", "positions must not go down");
            shape.gradient.push_back(stop);
        }
        if (shape.fill) Fail(gradientPath, "give either fill or gradient, not both");
    }
    shape.outline = in.Colour("outline");
    shape.outlineWidth = in.Number("outlineWidth", 0);
    if (shape.outline) RequirePositive(shape.outlineWidth, in.FieldPath("outlineWidth"));
    if (!shape.outline && in.Has("outlineWidth"))
        Fail(in.FieldPath("outlineWidth"), "given without an outline colour");
    shape.feather = in.Number("feather", 0);
    RequireNotNegative(shape.feather, in.FieldPath("feather"));
    shape.cut = in.Bool("cut", false);

    bool paints = shape.fill || !shape.gradient.empty() || shape.outline;
    if (shape.cut && paints)
        Fail(path, "a cut shape erases; it takes no fill, gradient or outline");
    if (!shape.cut && !paints) Fail(path, "paints nothing (give fill, gradient, outline or cut)");
    return shape;
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 e = b - a;
    glm::vec2 w = p - a;
    float lengthSquared = glm::dot(e, e);
    float t = lengthSquared > 0 ? std::clamp(glm::dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(w - e * t);
}

float BoxDistance(glm::vec2 local, glm::vec2 halfSize) {
    glm::vec2 q = glm::abs(local) - halfSize;
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

// A butt-ended segment of the given width: a box along the segment.
float ButtSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    glm::vec2 e = b - a;
    float length = glm::length(e);
    if (length <= 0) return std::numeric_limits<float>::infinity();
    glm::vec2 along = e / length;
    glm::vec2 w = p - (a + b) * 0.5f;
    glm::vec2 local{glm::dot(w, along), Cross(along, w)};
    return BoxDistance(local, {length / 2, width / 2});
}

// Exact distance to the outline; inside by the non-zero winding rule.
float PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p) {
    float nearestSquared = std::numeric_limits<float>::infinity();
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[(i + 1) % points.size()];
        glm::vec2 e = b - a;
        glm::vec2 w = p - a;
        float lengthSquared = glm::dot(e, e);
        float t = lengthSquared > 0 ? std::clamp(glm::dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0;
        glm::vec2 offset = w - e * t;
        nearestSquared = std::min(nearestSquared, glm::dot(offset, offset));
        if (a.y <= p.y) {
            if (b.y > p.y && Cross(e, w) > 0) ++winding;
        } else {
            if (b.y <= p.y && Cross(e, w) < 0) --winding;
        }
    }
    float distance = std::sqrt(nearestSquared);
    return winding != 0 ? -distance : distance;
}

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
            return std::max(d - shape.radius, shape.innerRadius - d);
        }
        case ShapeType::capsule:
            return SegmentDistance(p, shape.from, shape.to) - shape.radius;
        case ShapeType::rounded_box: {
            glm::vec2 local = Rotate(p - shape.center, -shape.rotation);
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
                d = std::min(d, shape.roundCaps ? SegmentDistance(p, a, b) - half
                                                : ButtSegmentDistance(p, a, b, shape.width));
            }
            if (!shape.roundCaps)
                for (size_t i = 1; i + 1 < shape.points.size(); ++i)
                    d = std::min(d, glm::length(p - shape.points[i]) - half);
            return d;
        }
    }
    return std::numeric_limits<float>::infinity();
}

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
            bounds.Add(shape.center, shape.radius);
            break;
        case ShapeType::capsule:
            bounds.Add(shape.from, shape.radius);
            bounds.Add(shape.to, shape.radius);
            break;
        case ShapeType::rounded_box: {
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
    float a = c.a / 255.0f;
    return {c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a};
}

glm::vec4 GradientAt(const std::vector<VectorSprite::GradientStop>& stops, float t) {
    if (t <= stops.front().position) return Premultiplied(stops.front().colour);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto& low = stops[i];
        const auto& high = stops[i + 1];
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
    if (featherPixels <= 0) return std::clamp(0.5f - distance, 0.0f, 1.0f);
    float t = std::clamp((0.5f - distance) / (featherPixels + 1), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void DrawShape(const VectorSprite::Shape& shape, std::vector<glm::vec4>& canvas, int width,
               int height, glm::vec2 topLeft, float ppu) {
    Bounds bounds = ShapeBounds(shape);
    int x0 = std::max(0, static_cast<int>(std::floor((bounds.min.x - topLeft.x) * ppu)) - 1);
    int x1 = std::min(width, static_cast<int>(std::ceil((bounds.max.x - topLeft.x) * ppu)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor((topLeft.y - bounds.max.y) * ppu)) - 1);
    int y1 = std::min(height, static_cast<int>(std::ceil((topLeft.y - bounds.min.y) * ppu)) + 1);

    float featherPixels = shape.feather * ppu;
    float outlinePixels = shape.outlineWidth * ppu;
    glm::vec4 fill = shape.fill ? Premultiplied(*shape.fill) : glm::vec4(0);
    glm::vec4 outline = shape.outline ? Premultiplied(*shape.outline) : glm::vec4(0);
    float gradientHeight = std::max(bounds.max.y - bounds.min.y, 1e-6f);

    for (int py = y0; py < y1; ++py) {
        float y = topLeft.y - (py + 0.5f) / ppu;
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
                dst *= 1 - coverage;
                continue;
            }
            float inner =
                shape.outline ? Coverage(distance + outlinePixels, featherPixels) : coverage;
            glm::vec4 src = fill * inner + outline * (coverage - inner);
            dst = src + dst * (1 - src.a);
        }
    }
}

// Gives fully transparent pixels next to the artwork the artwork's colour, so that bilinear
// filtering of a straight-alpha texture does not pull dark fringes into the edges.
void BleedIntoTransparent(Image& image, int passes) {
    int w = image.width();
    int h = image.height();
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = image.At(x, y).a > 0;
    for (int pass = 0; pass < passes; ++pass) {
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
                        float weight = std::max<float>(n.a, 1);
                        r += n.r * weight;
                        g += n.g * weight;
                        b += n.b * weight;
                        total += weight;
                    }
                }
                if (total <= 0) continue;
                image.At(x, y) = {static_cast<uint8_t>(std::lround(r / total)),
                                  static_cast<uint8_t>(std::lround(g / total)),
                                  static_cast<uint8_t>(std::lround(b / total)), 0};
                filled.push_back(static_cast<size_t>(y) * w + x);
            }
        }
        if (filled.empty()) break;
        for (size_t i : filled) known[i] = 1;
    }
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

std::optional<VectorSprite> VectorSprite::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(path + ": cannot open the sprite file");
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

std::optional<VectorSprite> VectorSprite::Parse(std::string_view text,
                                                std::string_view sourceName) {
    VectorSprite sprite;
    sprite.sourceName_ = sourceName;
    try {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            throw SpriteFileError(std::string("not valid JSON: ") + e.what());
        }
        ObjectReader in(root, "");
        in.OnlyFields({"comment", "size", "pixelsPerUnit", "pivot", "border", "shapes"},
                      "a sprite");
        sprite.size_ = in.Vec2("size");
        RequirePositive(sprite.size_.x, "size[0]");
        RequirePositive(sprite.size_.y, "size[1]");
        sprite.pixelsPerUnit_ = in.Number("pixelsPerUnit", sprite.pixelsPerUnit_);
        RequirePositive(sprite.pixelsPerUnit_, "pixelsPerUnit");
        float largest = std::max(sprite.size_.x, sprite.size_.y) * sprite.pixelsPerUnit_;
        if (largest > kMaxTextureSide)
            Fail("size", "at " + FormatNumber(sprite.pixelsPerUnit_) +
                             " pixels per unit the texture would be " + FormatNumber(largest) +
                             " pixels across; at most " + std::to_string(kMaxTextureSide));
        sprite.pivot_ = in.Vec2("pivot", sprite.pivot_);
        if (in.Has("border")) {
            const json& border = in.Get("border");
            if (!border.is_array() || border.size() != 4)
                Fail("border", "expected [left, bottom, right, top]");
            float sides[4];
            for (int i = 0; i < 4; ++i) {
                std::string path = "border[" + std::to_string(i) + "]";
                sides[i] = ObjectReader::ToNumber(border[i], path);
                RequireNotNegative(sides[i], path);
            }
            sprite.border_ = {sides[0], sides[1], sides[2], sides[3]};
            if (sides[0] + sides[2] > sprite.size_.x || sides[1] + sides[3] > sprite.size_.y)
                Fail("border", "the borders are larger than the sprite");
        }
        const json& shapes = in.Get("shapes");
        if (!shapes.is_array() || shapes.empty())
            Fail("shapes", "expected a non-empty array of shapes");
        for (size_t i = 0; i < shapes.size(); ++i)
            sprite.shapes_.push_back(ReadShape(shapes[i], "shapes[" + std::to_string(i) + "]"));
    } catch (const SpriteFileError& e) {
        Log::Error(std::string(sourceName) + ": " + e.what());
        return std::nullopt;
    } catch (const json::exception& e) {
        Log::Error(std::string(sourceName) + ": " + e.what());
        return std::nullopt;
    }
    sprite.image_ = sprite.Rasterise(sprite.pixelsPerUnit_);
    return sprite;
}

Image VectorSprite::Rasterise(float pixelsPerUnit) const {
    if (!(pixelsPerUnit > 0)) return {};
    int width = std::max(1, static_cast<int>(std::lround(size_.x * pixelsPerUnit)));
    int height = std::max(1, static_cast<int>(std::lround(size_.y * pixelsPerUnit)));
    glm::vec2 topLeft{-pivot_.x * size_.x, (1 - pivot_.y) * size_.y};

    std::vector<glm::vec4> canvas(static_cast<size_t>(width) * height, glm::vec4(0));
    for (const Shape& shape : shapes_)
        DrawShape(shape, canvas, width, height, topLeft, pixelsPerUnit);

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec4& c = canvas[static_cast<size_t>(y) * width + x];
            uint8_t alpha = ToByte(c.a);
            if (alpha == 0) continue;
            image.At(x, y) = {ToByte(c.r / c.a), ToByte(c.g / c.a), ToByte(c.b / c.a), alpha};
        }
    }
    BleedIntoTransparent(image, 2);
    return image;
}
