/*
 * Ties each drawing component type to the string it is registered under, so the template argument
 * and the name on a line must be kept in step.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/animation/AnimationRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Register.h"

void RegisterRenderComponents() {
    RegisterAnimationComponents();
    RegisterComponent<Camera>("Camera");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<LineRenderer>("LineRenderer");
    RegisterComponent<MeshFilter>("MeshFilter");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    // The Method calls chain on this registration alone, so the four names belong to
    // ParticleSystem and each is paired with the member function it calls.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
    RegisterComponent<TextRenderer>("TextRenderer");
}
