/*
 * Binds the player module's component classes to string names, together with the methods that are
 * to be reachable by name. Control runs straight down: the stick figure's types first, then the
 * player's figure, camera, managers, arrows and on-screen buttons. The strings are written out
 * separately from the C++ identifiers, so renaming a class or method in code leaves its registered
 * name as it was.
 */
#include "player/PlayerRegistration.h"

#include "platform/scene/Register.h"
#include "player/CameraFocusPoint.h"
#include "player/CameraFollow.h"
#include "player/CameraKeepOutArea.h"
#include "player/CustomButton.h"
#include "player/InGameRotationButton.h"
#include "player/InGameStuntButton.h"
#include "player/InputManager.h"
#include "player/JumpDirectionArrow.h"
#include "player/JumpStartButton.h"
#include "player/ParalaxBackdrop.h"
#include "player/RunJumpDirectionArrow.h"
#include "player/RunJumpDirectionButton.h"
#include "player/RunStartButton.h"
#include "player/SlowmotionManager.h"
#include "player/StickmanPlayer.h"
#include "player/TEMPCustomButton.h"
#include "stickman/StickmanRegistration.h"

void RegisterPlayerComponents() {
    RegisterStickmanComponents();
    // The arguments differ: ActivateStunt takes a string and ApplyPhysicsTorque an int, while the
    // other three take nothing. A changed signature has to suit whatever calls it by name.
    RegisterComponent<StickmanPlayer>("StickmanPlayer")
        .Method("ActivateStunt", &StickmanPlayer::ActivateStunt)
        .Method("ApplyPhysicsTorque", &StickmanPlayer::ApplyPhysicsTorque)
        .Method("GetJumpInput", &StickmanPlayer::GetJumpInput)
        .Method("ResetPlayer", &StickmanPlayer::ResetPlayer)
        .Method("JumpCallback", &StickmanPlayer::JumpCallback);
    // GenerateParalax and UpdateParalax have direct callers too: ParalaxBackdrop runs them at its
    // start and before a drawn frame.
    RegisterComponent<CameraFollow>("CameraFollow")
        .Method("OnStartRunning", &CameraFollow::OnStartRunning)
        .Method("AddDefaultTempCameraFollow", &CameraFollow::AddDefaultTempCameraFollow)
        .Method("GenerateParalax", &CameraFollow::GenerateParalax)
        .Method("UpdateParalax", &CameraFollow::UpdateParalax);
    RegisterComponent<CameraFocusPoint>("CameraFocusPoint");
    RegisterComponent<CameraKeepOutArea>("CameraKeepOutArea");
    RegisterComponent<ParalaxBackdrop>("ParalaxBackdrop");

    RegisterComponent<InputManager>("InputManager");
    RegisterComponent<SlowmotionManager>("SlowmotionManager");
    RegisterComponent<JumpDirectionArrow>("JumpDirectionArrow")
        .Method("SetDirectionProgress", &JumpDirectionArrow::SetDirectionProgress);
    RegisterComponent<RunJumpDirectionArrow>("RunJumpDirectionArrow")
        .Method("ActivateArrow", &RunJumpDirectionArrow::ActivateArrow);

    RegisterComponent<CustomButton>("CustomButton");
    // Update and the pointer handlers are virtual overrides and get no name here; Initialize and
    // LevelReset are plain members.
    RegisterComponent<JumpStartButton>("JumpStartButton")
        .Method("Initialize", &JumpStartButton::Initialize)
        .Method("LevelReset", &JumpStartButton::LevelReset);
    RegisterComponent<RunStartButton>("RunStartButton")
        .Method("LevelReset", &RunStartButton::LevelReset);
    RegisterComponent<RunJumpDirectionButton>("RunJumpDirectionButton")
        .Method("LevelReset", &RunJumpDirectionButton::LevelReset);
    RegisterComponent<InGameRotationButton>("InGameRotationButton");
    RegisterComponent<InGameStuntButton>("InGameStuntButton")
        .Method("SetStunt", &InGameStuntButton::SetStunt)
        .Method("ActivateButton", &InGameStuntButton::ActivateButton);
    RegisterComponent<TEMPCustomButton>("TEMPCustomButton");
}
