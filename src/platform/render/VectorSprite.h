#pragma once

#include "platform/render/Image.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sprite drawn as vector shapes in a JSON file (assets/sprites/*.json) and rasterised with
// anti-aliased edges once, when it is loaded.
//
// File format (every length in sprite units, which are world units for game sprites and
// reference-resolution pixels for UI sprites; y points up):
//
//   {
//     "size": [w, h],           required; the quad the renderer draws
//     "pixelsPerUnit": 128,     optional (128); texture resolution
//     "pivot": [0.5, 0.5],      optional; fraction of size from the bottom-left corner
//     "border": [l, b, r, t],   optional; nine-slice borders in sprite units
//     "comment": "...",         optional; ignored, for notes such as joint lengths
//     "shapes": [ ... ]         required, at least one; drawn in order, later on top
//   }
//
// Shape coordinates have their origin at the pivot, so with the default pivot a circle at
// [0, 0] sits in the middle of the sprite. Shape types and their geometry:
//
//   circle      center [0,0], radius
//   ring        center [0,0], radius (outer), innerRadius
//   capsule     from, to, radius (half the thickness)
//   roundedBox  center [0,0], size, cornerRadius (0), rotation (0, degrees counter-clockwise)
//   polygon     points [[x,y], ...] (at least 3; non-zero winding, so either orientation)
//   star        center [0,0], count (tips, at least 3), radius, innerRadius, rotation (0;
//               the first tip points up)
//   line        points (at least 2), width, cap "round" (default) or "butt"; joins are round
//
// Paint, on every shape (a shape must paint something):
//   fill          "#RRGGBB" or "#RRGGBBAA"
//   gradient      [[position, colour], ...] vertical stops, 0 = bottom and 1 = top of the
//                 shape's own bounds, positions ascending; instead of fill. Two stops at the
//                 same position make a hard band.
//   outline       colour of a rim drawn INSIDE the edge, so outlines never change the
//                 sprite's extent; needs outlineWidth
//   outlineWidth  rim width
//   feather       width over which the edge fades inward (soft particles, glows)
//   cut           true: erases what is under the shape instead of painting (holes, gaps)
//
// Unknown fields are errors, so a misspelt name cannot silently do nothing.
//
// Sprites that the game tints (limbs, UI panels, particles) are drawn white: the renderer
// multiplies by its colour. Transparent pixels next to the artwork carry the neighbouring
// colour (alpha stays 0) so that linear texture filtering does not darken the edges.
class VectorSprite {
public:
    enum class ShapeType { circle, ring, capsule, rounded_box, polygon, star, line };
    enum class LineCap { round, butt };

    struct GradientStop {
        float position = 0;
        Rgba8 colour;
    };

    struct Shape {
        ShapeType type = ShapeType::circle;
        glm::vec2 center{0, 0};         // circle, ring, roundedBox, star
        glm::vec2 from{0, 0};           // capsule
        glm::vec2 to{0, 0};             // capsule
        std::vector<glm::vec2> points;  // polygon, line; star: its tips and notches, built
        float radius = 0;               // circle, ring, capsule, star
        float innerRadius = 0;          // ring, star
        glm::vec2 size{0, 0};           // roundedBox
        float cornerRadius = 0;         // roundedBox
        float rotation = 0;             // roundedBox, star; degrees counter-clockwise
        int count = 0;                  // star
        float width = 0;                // line
        LineCap cap = LineCap::round;   // line

        std::optional<Rgba8> fill;
        std::vector<GradientStop> gradient;
        std::optional<Rgba8> outline;
        float outlineWidth = 0;
        float feather = 0;
        bool cut = false;
        std::string comment;

        // The file's fields: "type" first, then the geometry of that type, then the paint.
        // What a shape reads depends on its type, so two shapes of different types cannot be
        // copied field by field.
        template <class V>
        void Fields(V& v);
    };

    // Nine-slice borders in sprite units: the parts that keep their size when stretched.
    struct Border {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
    };

    // Reads and rasterises a sprite file. A broken file logs one error naming the file and
    // the field and gives nothing.
    static std::optional<VectorSprite> Load(const std::string& path);
    // The same for text already in memory; `sourceName` stands for the file in errors.
    static std::optional<VectorSprite> Parse(std::string_view text, std::string_view sourceName);

    // Draws the shapes at another resolution (previews, UI at a higher scale).
    Image Rasterise(float pixelsPerUnit) const;

    // The pixels at pixelsPerUnit(), drawn the first time they are asked for: a loaded
    // sprite that is never drawn at its own resolution costs no rasterising.
    const Image& image() const {
        if (!rasterised_) {
            image_ = Rasterise(pixelsPerUnit_);
            rasterised_ = true;
        }
        return image_;
    }
    const std::string& sourceName() const { return sourceName_; }
    glm::vec2 size() const { return size_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 pivot() const { return pivot_; }
    const Border& border() const { return border_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

private:
    std::string sourceName_;
    glm::vec2 size_{1, 1};
    float pixelsPerUnit_ = 128;
    glm::vec2 pivot_{0.5f, 0.5f};
    Border border_;
    std::vector<Shape> shapes_;
    mutable Image image_;
    mutable bool rasterised_ = false;
};
