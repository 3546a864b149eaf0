/*
 * Runs a gun's fire cycle and draws the trail of its shots. ShootInput acts on the state that
 * weaponState reports, asks the ammo module for a round and hands over to the virtual Shoot, which
 * starts the cooldown. No timer ends the cooldown: it is lifted when the state is next read.
 * Trails run separately as a routine, one at a time.
 */
#include "combat/WeaponBase.h"

#include <cmath>

#include "combat/InfiniteAmmoSupplyModule.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

WeaponState WeaponBase::weaponState() {
    // The comparison is strict: a shot at 10.0 s with a fireRate of 0.5 leaves the gun cooling at
    // exactly 10.5 s and ready just after.
    if (weaponState_ == WeaponState::cooldown && Time::time() > lastShotTime + fireRate)
        weaponState_ = WeaponState::ready_to_shot;
    return weaponState_;
}

IAmmoSupplyModule& WeaponBase::ammoSupplyModule() {
    if (!ammoSupplyModule_) ammoSupplyModule_ = std::make_unique<InfiniteAmmoSupplyModule>();
    return *ammoSupplyModule_;
}

void WeaponBase::setAmmoSupplyModule(std::unique_ptr<IAmmoSupplyModule> module) {
    ammoSupplyModule_ = std::move(module);
}

bool WeaponBase::ShootInput() {
    switch (weaponState()) {
        case WeaponState::ready_to_shot: {
            IAmmoSupplyModule& ammo = ammoSupplyModule();
            if (ammo.HasAmmo()) {
                // The round is taken before Shoot runs, so it is spent even if an override reports
                // that no bullet left.
                ammo.OnShoot();
                return Shoot();
            }
            ammo.Reload();
            weaponState_ = WeaponState::reloading;
            return false;
        }
        case WeaponState::reloading:
            // This attempt only makes the gun ready; firing takes another call.
            if (ammoSupplyModule().HasAmmo()) weaponState_ = WeaponState::ready_to_shot;
            return false;
        case WeaponState::cooldown:
        case WeaponState::broken:
            return false;
    }
    return false;
}

bool WeaponBase::Shoot() {
    weaponState_ = WeaponState::cooldown;
    lastShotTime = Time::time();
    return true;
}

void WeaponBase::OnJointBreak(float /*breakForce*/) {
    weaponState_ = WeaponState::broken;
}

void WeaponBase::StartTracer(std::vector<TracerLine> lines, float total, float hold) {
    // A nonzero handle marks a running trail, and the routine sets it back to zero as its last
    // step.
    if (bullletLineCoroutine != 0) return;
    // A trail with nothing to show ends inside StartRoutine, which then hands back no handle.
    bullletLineCoroutine = StartRoutine(TracerRoutine(std::move(lines), total, hold));
}

Routine WeaponBase::TracerRoutine(std::vector<TracerLine> lines, float total, float hold) {
    for (TracerLine& trail : lines) {
        if (!trail.line) continue;
        trail.line->gameObject()->SetActive(true);
        trail.line->setUseWorldSpace(true);
        trail.line->setPositionCount(2);
        trail.line->SetPosition(0, trail.origin);
        trail.line->SetPosition(1, trail.end);
    }
    // No length or no duration would make the step below 0/0 on a paused frame, and a trail
    // stuck at NaN would never end nor let another one start.
    const bool runs = std::isfinite(total) && total > 0.0f;
    if (runs && hold > 0.0f) co_await WaitSeconds(hold);
    // Starting at 0.2 leaves 0.8 of the range to cover. With a total of 0.5 s the trail takes
    // about 0.4 s, and at t = 0.6 its tail is halfway to the end.
    float t = 0.2f;
    while (runs && t < 1.0f) {
        const float along = Mathf::Clamp01((t - 0.2f) / 0.8f);
        for (TracerLine& trail : lines)
            if (trail.line)
                trail.line->SetPosition(0, trail.origin + (trail.end - trail.origin) * along);
        t += Time::deltaTime() / total;
        co_await NextFrame();
    }
    for (TracerLine& trail : lines)
        if (trail.line) trail.line->gameObject()->SetActive(false);
    bullletLineCoroutine = 0;
}
