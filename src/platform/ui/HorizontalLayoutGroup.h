#pragma once

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

// Lays the active children of its object out in one row, centred on the object's rect, in
// child order with `spacing` canvas units between them: a child switched off leaves no gap,
// the others close up and stay centred. Each child keeps its size and its vertical place;
// its horizontal anchors and pivot are centred and its anchored x is set by the row.
class HorizontalLayoutGroup : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("spacing", spacing);
    }

    float spacing = 0.0f;

    // Places the children now; the layout calls it before placing any of them.
    void Arrange();
};
