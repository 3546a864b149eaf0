/*
 * Each frame with mouse button 1 held, multiplies a turn onto the right of the local rotation: 2
 * units of mouse travel at speed 5 turn it by 10 degrees.
 */
#include "level/BasicRotation.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

void BasicRotation::Update() {
    if (!Input::GetMouseButton(1)) return;
    Transform* t = transform();
    t->setLocalRotation(t->localRotation() *
                        Mathf::AngleAxis(Input::GetAxis("Mouse X") * speed, {0.0f, 1.0f, 0.0f}));
}
