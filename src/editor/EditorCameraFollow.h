#pragma once

#include "player/CameraFollow.h"

// The camera of an editor world, which follows that world's figure in test play. The one of
// the world shown becomes the scene's camera follower.
class EditorCameraFollow : public CameraFollow {
public:
    void OnEnable() override { MakeCurrent(); }
    void MakeCurrent() { SetInstance(this); }
};
