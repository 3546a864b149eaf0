#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// The level editor either edits the open world or test-plays it.
enum class EditorState : std::int32_t { Gameplay = 0, LevelEditor = 1 };
STICKFALL_ENUM_NAMES(EditorState, "Gameplay", "LevelEditor");
