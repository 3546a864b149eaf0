/*
 * Registers the editor's component types under string names, together with the methods that can be
 * reached by name. The shared groups come first, then the editor's own types, and last the
 * subclasses of level-scene classes, each tied to its base through Inherit. The strings are
 * separate from the C++ identifiers, so renaming a class or method in code does not change the
 * name it is registered under.
 */
#include "editor/EditorRegistration.h"

#include "abilities/AbilitiesRegistration.h"
#include "editor/DataManager.h"
#include "editor/EditorCameraFollow.h"
#include "editor/EditorCanvasManager.h"
#include "editor/EditorController.h"
#include "editor/EditorEquipmentPlayerHolder.h"
#include "editor/EditorFinish.h"
#include "editor/EditorInfoBar.h"
#include "editor/EditorOutfitCanvasManager.h"
#include "editor/EditorResultCanvas.h"
#include "editor/EditorRunZoneTrigger.h"
#include "editor/EditorStickmanPlayer.h"
#include "editor/EditorStuntShopManager.h"
#include "editor/EditorUIController.h"
#include "editor/InEditorCanvasController.h"
#include "editor/ItemButton.h"
#include "editor/ItemManager.h"
#include "editor/ItemPrefabHolder.h"
#include "editor/ItemSO.h"
#include "editor/LevelButton.h"
#include "editor/LevelEditorCamera.h"
#include "editor/ParkourEditorGC.h"
#include "editor/WorldMap.h"
#include "outfit/OutfitRegistration.h"
#include "platform/scene/Register.h"
#include "shop/ShopRegistration.h"
#include "ui/MenuRegistration.h"

void RegisterEditorComponents() {
    // The shared groups go in before the editor types, whose Inherit calls below refer to base
    // classes from other folders.
    RegisterMenuComponents();
    // The editor's figure is the player's, with its equipment holder, and its display opens the
    // same shops.
    RegisterOutfitComponents();
    RegisterShopComponents();
    RegisterAbilitiesComponents();
    using UI = EditorUIController;
    // Types registered without a Method call, such as this one, are reached from C++ code and
    // expose no method by name here.
    RegisterComponent<DataManager>("DataManager");
    RegisterComponent<ItemSO>("ItemSO");
    RegisterComponent<ItemButton>("ItemButton");
    // The UI controller below binds the same method name; each binding belongs to its own type, so
    // the two do not clash.
    RegisterComponent<WorldMap>("WorldMap")
        .Method("ChangeToEditorState", &WorldMap::ChangeToEditorState);
    RegisterComponent<ItemPrefabHolder>("ItemPrefabHolder");
    RegisterComponent<ItemManager>("ItemManager").Method("RemoveItem", &ItemManager::RemoveItem);
    RegisterComponent<LevelEditorCamera>("LevelEditorCamera")
        .Method("ZoomIn", &LevelEditorCamera::ZoomIn)
        .Method("ZoomOut", &LevelEditorCamera::ZoomOut)
        .Method("SetPanable", &LevelEditorCamera::SetPanable);
    // The methods bound here take no arguments. Those that need an entry or a world, such as
    // AskRemoveButton and OpenLevelEditor, are left out and have to be called from code.
    RegisterComponent<UI>("EditorUIController")
        .Method("OpenPopUp", &UI::OpenPopUp)
        .Method("ClosePopUp", &UI::ClosePopUp)
        .Method("OpenSettingPopUp", &UI::OpenSettingPopUp)
        .Method("CloseSettingPopUp", &UI::CloseSettingPopUp)
        .Method("OpenRenameMapPopUp", &UI::OpenRenameMapPopUp)
        .Method("CloseRenameMapPopUp", &UI::CloseRenameMapPopUp)
        .Method("CreateLevelButton", &UI::CreateLevelButton)
        .Method("ConfirmRemoveButton", &UI::ConfirmRemoveButton)
        .Method("CancelRemoveButton", &UI::CancelRemoveButton)
        .Method("ChangeWorldMapName", &UI::ChangeWorldMapName)
        .Method("CloseLevelEditor", &UI::CloseLevelEditor)
        .Method("ChangeToGamePlayState", &UI::ChangeToGamePlayState)
        .Method("ChangeToEditorState", &UI::ChangeToEditorState);
    // This OpenLevelEditor is the entry's own method, not the UI controller's method of that name,
    // which needs a world and its save.
    RegisterComponent<LevelButton>("LevelButton")
        .Method("OnCloseButtonPressed", &LevelButton::OnCloseButtonPressed)
        .Method("OpenLevelEditor", &LevelButton::OpenLevelEditor);
    RegisterComponent<EditorController>("EditorController")
        .Method("OnBackButtonPressed", &EditorController::OnBackButtonPressed);
    // EditorControllerBase has no registration of its own here, and its NextLevel and SkipLevel
    // are not bound by name either.
    RegisterComponent<ParkourEditorGC>("ParkourEditorGC")
        .Method("RestartLevel", &ParkourEditorGC::RestartLevel)
        .Method("RestartLevelHard", &ParkourEditorGC::RestartLevelHard)
        .Method("GotoMainMenu", &ParkourEditorGC::GotoMainMenu);

    // The twins of the level scenes' classes, read from the same data.
    RegisterComponent<EditorStickmanPlayer>("EditorStickmanPlayer").Inherit<StickmanPlayer>();
    RegisterComponent<EditorCameraFollow>("EditorCameraFollow").Inherit<CameraFollow>();
    // The class adds nothing to RunZoneTrigger, but its distinct type is what the editor
    // controller searches for under the open world.
    RegisterComponent<EditorRunZoneTrigger>("EditorRunZoneTrigger").Inherit<RunZoneTrigger>();
    RegisterComponent<EditorFinish>("EditorFinish").Inherit<Finish>();
    RegisterComponent<EditorInfoBar>("EditorInfoBar").Inherit<GameInfoBar>();
    // Hide and HideNextLevelButtons stay unbound because EditorCanvasManager calls them directly.
    RegisterComponent<EditorResultCanvas>("EditorResultCanvas").Inherit<GameResultCanvas>();
    // The one twin that binds a method of its own as well as inheriting from its base.
    RegisterComponent<InEditorCanvasController>("InEditorCanvasController")
        .Method("GetRandomCoinsReward", &InEditorCanvasController::GetRandomCoinsReward)
        .Inherit<InGameCanvasController>();
    // The state handler needs no name here, since Start subscribes it to the event in code.
    RegisterComponent<EditorCanvasManager>("EditorCanvasManager").Inherit<CanvasManager>();
    RegisterComponent<EditorStuntShopManager>("EditorStuntShopManager").Inherit<StuntShopManager>();
    RegisterComponent<EditorOutfitCanvasManager>("EditorOutfitCanvasManager")
        .Inherit<OutfitCanvasManager>();
    RegisterComponent<EditorEquipmentPlayerHolder>("EditorEquipmentPlayerHolder")
        .Inherit<EquipmentPlayerHolder>();
}
