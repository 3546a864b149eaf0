#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;

// The aiming arrow of the run zone: shown while the figure runs through the zone, placed
// on the figure and turned to the chosen jump direction.
class RunJumpDirectionArrow : public Component {
public:
    Ref<Transform> arrowObject;

    template <class V>
    void Fields(V& v) {
        v("arrowObject", arrowObject);
    }

    void ActivateArrow(bool activate);
    void SetArrowPosition(const glm::vec3& position);
    // Turns the arrow's +x axis onto `direction`.
    void SetArrowDirection(const glm::vec3& direction);
};
