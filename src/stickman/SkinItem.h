/*
 * Plain data for one worn sprite: the limb it belongs to, its pose there and how it is drawn.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/FieldCodec.h"

// One extra sprite worn on a limb.
struct SkinItem {
    // Looked up among the figure's limbs when a skin is loaded; an item that finds no sprite
    // holder this way is skipped.
    std::string parentLimbName;
    // Whether the limb's own sprites still show under the item.
    bool showParentGraphics = true;
    // Relative to the transform the item is parented to, as are the rotation and scale.
    glm::vec3 localPosition{0.0f};
    // The identity rotation: w comes first.
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::int32_t sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("parentLimbName", parentLimbName);
        v("showParentGraphics", showParentGraphics);
        v("localPosition", localPosition);
        v("localRotation", localRotation);
        v("localScale", localScale);
        v("sprite", sprite);
        v("color", color);
        v("sortingOrder", sortingOrder);
    }
};
