#pragma once

#include "platform/ui/PointerEventData.h"

// Told when the pointer has left its object and all of its children. The EventSystem finds handlers
// by dynamic_cast on the enabled components of the hit object and its parents.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
