/*
 * Turns the mouse position and button 0 into interface events once a frame. Update lets only the
 * instance held in current_ go on to Process, which refreshes the shared PointerEventData, finds
 * the topmost object under the pointer, settles enter and exit, and then runs the press, drag and
 * release steps in that order. Targets are found by climbing from the hit object to the nearest
 * one with an enabled handler of the wanted type. Objects remembered between frames are held in
 * Refs, which read as null once the object is gone.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIOverlay.h"

namespace {

// The handlers of type H among the enabled components of `object`.
template <class H>
std::vector<H*> HandlersOn(GameObject* object) {
    // A null or inactive object gives an empty list, so callers may pass either and simply reach
    // nobody.
    std::vector<H*> found;
    if (!object || !object->activeInHierarchy()) return found;
    for (const auto& c : object->components())
        if (c && c->alive() && c->enabled())
            if (H* h = dynamic_cast<H*>(c.get())) found.push_back(h);
    return found;
}

// Calls `call` on every handler of type H on `object`; whether there was one.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
    Ref<GameObject> keep(object);
    bool any = false;
    for (H* h : HandlersOn<H>(object)) {
        // A handler may destroy the object or disable the others.
        if (!keep) break;
        call(*h);
        any = true;
    }
    return any;
}

// The nearest object from `start` up its parents with a handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
    // Disabled handlers and inactive objects do not count, so the climb passes over them to a
    // parent that can answer.
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Executes on the nearest object up the parents that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = HandlerObject<H>(start);
    if (target) Execute<H>(target, call);
    return target;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    return current_.get();
}

void EventSystem::EnsureExists() {
    if (current_) return;
    // A system may already exist without having registered itself, so it is adopted here before a
    // second one is made.
    if (EventSystem* found = FindObjectOfType<EventSystem>()) {
        current_ = found;
        return;
    }
    GameObject* object = GameObject::Create("EventSystem");
    DontDestroyOnLoad(object);
    // current_ is not set here: the new component's Awake does it.
    object->AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    // The first to wake stays in use; a later one leaves current_ alone and its Update stops
    // before Process.
    if (!current_) current_ = this;
}

void EventSystem::OnDestroy() {
    // Destroying a spare system must not unset the one in use.
    if (current_.get() == this) current_ = nullptr;
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<Hit> hits;
    const std::vector<UINode>& nodes = UIGeometry::BuildTree();
    // Nodes come in drawing order, so walking them backwards puts the topmost hit at the front.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UINode& node = *it;
        if (!node.blocksRaycasts || node.graphics.empty()) continue;
        // The clip is tested against the screen point, while the graphics are tested in the node's
        // own local space.
        if (node.clip && !node.clip->Contains(screenPoint)) continue;
        glm::vec2 local = node.placement.ToLocal(screenPoint);
        // Later components draw over earlier ones on the same object.
        const auto& graphics = node.graphics;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->enabled() && (*g)->raycastTarget() &&
                (*g)->HitTest(local, node.placement.rect))
                hits.push_back({node.object, *g});
    }
    return hits;
}

bool EventSystem::IsPointerOverUI() {
    return !RaycastAll(glm::vec2(Input::mousePosition())).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Selecting the same object again raises neither event.
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // The new selection is stored before the old object is told, so OnDeselect already sees it. If
    // that handler selects something else, the nested call has done its own notifying, and the
    // check below keeps `object` from getting an OnSelect that is out of date.
    selected_ = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_.get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    // A drawing system added after the canvases woke still has to draw them.
    UIOverlay::AttachIfNew();
    // A spare system stops here, so each pointer change is delivered once.
    if (current_.get() != this) return;
    Process();
}

void EventSystem::Process() {
    glm::vec2 position(Input::mousePosition());
    // The delta is taken before the position is overwritten; Drag uses it to leave out frames
    // without movement.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    // What the pointer is over changes only when it moves, a button changes or the user
    // interface under it does.
    const bool buttonChanged = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    // The tree is brought up to date first, so the version compared below describes the interface
    // as it is now.
    UIGeometry::BuildTree();
    if (!raycastValid_ || buttonChanged || position != raycastPosition_ ||
        UIGeometry::treeVersion() != raycastTree_) {
        std::vector<Hit> hits = RaycastAll(position);
        // Only the topmost hit receives events; whatever lies beneath it is covered.
        over_ = hits.empty() ? nullptr : hits.front().object;
        raycastValid_ = true;
        raycastPosition_ = position;
        raycastTree_ = UIGeometry::treeVersion();
    }
    // On frames without a new raycast this is the remembered object, or null if it has been
    // destroyed since.
    GameObject* over = over_.get();
    // Hover is settled before the button is looked at, so down and up handlers run with enter and
    // exit already delivered.
    HandleEnterAndExit(over);
    if (Input::GetMouseButtonDown(0)) {
        if (pressing_) CancelPress();
        Press(over);
    }
    if (pressing_) Drag();
    // Not an else branch: when down and up arrive in the same frame, Press and Release both run
    // and a quick tap still clicks.
    if (Input::GetMouseButtonUp(0) && pressing_) Release(over);
}

void EventSystem::HandleEnterAndExit(GameObject* over) {
    PointerEventData& p = pointer_;
    std::erase_if(p.hovered, [](const Ref<GameObject>& h) { return !h; });
    // With the same innermost object the whole chain is already entered. A null `over` goes on, so
    // that whatever is still hovered gets its exit.
    if (over && p.pointerEnter.get() == over) return;
    // Leave every hovered object that is not `over` or one of its parents, innermost first.
    std::vector<Ref<GameObject>> leaving;
    // `hovered` runs from outermost to innermost, hence the reverse walk. Going from C, inside B
    // inside A, to D inside A: C and then B are left, A stays hovered without any event, and D is
    // entered. The list is copied first because `hovered` shrinks while the exits are sent.
    for (auto it = p.hovered.rbegin(); it != p.hovered.rend(); ++it)
        if (!over || !IsAncestorOrSelf(it->get(), over)) leaving.push_back(*it);
    p.pointerEnter = over;
    for (const Ref<GameObject>& left : leaving) {
        // Removed before the call, so the exit handler finds itself no longer in `hovered`.
        std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return h == left; });
        if (left)
            Execute<IPointerExitHandler>(left.get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    if (!over) return;
    // Enter the chain from the outermost object not yet hovered down to `over`.
    std::vector<GameObject*> entering;
    for (Transform* t = over->transform(); t; t = t->parent()) {
        GameObject* o = t->gameObject();
        bool hovered = std::any_of(p.hovered.begin(), p.hovered.end(),
                                   [o](const Ref<GameObject>& h) { return h.get() == o; });
        // Parents join before their children, so everything above a hovered object is hovered too
        // and the climb can stop.
        if (hovered) break;
        entering.push_back(o);
    }
    // Collected from the inside out and entered in reverse, which keeps `hovered` ordered
    // outermost first as the exit walk expects.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        p.hovered.push_back(*it);
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

void EventSystem::Press(GameObject* over) {
    PointerEventData& p = pointer_;
    pressing_ = true;
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    p.rawPointerPress = over;
    // Pressing something that cannot be selected lets go of the selection.
    if (HandlerObject<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object with only a click handler gets no down event but is still remembered, so Release
    // can click it.
    if (!pressed) pressed = HandlerObject<IPointerClickHandler>(over);
    p.pointerPress = pressed;
    // Looked up separately from the pressed object: pressing a button inside a draggable parent
    // remembers the button for the click and the parent for a possible drag.
    p.pointerDrag = HandlerObject<IDragHandler>(over);
}

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    // The distance is measured from where the press began, not from the last frame. With the
    // default of 25, exactly 25 pixels still clicks and 26 starts a drag; moving back afterwards
    // does not restore the click.
    if (!p.dragging && glm::length(p.position - p.pressPosition) > pixelDragThreshold) {
        p.dragging = true;
        p.eligibleForClick = false;
        GameObject* drag = p.pointerDrag.get();
        if (drag) Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // The press was not for the pressed object after all.
        GameObject* pressed = p.pointerPress.get();
        // An object that is both pressed and dragged keeps its press and gets its up in Release
        // instead.
        if (pressed && pressed != drag) {
            // Cleared before the up is sent, so Release finds no pressed object and does not send
            // a second one.
            p.pointerPress = nullptr;
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        }
    }
    // Also runs in the frame the drag begins, right after OnBeginDrag. The target is tested again
    // because that handler may have destroyed it.
    if (p.dragging && p.pointerDrag && p.delta != glm::vec2(0.0f))
        Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(GameObject* over) {
    PointerEventData& p = pointer_;
    GameObject* pressed = p.pointerPress.get();
    // Up comes before click. After a drag took the press away `pressed` is null and nothing is
    // called.
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click handler is searched upwards from the release point, so pressing one child of a
    // button and releasing over another still clicks the button.
    if (pressed && p.eligibleForClick && HandlerObject<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging && p.pointerDrag)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared last, because the handlers above still read the press from the event data.
    CancelPress();
}

// Forgets the press without telling any handler; hover and selection stay as they are.
void EventSystem::CancelPress() {
    pressing_ = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
}
