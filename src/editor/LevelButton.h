#pragma once

#include <memory>
#include <string>

#include "editor/SaveWorld.h"
#include "editor/WorldMap.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIText.h"

// One entry of the world list: its label, and the hidden world object it opens.
class LevelButton : public Component {
public:
    static constexpr const char* noName = "No Name";

    Ref<UIText> buttonText;
    std::string buttonName;
    Ref<WorldMap> currentWorldMap;
    std::shared_ptr<SaveWorld> saveWorld = std::make_shared<SaveWorld>();

    template <class V>
    void Fields(V& v) {
        v("buttonText", buttonText);
    }

    // Makes the entry's own world object (hidden) and names the entry and its record.
    void OnInit(const std::string& name);
    void UpdateButtonName(const std::string& name);
    void Start() override;
    void OnDestroy() override;

    void OnCloseButtonPressed();
    void OpenLevelEditor();

private:
    void OnWorldRenamed(const SaveWorld* world, const std::string& name);
    bool listening_ = false;
};
