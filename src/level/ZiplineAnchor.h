#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FieldCodec.h"

// One point of a zipline's cable. Neighbours are indices into the zipline's anchor list
// (-1 at the ends), so the list can be stored and copied as plain data.
struct ZiplineAnchor {
    Ref<Transform> t;
    Ref<Rigidbody> rb;  // the walker's joints hold on to it
    int previous = -1;
    int next = -1;
    glm::vec3 localPosition{0.0f};  // world position minus the anchors holder's
    // Turns +x onto the direction of the next anchor; all zero on the last anchor, which
    // has no next segment.
    glm::quat nextAnchorRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Ref<Collider> col;
    bool isLast = false;

    template <class V>
    void Fields(V& v) {
        v("t", t);
        v("rb", rb);
        v("previous", previous);
        v("next", next);
        v("localPosition", localPosition);
        v("nextAnchorRotation", nextAnchorRotation);
        v("col", col);
        v("isLast", isLast);
    }
};
