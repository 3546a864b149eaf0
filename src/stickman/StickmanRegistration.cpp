/*
 * Registers the figure's components under text names, together with the methods and the two limb
 * floats to be reached by name. The effects' types go first, then the limbs, the ragdoll side, the
 * animated side, the skins and the demo driver. Each string is written out separately from the C++
 * identifier beside it, so renaming a class or method in code leaves its registered name
 * unchanged.
 */
#include "stickman/StickmanRegistration.h"

#include "effects/EffectsRegistration.h"
#include "platform/animation/AnimationBindings.h"
#include "platform/scene/Register.h"
#include "stickman/ActiveRagdoll.h"
#include "stickman/EditorStickmanAnimation.h"
#include "stickman/EditorStickmanPhysicsController.h"
#include "stickman/SkinCanvasManager.h"
#include "stickman/SkinHolder.h"
#include "stickman/StickmanAnimationCallbacks.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanDemoDriver.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"

void RegisterStickmanComponents() {
    RegisterEffectsComponents();

    RegisterComponent<StickmanSkeletonLimb>("StickmanSkeletonLimb");
    // Registered without Inherit; the class's own Fields calls the base version first, so limbName
    // and limb are visited before the ragdoll fields.
    RegisterComponent<StickmanPhysicsLimb>("StickmanPhysicsLimb");
    RegisterComponent<StickmanAnimationLimb>("StickmanAnimationLimb");
    // The key is the registered component name, a dot and the member name. The value is reached
    // through a member pointer, so spring and damper have to stay float members.
    AnimationBindings::RegisterFloat<StickmanAnimationLimb>("StickmanAnimationLimb.spring",
                                                            &StickmanAnimationLimb::spring);
    AnimationBindings::RegisterFloat<StickmanAnimationLimb>("StickmanAnimationLimb.damper",
                                                            &StickmanAnimationLimb::damper);

    // Each Method call ties a string to a member pointer. Removing the member breaks the build
    // here, but a misspelt string would still compile.
    RegisterComponent<StickmanPhysicsController>("StickmanPhysicsController")
        .Method("StepGrab", &StickmanPhysicsController::StepGrab)
        .Method("Ungrab", &StickmanPhysicsController::Ungrab)
        .Method("ShowAllGraphics", &StickmanPhysicsController::ShowAllGraphics)
        .Method("InitializePhysics", &StickmanPhysicsController::InitializePhysics)
        .Method("StabilizePose", &StickmanPhysicsController::StabilizePose);
    // Names the controller registered just above as its base instead of repeating the five Method
    // entries.
    RegisterComponent<EditorStickmanPhysicsController>("EditorStickmanPhysicsController")
        .Inherit<StickmanPhysicsController>();

    // LevelReset and PlayStuntAnimation appear here and again under StickmanAnimationController,
    // each time bound to that class's own member, so a change to one entry does not carry over to
    // the other.
    RegisterComponent<StickmanPhysicsAnimation>("StickmanPhysicsAnimation")
        .Method("Initialize", &StickmanPhysicsAnimation::Initialize)
        .Method("JumpCallback", &StickmanPhysicsAnimation::JumpCallback)
        .Method("ActivateStunt", &StickmanPhysicsAnimation::ActivateStunt)
        .Method("PlayStuntAnimation", &StickmanPhysicsAnimation::PlayStuntAnimation)
        .Method("CloneToAnimationLimbs", &StickmanPhysicsAnimation::CloneToAnimationLimbs)
        .Method("LevelReset", &StickmanPhysicsAnimation::LevelReset)
        .Method("PlayPhysicsAnimation", &StickmanPhysicsAnimation::PlayPhysicsAnimation);
    RegisterComponent<ActiveRagdoll>("ActiveRagdoll");

    RegisterComponent<StickmanAnimationController>("StickmanAnimationController")
        .Method("OnJumpBlendAnimationCallback",
                &StickmanAnimationController::OnJumpBlendAnimationCallback)
        .Method("PlayStuntAnimation", &StickmanAnimationController::PlayStuntAnimation)
        .Method("SetRunSpeed", &StickmanAnimationController::SetRunSpeed)
        .Method("LevelReset", &StickmanAnimationController::LevelReset)
        .Method("ShowAllGraphics", &StickmanAnimationController::ShowAllGraphics)
        .Method("SetInitializationPose", &StickmanAnimationController::SetInitializationPose);
    RegisterComponent<StickmanAnimationCallbacks>("StickmanAnimationCallbacks")
        .Method("JumpFinalAnimationEvent", &StickmanAnimationCallbacks::JumpFinalAnimationEvent);
    RegisterComponent<EditorStickmanAnimation>("EditorStickmanAnimation");

    RegisterComponent<SkinHolder>("SkinHolder").Method("ClearHolder", &SkinHolder::ClearHolder);
    RegisterComponent<SkinCanvasManager>("SkinCanvasManager")
        .Method("FadeAlpha", &SkinCanvasManager::FadeAlpha);

    RegisterComponent<StickmanDemoDriver>("StickmanDemoDriver");
}
