#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

// The enabled components of type T on active objects, for kinds that are looked for every
// frame (cameras, the level camera's controls and focus points): each joins in its OnEnable
// and leaves in its OnDisable and destructor, so finding them never searches the world.
template <class T>
class EnabledComponents {
public:
    static void Add(T* component) { List().push_back(component); }
    static void Remove(T* component) { std::erase(List(), component); }

    // In object order, as a search of the world finds them: objects by creation, which
    // instance ids keep, then components by their order on the object.
    static std::vector<T*> InObjectOrder() {
        std::vector<T*> found = List();
        std::sort(found.begin(), found.end(), &Earlier);
        return found;
    }

    // Whether `a` comes before `b` in object order.
    static bool Earlier(const T* a, const T* b) {
        if (a->gameObject() != b->gameObject())
            return a->gameObject()->instanceId() < b->gameObject()->instanceId();
        return a->instanceId() < b->instanceId();
    }

    // In no particular order, for callers whose answer does not depend on it.
    static const std::vector<T*>& Unordered() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};
