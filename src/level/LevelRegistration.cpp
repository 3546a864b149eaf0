/*
 * Fills the component registry for the level: a RegisterComponent call pairs a C++ type with a
 * name, and a chained Method pairs a member function with a name on that type. The player's types
 * go in first, then the level's in a single pass. Callbacks such as OnTriggerEnter and OnGrab are
 * not listed, since they are reached through virtual calls. The names are plain strings, so the
 * compiler does not check them against the type or function beside them, and renaming a function
 * in C++ leaves its registered name as it was.
 */
#include "level/LevelRegistration.h"

#include "level/BasicRotation.h"
#include "level/Buoyancy.h"
#include "level/Buoyancy2D.h"
#include "level/BuoyancySceneManager.h"
#include "level/CircularSaw.h"
#include "level/ColliderEventSender.h"
#include "level/ExplosiveBarrel.h"
#include "level/Finish.h"
#include "level/Grab.h"
#include "level/GrabRod.h"
#include "level/Killer11_Boxes.h"
#include "level/Killer14_Button.h"
#include "level/LevelInteractable.h"
#include "level/MapEvent.h"
#include "level/MoveTexture.h"
#include "level/MovingPlatform.h"
#include "level/Piston.h"
#include "level/RandomCoins.h"
#include "level/Ressort.h"
#include "level/RessortPlatform.h"
#include "level/Rope.h"
#include "level/RotatingBlade.h"
#include "level/RunZoneTrigger.h"
#include "level/SpeedUp.h"
#include "level/Swings.h"
#include "level/WaterDeformator2D.h"
#include "level/WaterSplashEffects.h"
#include "level/Zipline.h"
#include "platform/scene/Register.h"
#include "player/PlayerRegistration.h"

void RegisterLevelComponents() {
    // A caller of this function gets the player's types as well and need not register them itself.
    RegisterPlayerComponents();
    // HandleTrigger is private and stays unlisted; the restart is the one MapEvent method offered
    // by name.
    RegisterComponent<MapEvent>("MapEvent").Method("OnLevelRestart", &MapEvent::OnLevelRestart);
    RegisterComponent<ColliderEventSender>("ColliderEventSender");
    RegisterComponent<RunZoneTrigger>("RunZoneTrigger")
        .Method("LevelReset", &RunZoneTrigger::LevelReset)
        .Method("GetJumpInput", &RunZoneTrigger::GetJumpInput)
        .Method("OnJumpDirectionChoose", &RunZoneTrigger::OnJumpDirectionChoose)
        .Method("GetJumpDirectionRotation", &RunZoneTrigger::GetJumpDirectionRotation);
    RegisterComponent<Finish>("Finish").Method("ReachFinish", &Finish::ReachFinish);
    // There are no methods to list: the type adds no members, and the entry only gives it a name.
    RegisterComponent<LevelInteractable>("LevelInteractable");
    RegisterComponent<Zipline>("Zipline")
        .Method("Rebuild", &Zipline::Rebuild)
        .Method("ClearExistingConnections", &Zipline::ClearExistingConnections)
        .Method("OnLevelRestart", &Zipline::OnLevelRestart);
    // GrabRod also calls OnPlayerTouch directly, so a change to that method affects both routes.
    RegisterComponent<Grab>("Grab")
        .Method("OnPlayerTouch", &Grab::OnPlayerTouch)
        .Method("OnLevelRestart", &Grab::OnLevelRestart);
    RegisterComponent<GrabRod>("GrabRod");
    RegisterComponent<WaterDeformator2D>("WaterDeformator2D");
    RegisterComponent<WaterSplashEffects>("WaterSplashEffects");
    RegisterComponent<Buoyancy>("Buoyancy");
    RegisterComponent<Buoyancy2D>("Buoyancy2D");
    RegisterComponent<BuoyancySceneManager>("BuoyancySceneManager")
        .Method("SpawnItem", &BuoyancySceneManager::SpawnItem)
        .Method("ResetScene", &BuoyancySceneManager::ResetScene)
        .Method("Test2DScene", &BuoyancySceneManager::Test2DScene)
        .Method("Test3DScene", &BuoyancySceneManager::Test3DScene);
    // StartUse and StopUse set isUsed as well as asking for a move, while ExtendPiston leaves that
    // flag alone. OnPistonHeadCollision does nothing unless activateOnCollision is set.
    RegisterComponent<Piston>("Piston")
        .Method("StartUse", &Piston::StartUse)
        .Method("StopUse", &Piston::StopUse)
        .Method("ExtendPiston", &Piston::ExtendPiston)
        .Method("OnPistonHeadCollision", &Piston::OnPistonHeadCollision)
        .Method("OnLevelRestart", &Piston::OnLevelRestart);
    RegisterComponent<Ressort>("Ressort")
        .Method("ActivateSpring", &Ressort::ActivateSpring)
        .Method("OnLevelRestart", &Ressort::OnLevelRestart);
    RegisterComponent<RessortPlatform>("RessortPlatform");
    RegisterComponent<CircularSaw>("CircularSaw");
    RegisterComponent<RotatingBlade>("RotatingBlade")
        .Method("StartUse", &RotatingBlade::StartUse)
        .Method("StopUse", &RotatingBlade::StopUse)
        .Method("OnLevelRestart", &RotatingBlade::OnLevelRestart);
    RegisterComponent<ExplosiveBarrel>("ExplosiveBarrel")
        .Method("Detonate", &ExplosiveBarrel::Detonate);
    RegisterComponent<SpeedUp>("SpeedUp");
    // CalculatePlatformMovement is public but not listed. It advances the path state, so an extra
    // call within a frame would move the platform's progress on twice.
    RegisterComponent<MovingPlatform>("MovingPlatform")
        .Method("OnLevelRestart", &MovingPlatform::OnLevelRestart);
    RegisterComponent<Swings>("Swings")
        .Method("ActivateSwings", &Swings::ActivateSwings)
        .Method("LevelReset", &Swings::LevelReset)
        .Method("ActivateCameraViewOnParkourLevel9", &Swings::ActivateCameraViewOnParkourLevel9);
    RegisterComponent<Rope>("Rope")
        .Method("ActivateRope", &Rope::ActivateRope)
        .Method("LevelReset", &Rope::LevelReset);
    RegisterComponent<Killer11_Boxes>("Killer11_Boxes")
        .Method("ActivateBoxes", &Killer11_Boxes::ActivateBoxes)
        .Method("OnLevelRestart", &Killer11_Boxes::OnLevelRestart);
    RegisterComponent<Killer14_Button>("Killer14_Button")
        .Method("OnLevelRestart", &Killer14_Button::OnLevelRestart);
    // Each call through this name draws and pays a new reward.
    RegisterComponent<RandomCoins>("RandomCoins")
        .Method("GetCoinsValue", &RandomCoins::GetCoinsValue);
    RegisterComponent<MoveTexture>("MoveTexture");
    RegisterComponent<BasicRotation>("BasicRotation");
}
