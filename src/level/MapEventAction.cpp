#include "level/MapEventAction.h"

#include "game/CoroutineManager.h"
#include "level/MapEvent.h"

void MapEventAction::InvokeAction(MapEvent* owner) {
    mapEvent = owner;
    if (invokeDelay == 0.0f) {
        actionEvent.Invoke();
        return;
    }
    if (owner) owner->isInvokingSomeEvent = true;
    // The action lives inside its map event's trigger, so the delayed step reaches it only
    // through the event and does nothing once the event has gone.
    Ref<MapEvent> event = owner;
    MapEventAction* self = this;
    CoroutineManager::instance()->RunAction(
        [event, self] {
            MapEvent* e = event.get();
            if (!e) return;
            self->actionEvent.Invoke();
            e->isInvokingSomeEvent = false;
        },
        invokeDelay);
}
