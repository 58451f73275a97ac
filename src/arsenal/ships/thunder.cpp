/*
 * Fires a main gun, wing shots and rockets, each at a base interval multiplied by a factor from
 * the row. RowFor picks the row for a mode, and Fire takes it together with a separate attack
 * value. The result covers the main gun only, and the control plays the fire sound by it.
 */
#include "arsenal/ships/thunder.h"

#include "arsenal/targets.h"
#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(ThunderGuns);
ENGINE_COMPONENT(Player3Control);

namespace {

// The fourth value is allRockets, so powers 3 to 5 hold back two rocket muzzles. At power 5 a wing
// interval of 2 s would become 2 * 0.55 = 1.1 s.
constexpr ThunderGuns::Row kFireTable[kFireRows] = {
    {1, 0, 0},             // power 0
    {1, 1, 0},             // 1
    {1, 0.85f, 0},         // 2
    {1, 0.85f, 1, false},  // 3
    {1, 0.7f, 1, false},   // 4
    {1, 0.55f, 1, false},  // 5
    {1, 0.55f, 0.85f},     // 6
    {0.5f, 0.4f, 0.5f},    // super
};

constexpr float kRocketFactor = 2;
constexpr int kFireSound = 1;

MuzzleView InUse(MuzzleView muzzles, bool all) {
    // The size is unsigned, so max keeps the subtraction from wrapping: six muzzles leave four,
    // one leaves none.
    return all ? muzzles : muzzles.first(std::max<std::size_t>(muzzles.size(), 2) - 2);
}

}  // namespace

ThunderGuns::Row ThunderGuns::RowFor(FireMode mode) { return At(kFireTable, mode.row()); }

void ThunderGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("BlMain", BlMain);
    bind.Required("BlWing", BlWing);
    bind.Required("BlRk", BlRk);
    bind.Required("PosAttack", PosAttack);
    bind.Required("PosAttackW", PosAttackW);
    bind.Required("PosAttackRk", PosAttackRk);
    bind.Required("TimeRate", TimeRate);
    bind.Required("TimeRateWing", TimeRateWing);
    bind.Required("TimeRateRk", TimeRateRk);
}

bool ThunderGuns::Fire(const Row& row, float attack) {
    const bool mainFires = TimeAttack.Due(TimeRate * row.mainFactor);
    if (mainFires) {
        FlashMuzzle();
        Volley(BlMain, PosAttack, attack);
    }
    if (row.wingFactor > 0 && TimeAttackWing.Due(TimeRateWing * row.wingFactor))
        Volley(BlWing, InUse(PosAttackW, row.allMissiles), attack, FirstListedEnemy());
    if (row.rocketFactor > 0 && TimeAttackRk.Due(TimeRateRk * row.rocketFactor))
        Volley(BlRk, InUse(PosAttackRk, row.allRockets), attack * kRocketFactor);
    return mainFires;
}

void Player3Control::DoUpdate() {
    PlayerControl::DoUpdate();
    if (MayFire() && _guns->Fire(ThunderGuns::RowFor(fireMode()), _damge))
        audioControl::Instance->PlayerFire(kFireSound);
}
