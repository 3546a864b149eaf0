/*
 * Checks for Escape on each update and closes the registered handler. The shared instance is the
 * first component to wake, or a persistent one made on demand.
 */
#include "game/KeyEventHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

KeyEventHandler* KeyEventHandler::instance() {
    if (!_instance) {
        GameObject* go = GameObject::Create("KeyEventsHandler");
        DontDestroyOnLoad(go);
        _instance = go->AddComponent<KeyEventHandler>();
    }
    return _instance.get();
}

void KeyEventHandler::Awake() {
    if (!_instance) _instance = this;
}

void KeyEventHandler::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void KeyEventHandler::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) FireCloseEvent();
}

void KeyEventHandler::FireCloseEvent() {
    ICloseEventHandler* handler = currentCloseHandler.get();
    // Cleared before the call, so a handler registered from within CloseEvent is kept for the next
    // press.
    currentCloseHandler = nullptr;
    if (handler) handler->CloseEvent();
}
