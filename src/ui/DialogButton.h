#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

// The parts of one dialog button that the window writes: its picture (tinted by the
// settings' colour), its label and the clickable button.
struct DialogButton {
    Ref<UIImage> buttonImage;
    Ref<UIText> buttonText;
    Ref<Button> buttonComponent;

    template <class V>
    void Fields(V& v) {
        v("buttonImage", buttonImage);
        v("buttonText", buttonText);
        v("buttonComponent", buttonComponent);
    }
};
