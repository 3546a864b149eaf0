#pragma once

#include "platform/core/Component.h"

// A marker component of the user-interface prefabs; it has no behaviour.
class UIUtils : public Component {};
