/*
 * Tells a holding hand from a free one, with text names.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class GrabLimbState { none = 0, grab = 1 };
STICKFALL_ENUM_NAMES(GrabLimbState, "none", "grab");
