#pragma once

#include "platform/scene/FieldCodec.h"

// What an equipment item is put on. The game dresses only the two skeletons; `ui_image` is a
// flat copy for screens and is not built.
enum class EquipTargetType { none = 0, animation_model = 1, physics_model = 2, ui_image = 3 };
STICKFALL_ENUM_NAMES(EquipTargetType, "none", "animation_model", "physics_model", "ui_image");
