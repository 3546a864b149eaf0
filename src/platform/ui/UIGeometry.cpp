/*
 * Walks every root canvas from the top down and turns the object tree into a flat list of UINodes,
 * each with its placement, group alpha, flags and clip. The list lives in one static TreeCache:
 * BuildTree asks StillHolds whether the inputs recorded beside the nodes still match and runs
 * Build only if they don't. Build goes down through Visit, which places an object, applies its
 * canvas group, records it with Add and hands its state to the children. Locate skips the cache
 * and places just the chain from the canvas to one object, through the same Place.
 */
#include "platform/ui/UIGeometry.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"

namespace {

// What one node was made from, beyond the tree's shape: compared on every call to tell
// whether the kept tree still holds.
struct NodeInputs {
    // Followed by StillHolds on later calls, so these raw pointers must outlive the kept tree or
    // be ruled out first by a change of structureVersion.
    const Transform* transform = nullptr;
    unsigned changeCount = 0;
    const RectTransform* rectTransform = nullptr;
    // Stays all zeros when there is no RectTransform; StillHolds then skips the comparison.
    std::array<glm::vec2, 5> layout{};
    const CanvasGroup* group = nullptr;
    std::array<float, 5> groupValues{};
    // The node's slice of TreeCache::graphics, end exclusive. Indices are kept because the vector
    // may reallocate while the tree is still growing, which would leave pointers dangling.
    std::size_t graphicsBegin = 0;
    std::size_t graphicsEnd = 0;
};

// The canvas values a tree depends on: sortingOrder can change the order of the roots, and
// scaleFactor goes into every placement below the canvas.
struct RootInputs {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
};

std::array<glm::vec2, 5> LayoutOf(const RectTransform* rt) {
    if (!rt) return {};
    return {rt->anchorMin(), rt->anchorMax(), rt->anchoredPosition(), rt->sizeDelta(), rt->pivot()};
}

// Flags become 1 or 0 so that a group's whole state compares as one array. A group field that
// starts to affect Visit has to be added here too, or changing it would not rebuild the tree.
std::array<float, 5> ValuesOf(const CanvasGroup* group) {
    if (!group) return {};
    return {group->alpha, group->interactable ? 1.0f : 0.0f, group->blocksRaycasts ? 1.0f : 0.0f,
            group->ignoreParentGroups ? 1.0f : 0.0f, group->fadeAsOne ? 1.0f : 0.0f};
}

// Holds the tree and the values it was made from. `inputs` runs parallel to `nodes`, and
// `raycastTargets` parallel to `graphics`, so each pair must be pushed to and cleared together.
struct TreeCache {
    bool valid = false;
    std::uint64_t version = 0;
    std::uint64_t structureVersion = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<RootInputs> roots;
    std::vector<UINode> nodes;
    std::vector<NodeInputs> inputs;
    std::vector<UIGraphic*> graphics;
    std::vector<bool> raycastTargets;

    bool StillHolds() const;
    void Build();
    void Add(UINode node, GameObject& object);
    void Visit(GameObject& object, const UINode& parent);
};

TreeCache& Cache() {
    static TreeCache cache;
    return cache;
}

// A disabled group counts as no group at all, for the object and for everything under it.
const CanvasGroup* EnabledGroup(const GameObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return group && group->enabled() ? group : nullptr;
}

const RectMask2D* EnabledMask(const GameObject& object) {
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    return mask && mask->enabled() ? mask : nullptr;
}

bool TreeCache::StillHolds() const {
    // Must come before the loops below: they follow stored pointers, which are only worth
    // following while the world's structure is the one the tree was built from.
    if (!valid || structureVersion != World::instance().structureVersion() ||
        screenWidth != Screen::width() || screenHeight != Screen::height())
        return false;
    for (const RootInputs& root : roots)
        if (root.canvas->sortingOrder() != root.sortingOrder ||
            root.canvas->scaleFactor() != root.scaleFactor)
            return false;
    for (const NodeInputs& in : inputs) {
        // The cheap counter is compared first; the anchors and group values are read separately
        // and compared exactly, so the smallest difference rebuilds the tree.
        if (in.transform->changeCount() != in.changeCount) return false;
        if (in.rectTransform && LayoutOf(in.rectTransform) != in.layout) return false;
        if (in.group && ValuesOf(in.group) != in.groupValues) return false;
    }
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i]->raycastTarget() != raycastTargets[i]) return false;
    return true;
}

