/*
 * Switches a set of bodies between kinematic and dynamic, with their layouts recorded at the
 * start.
 */
#include "level/Killer11_Boxes.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void Killer11_Boxes::Start() {
    startLayout_.clear();
    // An empty slot still gets an entry, so index i means the same box in both lists.
    for (const Ref<Rigidbody>& box : boxes)
        startLayout_.push_back(box ? TransformInfo(*box->transform()) : TransformInfo());
}

void Killer11_Boxes::ActivateBoxes() {
    for (const Ref<Rigidbody>& box : boxes)
        if (box) box->setIsKinematic(false);
}

void Killer11_Boxes::OnLevelRestart() {
    for (std::size_t i = 0; i < boxes.size() && i < startLayout_.size(); ++i) {
        if (!boxes[i]) continue;
        boxes[i]->setIsKinematic(true);
        startLayout_[i].Apply(*boxes[i]->transform());
    }
}
