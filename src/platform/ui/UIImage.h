#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UIGraphic.h"

// How an image fills its rect: the sprite stretched over it; stretched by its nine-slice
// borders so rounded corners keep their radius at any size; or only a part of it shown.
enum class ImageType { simple, sliced, filled };
STICKFALL_ENUM_NAMES(ImageType, "simple", "sliced", "filled");

// Which part a filled image shows: a strip from one side (horizontal, vertical), or a sector
// swept about the centre from one side (radial, a clock hand going round).
enum class FillMethod { horizontal, vertical, radial };
STICKFALL_ENUM_NAMES(FillMethod, "horizontal", "vertical", "radial");

// A sprite (or a plain rectangle without one) in a user-interface rect; "Image" in data
// files. Sprites are our vector drawings, drawn again at the resolution they appear at.
//
// Filled images show `fillAmount` (0..1) of the picture. Horizontal fills grow from the left
// (fillOrigin 0) or the right (1), vertical ones from the bottom (0) or the top (1). Radial
// fills sweep from the bottom (0), right (1), top (2) or left (3) edge, clockwise or not;
// their angles are those of the rect seen as a square, so 0.25 is always one quadrant.
class UIImage : public UIGraphic {
public:
    template <class V>
    void Fields(V& v) {
        UIGraphic::Fields(v);
        v("sprite", sprite_);
        v("imageType", type_);  // "type" names the component itself
        v("preserveAspect", preserveAspect_);
        v("fillMethod", fillMethod_);
        v("fillAmount", fillAmount_);
        v("fillOrigin", fillOrigin_);
        v("fillClockwise", fillClockwise_);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType imageType() const { return type_; }
    void setImageType(ImageType type) { type_ = type; }
    // Simple and filled images keep the sprite's shape, centred in the rect.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Sliced images: the borders are drawn at their size divided by this (2 halves the
    // corner radius of a rounded panel).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m > 0 ? m : 1.0f; }

    // The part of `rect` a filled image covers, as a polygon to draw as a fan from its first
    // point (star-shaped about it); the whole rect for other types. Empty when nothing shows.
    std::vector<glm::vec2> FilledOutline(const Rect& rect) const;
    // The rect the picture is drawn in: `rect`, or the largest rect of the sprite's shape
    // inside it when the aspect is preserved.
    Rect DrawRect(const Rect& rect) const;

    void Draw(const UIDrawContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float pixelsPerUnitMultiplier_ = 1.0f;
};
