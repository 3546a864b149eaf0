#pragma once

// The heads-up display's release button, shown while the figure holds on to something. The
// figure finds it among the scene's objects; a scene without one simply has no button.
class IUngrabButtonDisplay {
public:
    virtual ~IUngrabButtonDisplay() = default;
    virtual void ShowUngrabButton(bool show) = 0;
};
