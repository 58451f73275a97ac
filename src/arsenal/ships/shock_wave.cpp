/*
 * Fires bursts of waves from a routine, side rockets on a clock, and tells the control when to
 * light its two lasers. Fire stores the mode on each call but starts a burst only while _checkFire
 * is false; the routine clears the flag when it is done, which holds the next burst back until
 * then. The control lights both beams together.
 */
#include "arsenal/ships/shock_wave.h"

#include "arsenal/ships/side_laser.h"

using namespace engine;

ENGINE_COMPONENT(ShockWaveGuns);
ENGINE_COMPONENT(Player5Control);

namespace {

struct Row {
    bool rockets;
    bool lasers;
};

constexpr Row kFireTable[kFireRows] = {
    {false, false},  // power 0
    {false, false},  // 1
    {true, false},   // 2
    {false, true},   // 3
    {true, true},    // 4
    {true, true},    // 5
    {true, true},    // 6
    {true, true},    // super
};

constexpr MuzzleRun kRocketMuzzles{0, 2};
constexpr int kWavesPerSuperBurst = 5;
constexpr float kLitLaserWidth = 0.35f;

}  // namespace

void ShockWaveGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("Bl1", Bl1);
    bind.Required("BlRocket", BlRocket);
    bind.Required("PosAttack", PosAttack);
    bind.Required("PosShotG", PosShotG, 2);
    bind.Required("TimeRate", TimeRate);
    bind.Required("_countBulletMain", _countBulletMain, kPowerLevels);
    bind.Required("TimeRateMainGun", TimeRateMainGun, kPowerLevels);
    bind.Required("TimeRateShotGun", TimeRateShotGun, kPowerLevels);
}

bool ShockWaveGuns::Fire(FireMode mode) {
    const Row& row = At(kFireTable, mode.row());
    _mode = mode;
    // OnEnabled clears the flag too, so guns that are enabled again can start a burst whatever
    // state they were left in.
    if (!_checkFire) {
        _checkFire = true;
        FlashMuzzle();
        Start(mode.super ? CreateSuper() : CreateNormal());
    }
    // Rockets and lasers share this tick, so the clock is asked once and the answer kept. In super
    // mode the lasers do not wait for it.
    const bool sideTick = TimeAttackShotGun.Due(At(TimeRateShotGun, mode.levelIn(TimeRateShotGun)));
    if (sideTick && row.rockets) Volley(BlRocket, kRocketMuzzles.of(PosShotG), mode.attack);
    return row.lasers && (sideTick || mode.super);
}

Routine ShockWaveGuns::CreateNormal() {
    // Count and damage are read anew for each wave. If power rises from a level with 3 waves to
    // one with 5, the running burst goes on to 5.
    for (int wave = 0; wave < At(_countBulletMain, _mode.power); ++wave) {
        Shoot(Bl1, *PosAttack, _mode.attack);
        co_await Wait(TimeRate);
    }
    co_await Wait(At(TimeRateMainGun, _mode.power));
    _checkFire = false;
}

Routine ShockWaveGuns::CreateSuper() {
    for (int wave = 0; wave < kWavesPerSuperBurst; ++wave) {
        Shoot(Bl1, *PosAttack, _mode.attack);
        co_await Wait(TimeRate);
    }
    // No further pause follows, so the next burst can begin at the next call of Fire.
    _checkFire = false;
}

void Player5Control::Bind(Binder& bind) {
    ArmedShip::Bind(bind);
    bind.Required("_lazerLeft", _lazerLeft);
    bind.Required("_lazerRight", _lazerRight);
}

void Player5Control::DoUpdate() {
    PlayerControl::DoUpdate();
    // Fire comes before the laser test, so waves and rockets go on while the beams are shown. The
    // left beam stands for both.
    if (!MayFire() || !_guns->Fire(fireMode()) || _lazerLeft->object().activeSelf()) return;
    _lazerLeft->Init(_damge, *this);
    _lazerRight->Init(_damge, *this);
}

void Player5Control::ActionOnWin() {
    PlayerControl::ActionOnWin();
    if (_lazerLeft->width() <= kLitLaserWidth) return;
    _lazerLeft->FadeOut();
    _lazerRight->FadeOut();
}
