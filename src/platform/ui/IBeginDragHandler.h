#pragma once

#include "platform/ui/PointerEventData.h"

// Told when a press on its object (or on a child without drag handlers) moves farther than the drag
// threshold and becomes a drag of it. The EventSystem finds handlers by dynamic_cast on the enabled
// components of the hit object and its parents.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
