/*
 * Maps points between world, screen pixels and the camera's viewport, and keeps track of which
 * cameras are enabled. The world mappings rest on pixelRect and pixelsPerUnit, which are worked
 * out from the current Screen size at each call, so a resize needs no update here. OnEnable and
 * OnDisable maintain the EnabledComponents list that main and allCameras read.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/EnabledComponents.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {

// The camera's turn about z, as a 2x2 rotation; scale is ignored, as it is for any camera.
glm::mat2 Rotation(const Transform& t) {
    // glm fills matrices by column, so this is the counter-clockwise turn: at 90 degrees (1, 0)
    // becomes (0, 1).
    float degrees = t.eulerAngles().z;
    float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    return glm::mat2(c, s, -s, c);
}

}  // namespace

void Camera::setOrthographicSize(float size) {
    // Written as a negated test so that NaN is refused too.
    if (!(size > 0)) {
        Log::Warning("Camera: orthographic size " + std::to_string(size) +
                     " must be above 0; keeping " + std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = size;
}

// Position is clamped first because the room left for the size depends on it: x 0.75 with width
// 0.5 keeps a width of 0.25.
void Camera::setRect(glm::vec4 rect) {
    rect.x = Mathf::Clamp01(rect.x);
    rect.y = Mathf::Clamp01(rect.y);
    rect.z = Mathf::Clamp(rect.z, 0.0f, 1.0f - rect.x);
    rect.w = Mathf::Clamp(rect.w, 0.0f, 1.0f - rect.y);
    rect_ = rect;
}

glm::vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.z * w, rect_.w * h};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

float Camera::viewSize() const {
    float size = orthographicSize_ > 0 ? orthographicSize_ : 1.0f;
    const float shown = aspect();
    // Width shown is 2 * size * aspect, so scaling by minAspect / shown holds it constant. With
    // size 5, minAspect 1.6 and a shown aspect of 0.8 the result is 10, and the width is 16 units
    // either way.
    if (minAspect_ > 0 && shown > 0 && shown < minAspect_) size *= minAspect_ / shown;
    return size;
}

float Camera::pixelsPerUnit() const {
    return pixelRect().w / (2 * viewSize());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& t = *transform();
    glm::vec3 eye = t.position();
    // The transpose of a rotation is its inverse, so this turns world offsets into the camera's
    // own axes.
    glm::vec2 local = glm::transpose(Rotation(t)) * glm::vec2(world.x - eye.x, world.y - eye.y);
    glm::vec4 r = pixelRect();
    glm::vec2 screen = glm::vec2(r.x + r.z / 2, r.y + r.w / 2) + local * pixelsPerUnit();
    return {screen, world.z - eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Transform& t = *transform();
    glm::vec3 eye = t.position();
    glm::vec4 r = pixelRect();
    float ppu = pixelsPerUnit();
    // A rect of no height gives 0 pixels per unit; dividing by 1 instead keeps the result finite.
    glm::vec2 local =
        (glm::vec2(screen) - glm::vec2(r.x + r.z / 2, r.y + r.w / 2)) / (ppu > 0 ? ppu : 1.0f);
    glm::vec2 world = glm::vec2(eye) + Rotation(t) * local;
    return {world, eye.z + screen.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    glm::vec4 r = pixelRect();
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f,
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // The list comes in no set order, so Earlier decides between several tagged cameras.
    for (Camera* camera : EnabledComponents<Camera>::Unordered())
        if (camera->gameObject()->CompareTag("MainCamera") &&
            (!first || EnabledComponents<Camera>::Earlier(camera, first)))
            first = camera;
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = EnabledComponents<Camera>::InObjectOrder();
    // The sort must be stable: cameras of equal depth keep the object order they arrive in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void Camera::OnEnable() {
    EnabledComponents<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledComponents<Camera>::Remove(this);
}

// Covers a camera destroyed while still enabled, which would otherwise leave its pointer in the
// list.
Camera::~Camera() {
    EnabledComponents<Camera>::Remove(this);
}
