#pragma once

#include "platform/ui/PointerEventData.h"

// Told when the drag of its object ends with the release of the press. The EventSystem finds
// handlers by dynamic_cast on the enabled components of the hit object and its parents.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
