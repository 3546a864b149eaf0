#pragma once

#include <vector>

#include "game/ILevelRestartable.h"
#include "game/ILevelZipline.h"
#include "level/ZiplineAnchor.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/ConfigurableJoint.h"
#include "stickman/IGrabListener.h"

// A cable of anchor points with a walker body riding on it and a handle joined to the
// walker. The walker waits until the figure grabs the handle, then slides down under gravity
// from segment to segment, keeping its speed at each anchor. The zipline adds no force of its
// own: it only re-targets the walker's joints when the walker reaches the next anchor.
class Zipline : public Component,
                public IGrabListener,
                public ILevelRestartable,
                public ILevelZipline {
public:
    std::vector<ZiplineAnchor> anchors;
    Ref<Transform> anchorsHolder;      // its children, in order, are the anchor points
    Ref<Transform> connectionsHolder;  // parent of the drawn cable segments
    Ref<Rigidbody> ziplineWalker;
    Ref<Transform> ziplineWalkerT;
    Ref<Rigidbody> ziplineGrab;        // the handle
    Ref<GameObject> connectionPrefab;  // one unit of cable along its x axis
    bool restartZipline = true;
    float ziplineGrabRebuildRotationOffset = 270.0f;  // degrees about z
    float ziplineSwitchDstThreshold = 0.05f;          // m
    float updateRate = 0.1f;                          // s of game time between anchor tests
    bool activateOnGrab = false;
    float lastUpdateTime = 0.0f;
    int currentWalkerConnection = 0;
    int walkerMotionDirection = 1;
    float lastWalkerSqrDistance = 0.0f;
    bool leftSwitchZone = true;
    Ref<ConfigurableJoint> walker;
    Ref<GameObject> ziplineWalkerPrefab;

    template <class V>
    void Fields(V& v) {
        v("anchors", anchors);
        v("anchorsHolder", anchorsHolder);
        v("connectionsHolder", connectionsHolder);
        v("ziplineWalker", ziplineWalker);
        v("ziplineWalkerT", ziplineWalkerT);
        v("ziplineGrab", ziplineGrab);
        v("connectionPrefab", connectionPrefab);
        v("restartZipline", restartZipline);
        v("ziplineGrabRebuildRotationOffset", ziplineGrabRebuildRotationOffset);
        v("ziplineSwitchDstThreshold", ziplineSwitchDstThreshold);
        v("updateRate", updateRate);
        v("activateOnGrab", activateOnGrab);
        v("lastUpdateTime", lastUpdateTime, Field::hidden | Field::not_saved);
        v("currentWalkerConnection", currentWalkerConnection);
        v("walkerMotionDirection", walkerMotionDirection);
        v("lastWalkerSqrDistance", lastWalkerSqrDistance, Field::hidden | Field::not_saved);
        v("leftSwitchZone", leftSwitchZone);
        v("walker", walker);
        v("ziplineWalkerPrefab", ziplineWalkerPrefab);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnGrab(GrabLimb& grabLimb, Rigidbody* connectionRb) override;
    void OnUngrab(GrabLimb& grabLimb) override;
    void OnLevelRestart() override;

    // Lays the cable out again from the anchor points under anchorsHolder and puts walker
    // and handle back at its start. Refused, with a logged error, below two anchor points.
    // Returns whether it rebuilt.
    bool Rebuild();
    void ClearExistingConnections();
    // The anchor test, run every updateRate seconds.
    void ZiplineUpdate();
    void SwitchToNextAnchor();

private:
    void IgnoreHandleAgainstAnchors();
};
