#pragma once

#include "platform/ui/PointerEventData.h"

// Told when the primary pointer goes down over its object, or over a child that has no down handler
// of its own. The EventSystem finds handlers by dynamic_cast on the enabled components of the hit
// object and its parents.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
