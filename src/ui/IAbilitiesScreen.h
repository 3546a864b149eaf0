#pragma once

// The abilities screen as the hub opens and closes it.
class IAbilitiesScreen {
public:
    virtual ~IAbilitiesScreen() = default;
    virtual void FadeAlpha(bool inOrOut) = 0;
};
