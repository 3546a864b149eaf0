/*
 * Accumulates offset from speed and frame time, and writes it as the first component of the
 * renderer's texture offset.
 */
#include "level/MoveTexture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

void MoveTexture::Update() {
    offset += speed * Time::deltaTime();
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->setTextureOffset({offset, 0.0f});
}
