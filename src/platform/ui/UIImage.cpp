/*
 * Draws an image as a nine-slice or as a triangle fan. Draw first fits the rect to the sprite's
 * shape with DrawRect, then either hands a bordered sliced sprite to the render context or asks
 * FilledOutline for the polygon to show. Radial fills build that polygon on the square [-1, 1]²
 * with SquareSector and stretch it over the rect.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Mathf.h"
#include "platform/render/RenderContext.h"

namespace {

// Where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
glm::vec2 SquareEdge(float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    glm::vec2 d(std::cos(radians), std::sin(radians));
    // Dividing by the larger component pushes the direction out to the border: 45 degrees gives
    // (1, 1), and 30 degrees about (1, 0.58).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// The sector of the square [-1, 1]² from `start` degrees (counter-clockwise from +x),
// sweeping `sweep` degrees (negative: clockwise), as a fan about the centre.
std::vector<glm::vec2> SquareSector(float start, float sweep) {
    std::vector<glm::vec2> points{{0.0f, 0.0f}, SquareEdge(start)};
    float direction = sweep < 0 ? -1.0f : 1.0f;
    float end = start + sweep;
    // The corners the sweep passes, in the order it meets them.
    float corner = direction > 0 ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f
                                 : std::ceil((start - 45.0f) / 90.0f) * 90.0f - 45.0f;
    // From 270 sweeping -90, the first corner is ceil(2.5) * 90 - 45 = 225, which lies before the
    // end at 180 and is added; 135 is not. A full turn meets four corners, so five steps are
    // enough. The strict comparisons keep a corner at the start or end from being added twice.
    for (int i = 0; i < 5; ++i, corner += 90.0f * direction) {
        bool passed =
            direction > 0 ? (corner > start && corner < end) : (corner < start && corner > end);
        if (passed) points.push_back(SquareEdge(corner));
    }
    points.push_back(SquareEdge(end));
    return points;
}

}  // namespace

void UIImage::setFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Rect UIImage::DrawRect(const Rect& rect) const {
    if (!preserveAspect_ || !sprite_ || type_ == ImageType::sliced) return rect;
    glm::vec2 spriteSize = sprite_->size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width() <= 0 || rect.height() <= 0)
        return rect;
    float aspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = rect.size();
    // A 200 by 100 rect with a square sprite is too wide (2 > 1), so the width becomes 100 and the
    // picture is centred with 50 free on each side.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    glm::vec2 c = rect.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

std::vector<glm::vec2> UIImage::FilledOutline(const Rect& rect) const {
    auto corners = [](glm::vec2 a, glm::vec2 b) {
        return std::vector<glm::vec2>{a, {b.x, a.y}, b, {a.x, b.y}};
    };
    // A full image takes the plain four corners whatever its fill method, so no sector is built
    // for a complete turn.
    if (type_ != ImageType::filled || fillAmount_ >= 1.0f) return corners(rect.min, rect.max);
    float f = Mathf::Clamp01(fillAmount_);
    if (!(f > 0)) return {};
    switch (fillMethod_) {
        case FillMethod::horizontal: {
            float w = rect.width() * f;
            if (fillOrigin_ == 1) return corners({rect.max.x - w, rect.min.y}, rect.max);
            return corners(rect.min, {rect.min.x + w, rect.max.y});
        }
        case FillMethod::vertical: {
            float h = rect.height() * f;
            if (fillOrigin_ == 1) return corners({rect.min.x, rect.max.y - h}, rect.max);
            return corners(rect.min, {rect.max.x, rect.min.y + h});
        }
        case FillMethod::radial: {
            static constexpr float kOriginAngles[4] = {270.0f, 0.0f, 90.0f, 180.0f};
            // Origins outside 0 to 3 are clamped to the nearest valid one, as they would otherwise
            // index past the table.
            float start = kOriginAngles[std::clamp(fillOrigin_, 0, 3)];
            float sweep = 360.0f * f * (fillClockwise_ ? -1.0f : 1.0f);
            std::vector<glm::vec2> points = SquareSector(start, sweep);
            glm::vec2 c = rect.center(), half = rect.size() * 0.5f;
            // Maps the square onto the rect, corners to corners, so a quarter fill covers one
            // quadrant even in a long, thin rect.
            for (glm::vec2& p : points) p = c + p * half;
            return points;
        }
    }
    return {};
}

void UIImage::Draw(const UIDrawContext& context) {
    Color color = DrawColor(context.groupAlpha);
    if (!(color.a > 0)) return;
    Rect rect = DrawRect(context.placement.rect);
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    RenderContext& render = context.render;
    const UIPlacement& placement = context.placement;

    if (type_ == ImageType::sliced && sprite_ && sprite_->hasBorder()) {
        // The panel is sized m times larger and scaled down by m, so it still covers the rect
        // while its borders shrink: at 2 they are half as thick.
        float m = pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f;
        glm::vec2 origin = rect.min + sprite_->pivot() * rect.size();
        glm::mat4 model = glm::translate(placement.toScreen, glm::vec3(origin, 0.0f));
        model = glm::scale(model, glm::vec3(1.0f / m, 1.0f / m, 1.0f));
        render.DrawSlicedSprite(*sprite_, model, rect.size() * m, color);
        return;
    }

    std::vector<glm::vec2> outline = FilledOutline(rect);
    if (outline.size() < 3) return;
    SDL_Texture* texture = nullptr;
    if (sprite_) {
        glm::vec2 spriteSize = glm::max(sprite_->size(), glm::vec2(1e-6f));
        // The texture is requested for the axis that is enlarged more: a 100 by 100 sprite shown
        // over 300 by 200 pixels asks for a scale of 3.
        glm::vec2 pixels = rect.size() * placement.pixelsPerUnit();
        texture = render.SpriteTexture(*sprite_,
                                       std::max(pixels.x / spriteSize.x, pixels.y / spriteSize.y));
        // A sprite without a texture draws nothing; a null texture is passed on only when no
        // sprite is set, for a plain coloured shape.
        if (!texture) return;
    }
    std::vector<RenderVertex> vertices;
    vertices.reserve(outline.size());
    for (glm::vec2 p : outline) {
        // Texture coordinates are relative to the whole rect, not the outline, so a partial fill
        // crops the picture instead of squeezing it. The vertical one is flipped because the
        // rect's y grows upwards.
        glm::vec2 f = (p - rect.min) / rect.size();
        vertices.push_back({placement.ToScreen(p), color, {f.x, 1.0f - f.y}});
    }
    std::vector<int> indices;
    // Fans out from point 0, the centre for radial fills: four points give (0, 1, 2) and (0, 2,
    // 3).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    render.DrawTriangles(texture, vertices, indices);
}
