#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

class RenderContext;

// Base of everything a camera draws. Renderers are drawn by sorting order (lower first, so
// higher ones cover them), then in object order; each camera draws those whose object's
// layer is in its culling mask.
class Renderer : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder_);
    }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Draws in the world units of the camera being drawn.
    virtual void Draw(RenderContext& context) = 0;
    // Whether Draw may copy opaque pictures that hide what is drawn before them; those are
    // drawn once more beforehand to find what they hide (see RenderContext::BeginOccluders).
    virtual bool mayOcclude() const { return false; }
    // The world-space box that holds everything this renderer draws now; empty when it
    // draws nothing.
    virtual Bounds bounds() const { return {}; }

private:
    int sortingOrder_ = 0;
};
