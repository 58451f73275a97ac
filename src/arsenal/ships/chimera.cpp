/*
 * Fires a main volley and two side guns, each when its own clock says that it is overdue. The main
 * gun has a set of muzzles for each fire row, so power changes the shape of the volley, while the
 * side guns keep their muzzles and join in from a certain power. The control calls Fire on each
 * update in which the ship may shoot.
 */
#include "arsenal/ships/chimera.h"

#include <string>

#include "arsenal/bullets/bullet_player_base.h"

using namespace engine;

ENGINE_COMPONENT(ChimeraGuns);
ENGINE_COMPONENT(Player6Control);

namespace {

constexpr float kLeadingShotSpeeds[] = {15, 19, 21, 17};  // these stagger a volley; the rest keep their own
constexpr int kSideGun1Power = 2;
constexpr int kSideGun2Power = 5;
constexpr float kSideGun1Factor = 1.5f;
constexpr float kSideGun2Factor = 2;

}  // namespace

void ChimeraGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("Bl1", Bl1);
    bind.Required("Bl2", Bl2);
    bind.Required("Bl3", Bl3);
    // Row 0 has a name without a number; the loop then binds "PosAttack1_1" to "PosAttack1_7".
    bind.Required("PosAttack1", PosAttack1[0]);
    for (std::size_t row = 1; row < PosAttack1.size(); ++row)
        bind.Required("PosAttack1_" + std::to_string(row), PosAttack1[row]);
    bind.Required("PosShotG", PosShotG);
    bind.Required("PosShotGun2", PosShotGun2);
    bind.Required("TimeRateMainGun", TimeRateMainGun, kPowerLevels);
    bind.Required("TimeRateShotGun1", TimeRateShotGun1, kPowerLevels);
    bind.Required("TimeRateShotGun2", TimeRateShotGun2, kPowerLevels);
}

void ChimeraGuns::Fire(FireMode mode) {
    if (TimeAttack.Overdue(At(TimeRateMainGun, mode.levelIn(TimeRateMainGun))))
        FireMainVolley(At(PosAttack1, mode.row()), mode.attack);
    // Super mode's row is 7, which passes both power gates, but the interval still comes from the
    // entry for the present power level.
    if (mode.row() >= kSideGun1Power && TimeAttackShotGun1.Overdue(At(TimeRateShotGun1, mode.power)))
        Volley(Bl2, PosShotG, mode.attack * kSideGun1Factor);
    if (mode.row() >= kSideGun2Power && TimeAttackShotGun2.Overdue(At(TimeRateShotGun2, mode.power)))
        Volley(Bl3, PosShotGun2, mode.attack * kSideGun2Factor);
}

void ChimeraGuns::FireMainVolley(const Muzzles& muzzles, float damage) {
    FlashMuzzle();
    for (std::size_t i = 0; i < muzzles.size(); ++i) {
        BulletPlayerBase& shot = Shoot(Bl1, *muzzles[i], damage);
        if (i < std::size(kLeadingShotSpeeds)) shot.speed = kLeadingShotSpeeds[i];
    }
}

void Player6Control::DoUpdate() {
    PlayerControl::DoUpdate();
    if (MayFire()) _guns->Fire(fireMode());
}
