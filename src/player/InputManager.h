#pragma once

#include <glm/vec2.hpp>

#include "game/SinglentonKestrin.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/JumpEventParams.h"
#include "player/RunStartEventParams.h"

class CanvasScaler;

// The three input events of the on-screen controls, and conversions between screen and
// canvas positions. The player's figure subscribes to the events; the start buttons and
// the run zone raise them.
class InputManager : public SinglentonKestrin<InputManager> {
public:
    Event<JumpEventParams> OnJumpInputEvent;
    Event<RunStartEventParams> OnRunStartInputEvent;
    Event<JumpEventParams> OnRunJumpInputEvent;

    // Each calls the subscribers of its event in subscription order; none is fine.
    void TriggerJumpInputEvent(JumpEventParams params) { OnJumpInputEvent.Invoke(params); }
    void TriggerRunStartInputEvent(RunStartEventParams params) {
        OnRunStartInputEvent.Invoke(params);
    }
    void TriggerRunJumpInputEvent(JumpEventParams params) { OnRunJumpInputEvent.Invoke(params); }

    // Whether the primary pointer is over an element of a canvas.
    bool PointerIsOverUIElement() const;

    // Screen pixels to reference-resolution canvas units of the scene's first canvas scaler,
    // and back. Without a scaler both are the identity.
    glm::vec2 GetCanvasPositionFromScreenPosition(glm::vec2 screenPos);
    glm::vec2 GetScreenPositionFromCanvasPosition(glm::vec2 canvasPos);

private:
    void FindDefaultCanvasScaler();

    Ref<CanvasScaler> _defaultCanvasScaler;
    glm::vec2 _canvasToScreenModifier{1.0f, 1.0f};
};
