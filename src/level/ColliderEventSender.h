#pragma once

#include "level/ColliderEventProgress.h"
#include "level/ColliderEventType.h"
#include "platform/core/Component.h"
#include "platform/scene/Layers.h"
#include "platform/ui/PersistentEvent.h"

struct Collision;

// Fires the designer's calls when a body of the chosen layers begins touching this object:
// on every such contact, or on the first one only. A used single sender stays used until the
// scene loads again.
class ColliderEventSender : public Component {
public:
    ColliderEventType eventType = ColliderEventType::reusable;
    ColliderEventProgress progress = ColliderEventProgress::none;
    LayerMask collisionMask;
    PersistentEvent collisionEvent;

    template <class V>
    void Fields(V& v) {
        v("eventType", eventType);
        v("progress", progress);
        v("collisionMask", collisionMask);
        v("collisionEvent", collisionEvent);
    }

    void OnCollisionEnter(const Collision& collision) override;
};
