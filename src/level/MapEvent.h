#pragma once

#include "game/ILevelRestartable.h"
#include "level/MapEventTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"

class Collider;

// A trigger volume of the level: bodies of the chosen layers entering, staying in or leaving
// it fire the designer's actions, once or repeatedly, at once or after a delay.
class MapEvent : public Component, public ILevelRestartable {
public:
    LayerMask triggerMask;
    MapEventTrigger triggerEnterEvent{TriggerType::enter};
    MapEventTrigger triggerStayEvent{TriggerType::stay};
    MapEventTrigger triggerExitEvent{TriggerType::exit};
    Ref<BoxCollider> triggerCollider;
    // A delayed action is pending; every trigger is ignored until it has run.
    bool isInvokingSomeEvent = false;

    template <class V>
    void Fields(V& v) {
        v("triggerMask", triggerMask);
        v("triggerEnterEvent", triggerEnterEvent);
        v("triggerStayEvent", triggerStayEvent);
        v("triggerExitEvent", triggerExitEvent);
        v("triggerCollider", triggerCollider);
        v("isInvokingSomeEvent", isInvokingSomeEvent, Field::hidden | Field::not_saved);
    }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Arms all three triggers again, including those the designer left dormant.
    void OnLevelRestart() override;

private:
    void HandleTrigger(MapEventTrigger& trigger, const Collider& other);
};
