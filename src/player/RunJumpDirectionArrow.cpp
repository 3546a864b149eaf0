/*
 * Shows, places and turns the aiming arrow: position goes to the component's own transform, while
 * visibility and rotation go to arrowObject and are skipped when it is unset.
 */
#include "player/RunJumpDirectionArrow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

void RunJumpDirectionArrow::ActivateArrow(bool activate) {
    if (arrowObject) arrowObject->gameObject()->SetActive(activate);
}

void RunJumpDirectionArrow::SetArrowPosition(const glm::vec3& position) {
    transform()->setPosition(position);
}

void RunJumpDirectionArrow::SetArrowDirection(const glm::vec3& direction) {
    if (arrowObject) arrowObject->setRotation(Mathf::FromToRotation({1, 0, 0}, direction));
}
