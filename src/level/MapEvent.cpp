/*
 * Sends the three physics trigger callbacks through one filter, HandleTrigger, which differs only
 * in the MapEventTrigger it is given. A firing needs an action, no delayed action pending, a body
 * on a chosen layer and a state that allows it.
 */
#include "level/MapEvent.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

void MapEvent::OnTriggerEnter(Collider& other) {
    HandleTrigger(triggerEnterEvent, other);
}

void MapEvent::OnTriggerStay(Collider& other) {
    HandleTrigger(triggerStayEvent, other);
}

void MapEvent::OnTriggerExit(Collider& other) {
    HandleTrigger(triggerExitEvent, other);
}

void MapEvent::OnLevelRestart() {
    for (MapEventTrigger* trigger : {&triggerEnterEvent, &triggerStayEvent, &triggerExitEvent})
        trigger->currentEventState = EventState::ready_to_use;
}

void MapEvent::HandleTrigger(MapEventTrigger& trigger, const Collider& other) {
    if (!trigger.triggerEvent || isInvokingSomeEvent) return;
    GameObject* body = other.gameObject();
    if (!body || !triggerMask.Contains(body->layer())) return;
    const float now = Time::time();
    switch (trigger.currentEventState) {
        case EventState::none:
            return;
        case EventState::used:
            if (trigger.repeatType != EventRepeatType::multiple) return;
            // With lastUseTime 10 and useDelay 2, a touch at 12 is ignored and one at 12.1 fires.
            // A freshly armed trigger skips this wait.
            if (!(now > trigger.lastUseTime + trigger.useDelay)) return;
            break;
        case EventState::ready_to_use:
            break;
    }
    // Marked used when it fires, not when a delayed action runs.
    trigger.triggerEvent->InvokeAction(this);
    trigger.lastUseTime = now;
    trigger.currentEventState = EventState::used;
}
