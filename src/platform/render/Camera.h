#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Layers.h"

// What a camera does with its part of the screen before drawing: fill it with the background
// colour, or draw over whatever the cameras before it left there.
enum class CameraClearFlags { solid_color, nothing };
STICKFALL_ENUM_NAMES(CameraClearFlags, "solid_color", "nothing");

// An orthographic camera looking down -z at the x-y plane from its object's position; its
// rotation about z turns the view. Cameras draw in order of depth, lowest first.
//
// Screen points are pixels with the origin at the bottom-left corner, as Input reports the
// pointer; viewport points run from (0, 0) at the bottom-left of the camera's rect to (1, 1)
// at its top-right. A point's z is its distance in front of the camera.
class Camera : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("orthographicSize", orthographicSize_);
        v("backgroundColor", backgroundColor_);
        v("clearFlags", clearFlags_);
        v("depth", depth_);
        v("rect", rect_);
        v("cullingMask", cullingMask_);
        v("minAspect", minAspect_);
    }

    // Half the height of the view, in world units (on a screen narrower than minAspect, the
    // view is taller than this: see viewSize).
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // The part of the screen it draws to, as (x, y, width, height) fractions of the screen
    // from the bottom-left corner.
    glm::vec4 rect() const { return rect_; }
    void setRect(glm::vec4 rect);
    // Width over height the view never gets narrower than (0: no limit): on a taller screen,
    // a portrait phone or a 4:3 window, the view grows in height until it is as wide as this
    // aspect makes it, so what a level shows across is the same on every screen.
    float minAspect() const { return minAspect_; }
    void setMinAspect(float aspect) { minAspect_ = aspect > 0 ? aspect : 0; }
    // Half the height of the view actually shown: orthographicSize, widened by minAspect.
    float viewSize() const;
    // Layers of the objects it draws.
    LayerMask cullingMask() const { return cullingMask_; }
    void setCullingMask(LayerMask mask) { cullingMask_ = mask; }

    // The rect in screen pixels: (x, y, width, height) from the bottom-left corner.
    glm::vec4 pixelRect() const;
    // Width over height of the view.
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;

    // The enabled, active camera tagged "MainCamera" (the first in object order); null when
    // there is none.
    static Camera* main();
    // Every enabled, active camera in drawing order: by depth, then object order.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::FromHex(0xEEF1F5);
    CameraClearFlags clearFlags_ = CameraClearFlags::solid_color;
    float depth_ = 0;
    glm::vec4 rect_{0, 0, 1, 1};
    LayerMask cullingMask_ = LayerMask::Everything();
    float minAspect_ = 0;
};