// Records the node with what it was made from. Called after Place, which may write the
// transform's local position, so the change count kept is the one after the write.
void TreeCache::Add(UINode node, GameObject& object) {
    NodeInputs in;
    in.transform = object.transform();
    in.changeCount = object.transform()->changeCount();
    in.rectTransform = object.GetComponent<RectTransform>();
    in.layout = LayoutOf(in.rectTransform);
    in.group = EnabledGroup(object);
    in.groupValues = ValuesOf(in.group);
    // Begin and end bracket the graphics pushed in between; an object without graphics gets an
    // empty range.
    in.graphicsBegin = graphics.size();
    for (UIGraphic* g : object.GetComponents<UIGraphic>()) {
        graphics.push_back(g);
        raycastTargets.push_back(g->raycastTarget());
    }
    in.graphicsEnd = graphics.size();
    nodes.push_back(node);
    inputs.push_back(in);
}

void TreeCache::Visit(GameObject& object, const UINode& parent) {
    // Returning here drops the whole branch, so objects under an inactive one get no node even if
    // they are active themselves.
    if (!object.activeSelf()) return;
    // Starts as a copy of the parent's state, so canvas, alpha, flags, layer and clip are
    // inherited unless changed below.
    UINode node = parent;
    node.object = &object;
    node.placement = UIGeometry::Place(object, parent.placement);
    if (const CanvasGroup* group = EnabledGroup(object)) {
        // Replaces the inherited values instead of combining with them: under a parent alpha of
        // 0.5, a group alpha of 0.8 gives 0.8 here but 0.4 in the other branch.
        if (group->ignoreParentGroups) {
            node.alpha = group->alpha;
            node.blocksRaycasts = group->blocksRaycasts;
            node.interactable = group->interactable;
        } else {
            node.alpha *= group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            node.interactable = node.interactable && group->interactable;
        }
        // The outermost fade-as-one group wins, since children inherit a non-null layer. With an
        // outer alpha of 0.5 and an inner group of 0.5, the inner node has alpha 0.25 but keeps
        // layerAlpha 0.5; the drawing code divides the two to get 0.5 inside the layer.
        if (group->fadeAsOne && !node.layer) {
            node.layer = &object;
            node.layerAlpha = node.alpha;
        }
    }
    Add(node, object);
    // A mask clips what is under it, not itself.
    UINode below = node;
    if (EnabledMask(object)) {
        Rect box = node.placement.ScreenBounds();
        // Nested masks can only narrow the clip, since each box is intersected with the one
        // inherited.
        below.clip = node.clip ? node.clip->Intersect(box) : box;
    }
    // Parents are added before their children, which makes the list's order the drawing order.
    for (Transform* child : object.transform()->children()) Visit(*child->gameObject(), below);
}

