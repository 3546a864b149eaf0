#pragma once

// Told when its object stops being the EventSystem's selected object: another object was
// selected, or a press went down on something that cannot be selected.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
