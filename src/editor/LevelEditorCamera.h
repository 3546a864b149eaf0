#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// The editing view's camera: dragging empty space pans it (no bounds), the zoom buttons and
// the mouse wheel change its size within [minZoom, maxZoom].
class LevelEditorCamera : public Component {
public:
    Ref<Camera> camera;
    float zoomStep = 1.0f;
    float minZoom = 3.0f;
    float maxZoom = 15.0f;
    glm::vec3 dragOrigin{0.0f};
    bool panable = true;

    template <class V>
    void Fields(V& v) {
        v("camera", camera);
        v("zoomStep", zoomStep);
        v("minZoom", minZoom);
        v("maxZoom", maxZoom);
        v("panable", panable);
    }

    void Start() override;
    void Update() override;
    void ZoomIn();
    void ZoomOut();
    void SetPanable(bool value);

private:
    bool Editing() const;
    glm::vec3 PointerWorldPosition() const;
    void SetZoom(float size);
    // Whether the press being held began on the world (not on a button).
    bool panning_ = false;
};
