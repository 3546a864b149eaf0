/*
 * Sends a figure's grabs and releases to the editor's listeners, and plays the current joint
 * strength state through the physics animation when there is one.
 */
#include "stickman/EditorStickmanPhysicsController.h"

#include "game/KorvaleExtensions.h"
#include "stickman/IEditorGrabListener.h"
#include "stickman/StickmanPhysicsAnimation.h"

void EditorStickmanPhysicsController::ApplyJointsFrequency() {
    if (animationPhysicsController)
        animationPhysicsController->PlayJointsFrequencyAnimation(jointsFrequencyState(), 0.5f);
}

void EditorStickmanPhysicsController::NotifyGrab(GameObject* grabbed, GrabLimb& grabLimb,
                                                 Rigidbody* connectionRb) {
    if (IEditorGrabListener* own = grabbed->GetComponent<IEditorGrabListener>())
        own->OnGrab(grabLimb, connectionRb);
    // The search above runs whether or not the object had a listener of its own, so a grabbed part
    // and the piece it belongs to can both be told.
    if (IEditorGrabListener* above =
            KorvaleExtensions::GetComponentInParentRecursively<IEditorGrabListener>(
                grabbed->transform(), false))
        above->OnGrab(grabLimb, connectionRb);
}

void EditorStickmanPhysicsController::NotifyUngrab(Transform* released, GrabLimb& grabLimb) {
    if (!released) return;
    if (IEditorGrabListener* listener =
            released->gameObject()->GetComponentInParent<IEditorGrabListener>())
        listener->OnUngrab(grabLimb);
}
