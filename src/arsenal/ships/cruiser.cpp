/*
 * Fires a main gun in a cycle of three steps, with a shotgun and wing shots on clocks of their
 * own. Fire takes intervals and wing muzzles from the row for the present mode, and countAttack
 * carries the cycle on from one main shot to the next, even when the row changes. The result
 * speaks for the main gun alone, and the control plays the fire sound by it.
 */
#include "arsenal/ships/cruiser.h"

#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(CruiserGuns);
ENGINE_COMPONENT(Player1Control);

namespace {

struct Row {
    float mainInterval;
    bool wide;              // the outer pairs join the main cycle
    float shotgunInterval;  // 0: none
    float wingInterval;
    MuzzleRun wing;
};

// A run is a first muzzle and a count: {2, 4} takes wing muzzles 2 to 5. No run may go beyond the
// six that Bind asks for.
constexpr Row kFireTable[kFireRows] = {
    {0.10f, false, 0, 0, {}},            // power 0
    {0.09f, false, 1.25f, 0, {}},        // 1
    {0.09f, true, 1.25f, 0, {}},         // 2
    {0.09f, true, 0, 0.1f, {0, 2}},      // 3
    {0.09f, true, 1, 0.1f, {0, 2}},      // 4
    {0.09f, true, 0, 0.1f, {2, 4}},      // 5
    {0.09f, true, 0.75f, 0.1f, {2, 4}},  // 6
    {0.05f, true, 0.5f, 0.05f, {0, 6}},  // super
};

constexpr MuzzleRun kInnerPair{0, 2};
constexpr MuzzleRun kOuterPairByStep[] = {{2, 2}, {4, 2}, {2, 2}};
constexpr int kCycleSteps = 3;
constexpr float kShotgunFactor = 2;
constexpr int kFireSound = 0;

}  // namespace

void CruiserGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("Bl1", Bl1);
    bind.Required("Bl2", Bl2);
    bind.Required("Bl3", Bl3);
    bind.Required("BlShotG", BlShotG);
    bind.Required("BlWing", BlWing);
    bind.Required("PosAttack1_1", PosAttack1_1);
    bind.Required("PosAttack1_2", PosAttack1_2, 6);
    bind.Required("PosShotG", PosShotG);
    bind.Required("PosShotW", PosShotW, 6);
}

bool CruiserGuns::Fire(FireMode mode) {
    const Row& row = At(kFireTable, mode.row());
    const bool mainFires = TimeAttack.Due(row.mainInterval);
    if (mainFires) FireMainStep(row.wide, mode.attack);
    if (row.shotgunInterval > 0 && TimeAttackShotGun.Due(row.shotgunInterval))
        Volley(BlShotG, PosShotG, mode.attack * kShotgunFactor);
    if (row.wing && TimeAttackWingGun.Due(row.wingInterval)) Volley(BlWing, row.wing.of(PosShotW), mode.attack);
    return mainFires;
}

void CruiserGuns::FireMainStep(bool wide, float damage) {
    FlashMuzzle();
    // The step moves on before it is used, so the first shot is step 1: the inner pair, and
    // muzzles 4 and 5 if wide. Step 2 has the inner pair with 2 and 3, step 0 the centre with 2
    // and 3.
    countAttack = (countAttack + 1) % kCycleSteps;
    if (countAttack == 0)
        Shoot(Bl1, *PosAttack1_1, damage);
    else
        Volley(Bl2, kInnerPair.of(PosAttack1_2), damage);
    if (wide) Volley(Bl3, kOuterPairByStep[countAttack].of(PosAttack1_2), damage);
}

void Player1Control::DoUpdate() {
    PlayerControl::DoUpdate();
    if (MayFire() && _guns->Fire(fireMode())) audioControl::Instance->PlayerFire(kFireSound);
}
