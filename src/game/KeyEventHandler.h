#pragma once

#include "game/ICloseEventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Sends the back key to the one handler that asked for it, then forgets the handler.
class KeyEventHandler : public Component {
public:
    // Made on first use as a persistent object named "KeyEventsHandler".
    static KeyEventHandler* instance();

    // One handler at a time: a new one replaces the old.
    void SetCloseEventHandler(ICloseEventHandler* handler) { currentCloseHandler = handler; }
    void FireCloseEvent();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    Ref<ICloseEventHandler> currentCloseHandler;

private:
    static inline Ref<KeyEventHandler> _instance;
};
