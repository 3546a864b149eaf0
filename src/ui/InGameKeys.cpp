/*
 * Polls the keyboard and controller once a frame and turns what it finds into the same calls a
 * finger makes on the display's buttons, so those buttons keep their own rules. Update takes the
 * keys in order of precedence: key labels and the release of a held start button first, then the
 * menu, then the start and stunt keys, with an early return wherever a layer claims the frame. The
 * start button pressed by a key is remembered across frames until its release. The spin is not
 * pushed from here but read through a static query.
 */
#include "ui/InGameKeys.h"

#include "game/GameControllerBase.h"
#include "game/GamePause.h"
#include "game/IRunZoneTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIText.h"
#include "ui/InGameCanvasController.h"
#include "ui/SettingsScreen.h"

namespace {

// A null object counts as inactive, so a control the scene leaves unset is passed over.
bool Active(const GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Active(const Component* component) {
    return component && component->gameObject()->activeInHierarchy();
}

// Null without a game controller or when it has no run zone; callers must check.
IRunZoneTrigger* RunZone() {
    GameControllerBase* gc = GameControllerBase::instance();
    return gc ? gc->runZoneTrigger() : nullptr;
}

}  // namespace

bool InGameKeys::Down(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if (Input::GetKeyDown(key)) return true;
    return false;
}

bool InGameKeys::Up(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if (Input::GetKeyUp(key)) return true;
    return false;
}

// Opposite keys cancel: Left with the right shoulder gives -1 + 1 = 0, while Left with the left
// shoulder still gives -1.
int InGameKeys::RotationDirection() {
    if (GamePause::paused()) return 0;
    int direction = 0;
    if (Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::PadLeftShoulder)) direction -= 1;
    if (Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::PadRightShoulder)) direction += 1;
    return direction;
}

// Clearing the reference makes a second call harmless and lets StartKeys press a button again.
void InGameKeys::Release() {
    if (!heldStartButton_) return;
    PointerEventData data;
    heldStartButton_->OnPointerUp(data);
    heldStartButton_ = nullptr;
}

void InGameKeys::Update(InGameCanvasController& hud) {
    if (Input::lastKeyDevice() != hintsFor_) ShowHints(hud);
    // A start button held by the key lets go with it, behind the menu too, as it does for a
    // finger: the jump it fires waits for the pause to end.
    if (Up({KeyCode::Space, KeyCode::PadA})) Release();
    // The settings or a question over the menu take this frame's keys.
    if (SettingsScreen::Showing()) return;

    // B only backs out: with the menu closed it opens nothing, yet still uses up the frame.
    if (Down({KeyCode::Escape, KeyCode::PadStart, KeyCode::PadB})) {
        if (hud.menuOpen())
            hud.ExitMenu();
        else if (!Input::GetKeyDown(KeyCode::PadB))
            hud.ActivateInGameMenu(true);
        return;
    }
    if (hud.menuOpen()) {
        // Resume is the menu's default button.
        if (Down({KeyCode::Return, KeyCode::PadA})) hud.ExitMenu();
        // Returning here keeps the A that resumes the level from also pressing a start button in
        // the same frame.
        return;
    }
    // Covers pauses that come from something other than the menu.
    if (GamePause::paused()) return;
    StartKeys(hud);

    const std::vector<Ref<InGameStuntButton>>& stunts = hud.inGameStuntButtons;
    const KeyCode slotKeys[] = {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3};
    // Bounded by both lists: with two stunts the 3 key does nothing, and a fourth stunt has no
    // key.
    for (std::size_t i = 0; i < std::size(slotKeys) && i < stunts.size(); ++i)
        if (Input::GetKeyDown(slotKeys[i]) && Active(stunts[i].get()) &&
            stunts[i]->buttonIsActivated) {
            // Down and up in one frame make a complete tap, so no slot stays held.
            PointerEventData data;
            stunts[i]->OnPointerDown(data);
            stunts[i]->OnPointerUp(data);
        }
}

