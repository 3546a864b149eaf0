#pragma once

#include "platform/ui/PointerEventData.h"

// Told when the pointer comes over its object or one of its children. The EventSystem finds
// handlers by dynamic_cast on the enabled components of the hit object and its parents.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
