#pragma once

#include "platform/ui/PointerEventData.h"

// Told each frame the pointer moves while its object is being dragged. An object with this handler
// is what a press on it or its children drags. The EventSystem finds handlers by dynamic_cast on
// the enabled components of the hit object and its parents.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
