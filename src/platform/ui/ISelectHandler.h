#pragma once

// Told when the EventSystem makes its object the selected one (a text field taking the
// keyboard).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
