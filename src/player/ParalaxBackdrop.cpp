#include "player/ParalaxBackdrop.h"

#include "platform/core/Transform.h"
#include "player/CameraFollow.h"

void ParalaxBackdrop::Start() {
    if (!cameraFollow) cameraFollow = GetComponent<CameraFollow>();
    if (!cameraFollow) return;
    bool generated = false;
    for (const ParalaxLayer& layer : cameraFollow->paralaxLayers)
        if (!layer.items.empty()) generated = true;
    if (!generated) cameraFollow->GenerateParalax();
    cameraFollow->lastPosition = glm::vec2(cameraFollow->transform()->position());
}

void ParalaxBackdrop::LateUpdate() {
    if (cameraFollow) cameraFollow->UpdateParalax();
}
