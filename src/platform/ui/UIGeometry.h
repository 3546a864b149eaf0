#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UINode.h"
#include "platform/ui/UIPlacement.h"

class Canvas;
class GameObject;

// The layout of the canvases: where each element is, computed from the canvas down through
// the RectTransforms. Layout is cheap and made afresh whenever it is asked for, so it always
// follows the current screen size, anchors and transforms.
//
// An object under a canvas without a RectTransform fills its parent's rect, moved by its
// Transform's local position.
class UIGeometry {
public:
    // Every active object under the drawn canvases, in drawing order (canvases by sorting
    // order, each parent before its children, siblings in order). Also writes each
    // RectTransform's pivot into its Transform's local position.
    static std::vector<UINode> BuildTree();
    // The placement of one object; nothing when it is not under a canvas.
    static std::optional<UIPlacement> Locate(GameObject& object);
    // The centre of the first active element named `name` on screen, in screen pixels;
    // nothing when there is none or it is off screen. The replays' element locator.
    static std::optional<glm::vec2> FindElementCenter(std::string_view name);

    // A root canvas's own placement: its rect is the whole screen in canvas units.
    static UIPlacement CanvasPlacement(const Canvas& canvas);
    // The placement of `object` inside a parent placed at `parent`.
    static UIPlacement Place(GameObject& object, const UIPlacement& parent);
};
