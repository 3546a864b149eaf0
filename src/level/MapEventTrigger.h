#pragma once

#include <optional>

#include "level/EventRepeatType.h"
#include "level/EventState.h"
#include "level/MapEventAction.h"
#include "level/TriggerType.h"
#include "platform/scene/FieldCodec.h"

// One of a map event's three triggers (enter, stay, exit), as the designer set it up.
class MapEventTrigger {
public:
    MapEventTrigger() = default;
    explicit MapEventTrigger(TriggerType type) : triggerType(type) {}

    TriggerType triggerType = TriggerType::enter;
    EventRepeatType repeatType = EventRepeatType::none;
    EventState currentEventState = EventState::none;
    // Minimum game time between two firings of a `multiple` trigger, s.
    float useDelay = 0.0f;
    std::optional<MapEventAction> triggerEvent;
    float lastUseTime = 0.0f;  // game time of the last firing

    template <class V>
    void Fields(V& v) {
        v("triggerType", triggerType);
        v("repeatType", repeatType);
        v("currentEventState", currentEventState);
        v("useDelay", useDelay);
        v("triggerEvent", triggerEvent);
        v("lastUseTime", lastUseTime, Field::hidden | Field::not_saved);
    }
};
