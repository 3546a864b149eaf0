#pragma once

#include <vector>

#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PersistentEvent.h"
#include "stickman/TransformInfo.h"

// A swing set that hangs frozen until level logic releases it.
class Swings : public Component, public ILevelRestartable {
public:
    std::vector<Ref<Rigidbody>> swingsPieces;
    PersistentEvent onActivateEvent;
    std::vector<TransformInfo> swingsPiecesInfo;

    template <class V>
    void Fields(V& v) {
        v("swingsPieces", swingsPieces);
        v("onActivateEvent", onActivateEvent);
    }

    void Start() override;

    // Pieces become dynamic (true) or frozen (false); the event runs once per piece.
    void ActivateSwings(bool activate);
    // Every piece frozen and back where it started.
    void LevelReset();
    void ActivateCameraViewOnParkourLevel9();
    void OnLevelRestart() override { LevelReset(); }
};
