#pragma once

#include "platform/ui/PointerEventData.h"

// Told when a press that went down on its object ends, wherever the pointer is then, or when that
// press turns into a drag of something else. The EventSystem finds handlers by dynamic_cast on the
// enabled components of the hit object and its parents.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