void InGameKeys::StartKeys(InGameCanvasController& hud) {
    const bool jumpKeyDown = Down({KeyCode::Space, KeyCode::PadA});

    // Aiming and jumping in the run zone.
    if (Active(hud.jumpDirectionChooseGroup.get())) {
        if (IRunZoneTrigger* zone = RunZone()) {
            const bool raise = Input::GetKey(KeyCode::Up) || Input::GetKey(KeyCode::W) ||
                               Input::GetKey(KeyCode::PadUp);
            // Both are held states, so the aim turns every frame a key stays down; holding both
            // directions leaves it still.
            const bool lower = Input::GetKey(KeyCode::Down) || Input::GetKey(KeyCode::S) ||
                               Input::GetKey(KeyCode::PadDown);
            // The ▲ button turns by -1, ▼ by +1, as the display's own aim does.
            if (raise != lower) zone->GetJumpDirectionRotation(raise ? -1 : 1);
            if (jumpKeyDown && !heldStartButton_) {
                hud.SendJumpInput();
                // The press is spent on the jump and must not reach a start button below.
                return;
            }
        }
    }
    // While one key holds a button, pressing the other (A during Space) does not press it again.
    if (!jumpKeyDown || heldStartButton_) return;
    CustomButton* start = nullptr;
    if (Active(hud.jumpStartButton.get()))
        start = hud.jumpStartButton.get();
    else if (Active(hud.runStartButton.get()))
        start = hud.runStartButton.get();
    if (!start) return;
    PointerEventData data;
    start->OnPointerDown(data);
    heldStartButton_ = start;
}

// Uses the first direct child with a text and ignores a button without one.
void InGameKeys::AddHint(GameObject* button, const char* key, const char* pad) {
    if (!button) return;
    for (Transform* child : button->transform()->children())
        if (auto* label = child->gameObject()->GetComponent<UIText>()) {
            // The text is saved before any key is added, so a device change turns "Jump Space"
            // into "Jump A", not "Jump Space A".
            hints_.push_back({label, label->text(), key, pad});
            return;
        }
}

void InGameKeys::ShowHints(InGameCanvasController& hud) {
    hintsFor_ = Input::lastKeyDevice();
    // Collected once, at the first device change; later changes only rewrite the labels.
    if (hints_.empty()) {
        auto object = [](auto& ref) { return ref ? ref->gameObject() : nullptr; };
        AddHint(object(hud.jumpStartButton), "Space", "A");
        AddHint(object(hud.runStartButton), "Space", "A");
        AddHint(object(hud.leftRotationButton), "\u2190", "LB");
        AddHint(object(hud.rightRotationButton), "\u2192", "RB");
        AddHint(object(hud.leftJumpDirectionButton), "\u2191", "\u2191");
        AddHint(object(hud.rightJumpDirectionButton), "\u2193", "\u2193");
        if (hud.jumpDirectionChooseGroup)
            for (Transform* child : hud.jumpDirectionChooseGroup->transform()->children())
                if (child->gameObject()->name() == "JumpButton")
                    AddHint(child->gameObject(), "Space", "A");
        // The slots have no controller key, so their pad hint is empty and the label returns to
        // its own text.
        const char* slotKeys[] = {"1", "2", "3"};
        for (std::size_t i = 0; i < std::size(slotKeys) && i < hud.inGameStuntButtons.size(); ++i)
            AddHint(object(hud.inGameStuntButtons[i]), slotKeys[i], "");
        // The menu button is looked up by name among the siblings of the menu root.
        if (hud.gameMenuRoot)
            if (Transform* parent = hud.gameMenuRoot->transform()->parent())
                for (Transform* child : parent->children())
                    if (child->gameObject()->name() == "MenuButton")
                        AddHint(child->gameObject(), "Esc", "Start");
    }
    const bool pad = hintsFor_ == InputSnapshot::Device::pad;
    for (Hint& hint : hints_) {
        if (!hint.label) continue;
        const std::string key = hintsFor_ == InputSnapshot::Device::none ? ""
                                : pad                                     ? hint.pad
                                                                          : hint.key;
        // A slot's own key label has no text of its own.
        const char* gap = hint.text.empty() || key.empty() ? "" : " ";
        hint.label->setText(hint.text + gap + key);
    }
}
