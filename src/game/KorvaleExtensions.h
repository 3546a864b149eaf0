#pragma once

#include "platform/core/GameObject.h"

// Small helpers on the object tree and the pointer.
class KorvaleExtensions {
public:
    // The first T on `t` (only when includeSource) or on one of its ancestors. A root object
    // has no ancestors to search, so it yields null even with includeSource.
    template <class T>
    static T* GetComponentInParentRecursively(Transform* t, bool includeSource) {
        if (!t || !t->parent()) return nullptr;
        for (Transform* current = includeSource ? t : t->parent(); current;
             current = current->parent())
            if (T* found = current->gameObject()->template GetComponent<T>()) return found;
        return nullptr;
    }

    // Destroys every child of `t`: at the end of the frame while playing, at once otherwise.
    static void DestroyAllChildren(Transform* t);
    // True when at least one touch exists and the first has ended or was cancelled.
    static bool GetTouchUp();
};
