#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

// The root of a screen-space user interface. Its rect is the whole screen, in canvas units
// (screen pixels divided by the scale factor, which a CanvasScaler on the same object sets);
// the objects under it with a RectTransform are laid out in that rect. Canvases are drawn
// after every world camera, in order of `sortingOrder` (higher on top), then of object
// order; inside a canvas children draw after their parent and later siblings over earlier
// ones, and the pointer hits what is drawn on top first.
//
// A canvas under another canvas is laid out and drawn as part of the outer one.
class Canvas : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder_);
        v("scaleFactor", scaleFactor_);
    }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per canvas unit: the CanvasScaler's, or this canvas's own (1 by default)
    // when it has none.
    float scaleFactor() const;
    void setScaleFactor(float scale) { scaleFactor_ = scale > 0 ? scale : scaleFactor_; }
    // The canvas rect's width and height in canvas units.
    glm::vec2 size() const;
    // Whether no canvas is above this one.
    bool isRootCanvas() const;

    // The root canvases that are drawn, in drawing order.
    static std::vector<Canvas*> RootCanvases();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};
