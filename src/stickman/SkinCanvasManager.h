#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"

// The skin menu panel; it fades in and out as a whole.
class SkinCanvasManager : public Component {
public:
    // Graphics under the panel that keep their alpha.
    std::vector<Ref<UIGraphic>> fadeExceptions;

    // Fades the panel in (and activates it) or out (and deactivates it) over 0.3 s.
    void FadeAlpha(bool inOrOut);

    template <class V>
    void Fields(V& v) {
        v("fadeExceptions", fadeExceptions);
    }
};
