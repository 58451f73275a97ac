/*
 * Keeps four bolts from a pool and shows as many as the power level allows, while wing shots and
 * rockets are fired on clocks. The control arms the bolts in DoStart and again in Attack, which
 * hands them damage and rest points. Fire gives them no damage, it only shows and hides them, so a
 * new attack value reaches them by arming.
 */
#include "arsenal/ships/hypersonic.h"

#include "arsenal/bullets/bullet_player_base.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "engine/render/particles.h"

using namespace engine;

ENGINE_COMPONENT(HypersonicGuns);
ENGINE_COMPONENT(Player2Control);

namespace {

struct Row {
    std::size_t bolts;
    MuzzleRun wing;
    MuzzleRun rockets;
    float intervalFactor = 1;
};

constexpr Row kFireTable[kFireRows] = {
    {1, {}, {}},                // power 0
    {1, {0, 2}, {}},            // 1
    {1, {0, 2}, {0, 1}},        // 2
    {2, {0, 2}, {0, 1}},        // 3
    {2, {2, 4}, {0, 1}},        // 4
    {3, {2, 4}, {0, 1}},        // 5
    {3, {2, 4}, {1, 2}},        // 6
    {4, {0, 6}, {0, 3}, 0.8f},  // super
};

constexpr float kSideShotDamage = 1;  // the attack value goes into the bolts alone
constexpr Vec3 kMuzzleOnShip{0, 0.22f, 0};
constexpr Vec3 kMuzzleAboveScreen{0, 10, 0};  // takes the resting bolts out of sight

}  // namespace

void HypersonicGuns::Bind(Binder& bind) {
    ShipGuns::Bind(bind);
    bind.Required("StartPosAttack", StartPosAttack);
    bind.Required("BlName", BlName);
    bind.Required("BlWingName", BlWingName);
    bind.Required("BLRK", BLRK);
    bind.Required("PosWing", PosWing, 6);
    bind.Required("PosRk", PosRk, 3);
    bind.Required("TimeRateWing", TimeRateWing);
    bind.Required("TimeRateRk", TimeRateRk);
    bind.Required("particl", particl);
}

void HypersonicGuns::ArmBolts(float damage, const RestPoints& restPoints, Player2Control* ship) {
    for (std::size_t i = 0; i < kBolts; ++i) {
        Ref<Object>& bolt = ListBullet[i];
        // A bolt that is already held is only set up anew, not fetched a second time.
        if (!bolt) {
            bolt = MyPool::Create(_namePool, BlName);
            bolt->Hide();
        }
        bolt->Get<BulletPlayerBase>().InitBlPlayer2(*StartPosAttack, damage, static_cast<int>(i), restPoints[i], ship);
    }
}

void HypersonicGuns::Fire(FireMode mode) {
    const Row& row = At(kFireTable, mode.row());
    if (!particl->playing()) particl->Play();
    ShowBolts(row.bolts);
    // The factor shortens both side intervals in super mode: 0.5 s would become 0.5 * 0.8 = 0.4 s.
    if (row.wing && TimeAttackWing.Due(TimeRateWing * row.intervalFactor))
        Volley(BlWingName, row.wing.of(PosWing), kSideShotDamage);
    if (row.rockets && TimeAttackRk.Due(TimeRateRk * row.intervalFactor))
        Volley(BLRK, row.rockets.of(PosRk), kSideShotDamage);
}

void HypersonicGuns::CeaseFire() {
    particl->Stop();
    ShowBolts(0);
}

void HypersonicGuns::ShowBolts(std::size_t count) {
    // A count of 2 shows bolts 0 and 1 and hides 2 and 3. The test for an empty reference lets
    // this run before the bolts are armed.
    for (std::size_t i = 0; i < kBolts; ++i)
        if (ListBullet[i]) ListBullet[i]->SetActive(i < count);
}

void Player2Control::Bind(Binder& bind) {
    ArmedShip::Bind(bind);
    bind.Required("_endPos", _endPos);
}

void Player2Control::DoStart() {
    PlayerControl::DoStart();
    _guns->ArmBolts(_damge, _endPos, this);
}

void Player2Control::Attack() {
    // Undoes the move above the screen that DoUpdate makes while attack is not accepted.
    _guns->StartPosAttack->SetLocalPosition(kMuzzleOnShip);
    _guns->ArmBolts(_damge, _endPos, this);
}

void Player2Control::DoUpdate() {
    PlayerControl::DoUpdate();
    if (!acceptAttack) _guns->StartPosAttack->SetPosition(kMuzzleAboveScreen);
    if (MayFire())
        _guns->Fire(fireMode());
    else if (!acceptAttack && !GameManager::Instance->_checkPointPause)
        _guns->CeaseFire();
}

void Player2Control::Hit(float damage) {
    PlayerControl::Hit(damage);
    // Tested after the base call, so that a change it makes to _hp counts at once.
    if (_hp <= 0) _guns->CeaseFire();
}
