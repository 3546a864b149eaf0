#include "level/LevelRegistration.h"

#include "level/Buoyancy.h"
#include "level/Buoyancy2D.h"
#include "level/BuoyancySceneManager.h"
#include "level/ColliderEventSender.h"
#include "level/Finish.h"
#include "level/Grab.h"
#include "level/GrabRod.h"
#include "level/LevelInteractable.h"
#include "level/MapEvent.h"
#include "level/RunZoneTrigger.h"
#include "level/WaterDeformator2D.h"
#include "level/WaterSplashEffects.h"
#include "level/Zipline.h"
#include "platform/scene/Register.h"
#include "player/PlayerRegistration.h"

void RegisterLevelComponents() {
    RegisterPlayerComponents();
    RegisterComponent<MapEvent>("MapEvent").Method("OnLevelRestart", &MapEvent::OnLevelRestart);
    RegisterComponent<ColliderEventSender>("ColliderEventSender");
    RegisterComponent<RunZoneTrigger>("RunZoneTrigger")
        .Method("LevelReset", &RunZoneTrigger::LevelReset)
        .Method("GetJumpInput", &RunZoneTrigger::GetJumpInput)
        .Method("OnJumpDirectionChoose", &RunZoneTrigger::OnJumpDirectionChoose)
        .Method("GetJumpDirectionRotation", &RunZoneTrigger::GetJumpDirectionRotation);
    RegisterComponent<Finish>("Finish").Method("ReachFinish", &Finish::ReachFinish);
    RegisterComponent<LevelInteractable>("LevelInteractable");
    RegisterComponent<Zipline>("Zipline")
        .Method("Rebuild", &Zipline::Rebuild)
        .Method("ClearExistingConnections", &Zipline::ClearExistingConnections)
        .Method("OnLevelRestart", &Zipline::OnLevelRestart);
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
}
