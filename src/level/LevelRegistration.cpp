#include "level/LevelRegistration.h"

#include "level/ColliderEventSender.h"
#include "level/Finish.h"
#include "level/LevelInteractable.h"
#include "level/MapEvent.h"
#include "level/RunZoneTrigger.h"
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
}
