/*
 * Frees two bodies on a grab and puts them back on a restart, each handled on its own so that
 * either may be left unset.
 */
#include "level/Killer14_Button.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void Killer14_Button::Start() {
    if (rb1) start1_ = TransformInfo(*rb1->transform());
    if (rb2) start2_ = TransformInfo(*rb2->transform());
}

void Killer14_Button::OnGrab(GrabLimb& /*grabLimb*/, Rigidbody* /*connectionRb*/) {
    // A later grab sets the same flag again and changes nothing.
    if (rb1) rb1->setIsKinematic(false);
    if (rb2) rb2->setIsKinematic(false);
}

void Killer14_Button::OnLevelRestart() {
    if (rb1) {
        rb1->setIsKinematic(true);
        start1_.Apply(*rb1->transform());
    }
    if (rb2) {
        rb2->setIsKinematic(true);
        start2_.Apply(*rb2->transform());
    }
}
