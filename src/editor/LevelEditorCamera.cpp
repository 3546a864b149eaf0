/*
 * Pans and zooms the editing view from the pointer. Update checks first that editing is on, then
 * zooms, then pans; panning_ carries a pan from its press to its release.
 */
#include "editor/LevelEditorCamera.h"

#include <algorithm>

#include "editor/EditorUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

void LevelEditorCamera::Start() {
    if (camera) camera->setEnabled(true);
}

bool LevelEditorCamera::Editing() const {
    EditorUIController* ui = EditorUIController::m_Instance.get();
    // Without a UI controller the view counts as being edited.
    return !ui || (!ui->isMenu && ui->IsState(EditorState::LevelEditor));
}

glm::vec3 LevelEditorCamera::PointerWorldPosition() const {
    glm::vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    world.z = 0.0f;
    return world;
}

void LevelEditorCamera::Update() {
    if (!camera || !Editing()) {
        // Dropped here so a press still held when editing resumes does not go on panning.
        panning_ = false;
        return;
    }
    if (!EventSystem::IsPointerOverUI()) {
        float wheel = Input::mouseScrollDelta().y;
        if (wheel > 0) ZoomIn();
        if (wheel < 0) ZoomOut();
    }
    // Tested after the wheel, so zooming still works while panning is barred.
    if (!panable) {
        panning_ = false;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        // A press that begins on the UI never pans, even if it slides off.
        panning_ = !EventSystem::IsPointerOverUI();
        dragOrigin = PointerWorldPosition();
    } else if (Input::GetMouseButton(0) && panning_) {
        // The world point under the finger stays under it.
        Transform* t = camera->transform();
        // Grabbed at x = 4 with the pointer now reading 6, the camera moves by -2 and the pointer
        // reads 4 again, so dragOrigin needs no update.
        t->setPosition(t->position() + (dragOrigin - PointerWorldPosition()));
    } else {
        panning_ = false;
    }
}

void LevelEditorCamera::SetZoom(float size) {
    if (camera) camera->setOrthographicSize(std::clamp(size, minZoom, maxZoom));
}

void LevelEditorCamera::ZoomIn() {
    if (camera) SetZoom(camera->orthographicSize() - zoomStep);
}

void LevelEditorCamera::ZoomOut() {
    if (camera) SetZoom(camera->orthographicSize() + zoomStep);
}

void LevelEditorCamera::SetPanable(bool value) {
    panable = value;
    if (!value) panning_ = false;
}
