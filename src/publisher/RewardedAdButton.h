#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

// Keeps a button that needs a rewarded advertisement honest: while none is ready it cannot be
// pressed and says so, so a press never silently does nothing.
class RewardedAdButton : public Component {
public:
    Ref<Button> button;
    Ref<UIText> label;
    std::string readyText;
    std::string waitingText = "Loading...";

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("label", label);
        v("readyText", readyText);
        v("waitingText", waitingText);
    }

    bool ready() const { return ready_; }

    void Start() override;
    void Update() override;

private:
    void Apply(bool ready);

    bool ready_ = true;
    bool applied_ = false;
};
