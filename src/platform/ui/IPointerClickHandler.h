#pragma once

#include "platform/ui/PointerEventData.h"

// Told when a press that went down on its object is released over it without having moved farther
// than the drag threshold. The EventSystem finds handlers by dynamic_cast on the enabled components
// of the hit object and its parents.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
