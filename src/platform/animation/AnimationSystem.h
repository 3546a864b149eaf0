#pragma once

#include "platform/app/EngineSystem.h"

// Advances every enabled animator once per frame, after Update and the routines, by the
// scaled frame time (Time::deltaTime), writing poses and firing animation events. Add it
// once with Engine::instance().AddSystem.
class AnimationSystem : public EngineSystem {
public:
    void AfterUpdate() override;
    // Forgets the loaded clips and controllers, so that the next scene reads the files again.
    void Reset() override;
};
