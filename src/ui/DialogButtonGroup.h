#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/DialogButton.h"

// One button layout of the dialog window: the single group holds one button, the double
// group two (the first takes the first settings entry, the second the second).
struct DialogButtonGroup {
    Ref<GameObject> groupRoot;
    std::vector<DialogButton> buttons;

    template <class V>
    void Fields(V& v) {
        v("groupRoot", groupRoot);
        v("buttons", buttons);
    }
};
