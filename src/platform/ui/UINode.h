#pragma once

#include <optional>
#include <span>

#include "platform/ui/Rect.h"
#include "platform/ui/UIPlacement.h"

class Canvas;
class GameObject;
class UIGraphic;

// One active object of a canvas as the current layout places it, with what the canvas
// groups and masks above it say. A frame's nodes are in drawing order.
struct UINode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UIPlacement placement;
    // The canvas groups' alpha above and on the object.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    // The branch of a fade-as-one group that the object is in (the group's object), with the
    // alpha that branch is laid over at; null when it is in none.
    GameObject* layer = nullptr;
    float layerAlpha = 1.0f;
    // The screen box that masks above the object clip it to; none when unclipped.
    std::optional<Rect> clip;
    // The object's graphics, in component order (the later drawn over the earlier).
    std::span<UIGraphic* const> graphics;
};
