#pragma once

#include "platform/scene/FieldCodec.h"

// Where a stunt button of the shop is: in the list, on its way to a cell, in a cell, or on
// its way out of one.
enum class StuntDragState {
    none = 0,
    is_dragging_to_cell = 1,
    seted_to_cell = 2,
    is_dragging_from_cell = 3,
    drag_ended = 4
};
STICKFALL_ENUM_NAMES(StuntDragState, "none", "is_dragging_to_cell", "seted_to_cell",
                     "is_dragging_from_cell", "drag_ended");
