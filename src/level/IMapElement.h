#pragma once

// A level element that designers switch on and off from map events and collider event senders
// (pistons, blades). Nothing in the code calls these; they are targets for bound actions.
class IMapElement {
public:
    virtual ~IMapElement() = default;
    virtual void StartUse() = 0;
    virtual void StopUse() = 0;
    virtual bool IsUsed() = 0;
};
