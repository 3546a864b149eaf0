#pragma once

#include <cstdint>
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
// the RectTransforms. The tree is kept between calls and made again only when something it
// was made from changed (objects, components, their active and enabled flags, transforms,
// anchors, canvas groups, graphics' raycast flags, canvas order and scale, screen size), so
// it always follows the current screen size, anchors and transforms.
//
// An object under a canvas without a RectTransform fills its parent's rect, moved by its
// Transform's local position.
class UIGeometry {
public:
    // Every active object under the drawn canvases, in drawing order (canvases by sorting
    // order, each parent before its children, siblings in order). Also writes each
    // RectTransform's pivot into its Transform's local position.
    // The nodes stay valid until the next call.
    static const std::vector<UINode>& BuildTree();
    // Changes whenever BuildTree made the tree afresh.
    static std::uint64_t treeVersion();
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
