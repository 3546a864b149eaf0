#pragma once

#include "platform/core/Component.h"

// Clips its object's children to its rect (on screen, the box around its corners), for
// drawing and for pointer hits alike: the viewport of a scroll view.
class RectMask2D : public Component {};
