#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIOverlay.h"

float Canvas::scaleFactor() const {
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    return scaleFactor_;
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

namespace {
// The enabled canvases of active objects: each joins when it is enabled and leaves when it
// is disabled (destruction disables first), so finding them never searches the world.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases())
        if (canvas->isRootCanvas()) roots.push_back(canvas);
    // Sorting order first, then object order: the order of creation, which instance ids keep.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        if (a->gameObject() != b->gameObject())
            return a->gameObject()->instanceId() < b->gameObject()->instanceId();
        return a->instanceId() < b->instanceId();
    });
    return roots;
}

// A canvas needs someone to deliver the pointer to it and someone to draw it; both are
// services of the whole user interface, made the first time any canvas wakes.
void Canvas::Awake() {
    EventSystem::EnsureExists();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    UIOverlay::Attach();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}
