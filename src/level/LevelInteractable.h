#pragma once

#include "platform/core/Component.h"

// Marks a scene object as part of the level's interactive set; it has no behaviour of its own.
class LevelInteractable : public Component {};
