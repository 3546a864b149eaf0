/*
 * Records each piece's pose at start, switches the pieces between frozen and dynamic on request,
 * and puts them back on a level restart. It can also ask the camera for a temporary wider or
 * closer shot.
 */
#include "level/Swings.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraFollow.h"

void Swings::Start() {
    swingsPiecesInfo.clear();
    // A null piece gets a default entry, so index i means the same piece in both lists.
    for (const Ref<Rigidbody>& piece : swingsPieces)
        swingsPiecesInfo.push_back(piece ? TransformInfo(*piece->transform()) : TransformInfo());
}

void Swings::ActivateSwings(bool activate) {
    for (const Ref<Rigidbody>& piece : swingsPieces) {
        if (piece) piece->setIsKinematic(!activate);
        onActivateEvent.Invoke();
    }
}

void Swings::LevelReset() {
    for (std::size_t i = 0; i < swingsPieces.size(); ++i) {
        if (!swingsPieces[i]) continue;
        swingsPieces[i]->setIsKinematic(true);
        if (i < swingsPiecesInfo.size()) swingsPiecesInfo[i].Apply(*swingsPieces[i]->transform());
    }
}

void Swings::ActivateCameraViewOnParkourLevel9() {
    CameraFollow* camera = CameraFollow::instance();
    if (!camera) return;
    TempFollowSettings shot;
    // Keeps the camera's present target and offset, so the request sets only the size and the
    // timings.
    shot.target = camera->target();
    shot.offset = camera->followOffset;
    shot.targetCamSize = 20.0f;
    shot.delayBeforeFollow = 0.0f;
    shot.inTransitionTime = 2.0f;
    shot.followTime = 5.0f;
    shot.outTransitionTime = 2.0f;
    camera->TempFollow(shot);
}