void TreeCache::Build() {
    roots.clear();
    nodes.clear();
    inputs.clear();
    graphics.clear();
    raycastTargets.clear();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        roots.push_back({canvas, canvas->sortingOrder(), canvas->scaleFactor()});
        GameObject& root = *canvas->gameObject();
        UINode node;
        node.object = &root;
        node.canvas = canvas;
        // The root's placement comes from the canvas itself, not from Place, so its RectTransform
        // and local position don't affect it here.
        node.placement = UIGeometry::CanvasPlacement(*canvas);
        if (const CanvasGroup* group = EnabledGroup(root)) {
            node.alpha = group->alpha;
            node.blocksRaycasts = group->blocksRaycasts;
            node.interactable = group->interactable;
        }
        Add(node, root);
        UINode below = node;
        if (EnabledMask(root)) below.clip = node.placement.ScreenBounds();
        for (Transform* child : root.transform()->children()) Visit(*child->gameObject(), below);
    }
    // Spans are made only now that `graphics` has stopped growing; one taken during the walk could
    // point into freed storage.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i].graphics = std::span<UIGraphic* const>(graphics.data() + inputs[i].graphicsBegin,
                                                        graphics.data() + inputs[i].graphicsEnd);
    // Building may have written local positions and so touched nothing else of the world's
    // structure: the version read now is the one the tree was made from.
    structureVersion = World::instance().structureVersion();
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    valid = true;
    // Lets callers of treeVersion notice a rebuild; it is 0 until the first one.
    ++version;
}

}  // namespace

UIPlacement UIGeometry::CanvasPlacement(const Canvas& canvas) {
    float scale = canvas.scaleFactor();
    UIPlacement placement;
    // Canvas units times the scale factor give screen pixels: at a scale of 2, the point (100, 50)
    // lands on (200, 100).
    placement.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    placement.rect = {{0.0f, 0.0f}, canvas.size()};
    return placement;
}

UIPlacement UIGeometry::Place(GameObject& object, const UIPlacement& parent) {
    Transform& t = *object.transform();
    // Arranging the row comes before the rect is read, so that whatever it changes on this child
    // already counts in the placement. It runs again for each child placed.
    if (Transform* up = t.parent()) {
        if (auto* row = up->gameObject()->GetComponent<HorizontalLayoutGroup>();
            row && row->enabled())
            row->Arrange();
    }
    UIPlacement placement;
    glm::vec2 pivot;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        pivot = rt->PivotIn(parent.rect);
        placement.rect = rt->RectIn(parent.rect);
        glm::vec3 mirrored(pivot, 0.0f);
        // Written only when different, because a write counts as a transform change and would make
        // StillHolds fail on a later call. The local z is set to 0 along with it.
        if (t.localPosition() != mirrored) t.setLocalPosition(mirrored);
    } else {
        pivot = glm::vec2(t.localPosition());
        // The rect keeps the parent's numbers; only the matrix below moves it.
        placement.rect = parent.rect;
    }
    // Applied right to left: scale, then rotate, then move to the pivot. Both therefore turn about
    // the pivot, which is the origin of the element's own space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f)) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    placement.toScreen = parent.toScreen * local;
    return placement;
}

const std::vector<UINode>& UIGeometry::BuildTree() {
    TreeCache& cache = Cache();
    // A rebuild refills the same vector, so node references and graphics spans from an earlier
    // call must not be kept across this one.
    if (!cache.StillHolds()) cache.Build();
    return cache.nodes;
}

std::uint64_t UIGeometry::treeVersion() {
    return Cache().version;
}

// Collects the ancestors up to the root canvas, then places them from the top down. Active flags
// are not checked, so an inactive object gets a placement too.
std::optional<UIPlacement> UIGeometry::Locate(GameObject& object) {
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    for (Transform* t = object.transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            canvas = c;
            break;
        }
    }
    if (!canvas) return std::nullopt;
    UIPlacement placement = CanvasPlacement(*canvas);
    // The chain ends with the canvas, already placed, hence the + 1: for {button, panel, canvas}
    // it places the panel, then the button. For the canvas itself the loop does nothing.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) placement = Place(**it, placement);
    return placement;
}

std::optional<glm::vec2> UIGeometry::FindElementCenter(std::string_view name) {
    Rect screen{{0.0f, 0.0f},
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
    for (const UINode& node : BuildTree()) {
        if (node.object->name() != name) continue;
        glm::vec2 center = node.placement.ToScreen(node.placement.rect.center());
        // A match that is off screen or clipped away does not end the search; a later element of
        // the same name can still be returned.
        if (screen.Contains(center) && (!node.clip || node.clip->Contains(center))) return center;
    }
    return std::nullopt;
}
