#pragma once

// The scene's run zone, put back to its start on a soft restart. The on-screen controls and the
// HUD talk to it through the jump operations; the defaults do nothing so a zone without a jump
// choice can ignore them.
class IRunZoneTrigger {
public:
    virtual ~IRunZoneTrigger() = default;
    virtual void LevelReset() = 0;
    virtual void OnJumpDirectionChoose(float progress) { (void)progress; }
    virtual void GetJumpInput() {}
    virtual void GetJumpDirectionRotation(int direction) { (void)direction; }
};
