/*
 * Fires bursts, wing shots and a super-mode rocket, each on a clock of its own, from a table with
 * a row for each power level and a last one for super mode. The control calls Fire on every update
 * in which the ship may shoot. Wing shots and the rocket leave at once, while a burst goes on in
 * the Create routine after Fire has returned. The result tells of a new burst alone, so the sound
 * plays once for each burst.
 */
#include "arsenal/ships/alpha_hawk.h"

#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(AlphaHawkGuns);
ENGINE_COMPONENT(Player4Control);

namespace {

struct Row {
    float burstInterval;
    int burstPairs;
    float wingInterval = 0;
    int wingPairs = 0;
    float wingFactor = 0;  // above power 1 the wing shots only feed the combo
};

constexpr Row kFireTable[kFireRows] = {
    {0.35f, 5},            // power 0
    {0.35f, 5, 1, 1, 2},   // 1
    {0.35f, 7},            // 2
    {0.35f, 7, 1, 1},      // 3
    {0.3f, 9, 0.75f, 2},   // 4
    {0.3f, 11},            // 5
    {0.3f, 11, 0.75f, 2},  // 6
    {0.25f, 12, 0.5f, 3},  // super
};

constexpr double kSecondsBetweenPairs = 0.01;
constexpr float kRocketInterval = 0.3f;
constexpr float kRocketFactor = 2;
constexpr int kFireSound = 3;

}  // namespace

void AlphaHawkGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("_namebull1", _namebull1);
    bind.Required("_nameWing", _nameWing);
    bind.Required("_nameSuper", _nameSuper);
    // 12 and 3 are the largest burstPairs and wingPairs in the fire table, so a row with more
    // pairs needs larger numbers here.
    bind.Required("_posAttackLeft", _posAttackLeft, 12);
    bind.Required("_posAttackRight", _posAttackRight, 12);
    bind.Required("_posWingLeft", _posWingLeft, 3);
    bind.Required("_posWingRight", _posWingRight, 3);
}

bool AlphaHawkGuns::Fire(FireMode mode) {
    const Row& row = At(kFireTable, mode.row());
    const bool burstBegins = TimeAttack.Elapsed(row.burstInterval);
    // The routine keeps the damage it was given here, so a change of attack shows only in the next
    // burst.
    if (burstBegins) Start(Create(row.burstPairs, mode.attack));
    if (row.wingPairs > 0 && _timeAttackWing.Elapsed(row.wingInterval)) {
        for (int pair = 0; pair < row.wingPairs; ++pair) {
            Shoot(_nameWing, *At(_posWingLeft, pair), mode.attack * row.wingFactor);
            Shoot(_nameWing, *At(_posWingRight, pair), mode.attack * row.wingFactor);
        }
    }
    if (mode.super && _timeAttackRocket.Elapsed(kRocketInterval))
        Shoot(_nameSuper, object(), mode.attack * kRocketFactor);
    return burstBegins;
}

Routine AlphaHawkGuns::Create(int pairs, float damage) {
    FlashMuzzle();
    for (int pair = 0; pair < pairs; ++pair) {
        Shoot(_namebull1, *At(_posAttackLeft, pair), damage);
        Shoot(_namebull1, *At(_posAttackRight, pair), damage);
        co_await Wait(kSecondsBetweenPairs);
    }
}

void Player4Control::DoUpdate() {
    PlayerControl::DoUpdate();
    if (MayFire() && _guns->Fire(fireMode())) audioControl::Instance->PlayerFire(kFireSound);
}
