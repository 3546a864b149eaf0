#pragma once

#include "platform/scene/FieldCodec.h"

// The two button layouts of the dialog window.
enum class DialogType { dt_single = 0, dt_double = 1 };
STICKFALL_ENUM_NAMES(DialogType, "dt_single", "dt_double");
