#pragma once

#include <filesystem>
#include <memory>

#include "platform/resources/Resources.h"
#include "stickman/HingeJointSettings.h"

// The stored form of a hinge's settings: a data file under assets/resources/ with the fields
// of HingeJointSettings, loaded with Resources::Load<HingeJointSettingsHolder>(path). A stored
// holder has no connected body (references only live inside one scene or prefab).
struct HingeJointSettingsHolder : HingeJointSettings {};

template <>
struct ResourceTraits<HingeJointSettingsHolder> {
    static constexpr const char* extension = ".json";
    static std::shared_ptr<HingeJointSettingsHolder> Load(const std::filesystem::path& file);
};
