#pragma once

#include "level/RunZoneTrigger.h"

// A run zone of an editor world; it behaves as the levels' one and is found by the editor
// controller in the open world only.
class EditorRunZoneTrigger : public RunZoneTrigger {};
