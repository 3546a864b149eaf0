/*
 * Clears an object's children and reads the end of a touch from the input state.
 */
#include "game/KorvaleExtensions.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"

void KorvaleExtensions::DestroyAllChildren(Transform* t) {
    if (!t) return;
    // The children are gathered into Refs first, because DestroyImmediate would change the child
    // list while the loop walks it.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : t->children()) children.emplace_back(child->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (!child) continue;
        if (Application::isPlaying())
            Destroy(child.get());
        else
            DestroyImmediate(child.get());
    }
}

bool KorvaleExtensions::GetTouchUp() {
    if (Input::touchCount() < 1) return false;
    TouchPhase phase = Input::GetTouch(0).phase;
    return phase == TouchPhase::ended || phase == TouchPhase::canceled;
}
