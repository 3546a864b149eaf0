#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PointerEventData.h"

class UIGraphic;

// Delivers the primary pointer (left mouse button or first finger) to the canvases, once a
// frame in its Update. One serves every scene: the first canvas to wake makes it, on an
// object that survives scene loads, unless a scene brings its own.
//
// Each frame: the pointer is hit-tested against the graphics with raycastTarget on, topmost
// first (later canvases and later siblings are on top); enter and exit go to the objects
// the pointer comes over or leaves; a press goes down on the object under it (the nearest
// one up the parents with a down handler, or else with a click handler) and comes up with
// the release wherever the pointer is then; the release clicks the pressed object when it
// is over it again and the press never moved farther than `pixelDragThreshold` pixels. A
// press that does move farther becomes a drag: its pressed object gets its up at once (and
// no click), and the drag events go to the nearest object up the parents with a drag
// handler (a ScrollRect).
class EventSystem : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("pixelDragThreshold", pixelDragThreshold);
    }

    // How far, in screen pixels, a press may move and still click.
    float pixelDragThreshold = 25.0f;

    struct Hit {
        GameObject* object = nullptr;
        UIGraphic* graphic = nullptr;
    };

    // The event system in use; null before any canvas woke.
    static EventSystem* current();
    // Makes one (on a new object kept across scene loads) when there is none.
    static void EnsureExists();
    // Whether the primary pointer is over a user-interface graphic that catches it.
    static bool IsPointerOverUI();
    // The graphics under a screen point that catch the pointer, topmost first.
    static std::vector<Hit> RaycastAll(glm::vec2 screenPoint);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Makes `object` the selected one (null for none): the old one gets OnDeselect, the new
    // one OnSelect.
    void SetSelectedGameObject(GameObject* object);
    const PointerEventData& pointer() const { return pointer_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Process();
    void HandleEnterAndExit(GameObject* over);
    void Press(GameObject* over);
    void Drag();
    void Release(GameObject* over);
    void CancelPress();

    PointerEventData pointer_;
    Ref<GameObject> selected_;
    bool pressing_ = false;
    // The last raycast's answer and what it was made with.
    Ref<GameObject> over_;
    bool raycastValid_ = false;
    glm::vec2 raycastPosition_{0.0f};
    std::uint64_t raycastTree_ = 0;

    static inline Ref<EventSystem> current_;
};
