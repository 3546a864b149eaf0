#pragma once

#include <memory>
#include <vector>

#include "combat/IAmmoSupplyModule.h"
#include "combat/TracerLine.h"
#include "combat/WeaponState.h"
#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

// The fire cycle every gun shares: a shot starts a cooldown of `fireRate` game seconds, an
// empty magazine is reloaded instead of fired, and a gun whose joint broke never fires again.
class WeaponBase : public Component {
public:
    float fireRate = 0.5f;  // s of game time between two shots
    float lastShotTime = 0.0f;
    // The running trail of the last shot; a new shot leaves a running trail alone.
    RoutineHandle bullletLineCoroutine = 0;

    // Reading it after the cooldown has run out makes the gun ready again.
    WeaponState weaponState();
    void setWeaponState(WeaponState state) { weaponState_ = state; }

    // The infinite module unless another one was given.
    virtual IAmmoSupplyModule& ammoSupplyModule();
    void setAmmoSupplyModule(std::unique_ptr<IAmmoSupplyModule> module);

    // One fire attempt; true only when a bullet actually left the barrel.
    virtual bool ShootInput();
    // Starts the cooldown; a gun's own shot calls this first and says whether a bullet left.
    virtual bool Shoot();

    void OnJointBreak(float breakForce) override;

    template <class V>
    void Fields(V& v) {
        v("fireRate", fireRate);
    }

protected:
    // The trail runs from the muzzle to the bullet's end in 0.8 × `total` seconds of game
    // time, after holding still for `hold` seconds. A trail of no length or no duration ends
    // at once instead of dividing by zero.
    void StartTracer(std::vector<TracerLine> lines, float total, float hold);

private:
    Routine TracerRoutine(std::vector<TracerLine> lines, float total, float hold);

    WeaponState weaponState_ = WeaponState::ready_to_shot;
    std::unique_ptr<IAmmoSupplyModule> ammoSupplyModule_;
};
