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

// The backdrop's layers follow the camera by what it moved since they last did, so frames
// that are never drawn can leave them be: the next drawn frame moves them the whole way.
void ParalaxBackdrop::OnPreRender() {
    if (cameraFollow) cameraFollow->UpdateParalax();
}
