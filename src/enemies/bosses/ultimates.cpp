// The attack schedules of the ten boss ids.

#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "enemies/bosses/black_hole.h"
#include "enemies/bosses/boss.h"
#include "enemies/guns/gun.h"
#include "enemies/hostile.h"

using namespace engine;

namespace {

constexpr float kCeasefireSeconds = 1;  // before the attack animation of the big shot
constexpr float kLaserStandSeconds = 2.5f;
constexpr float kReloadSeconds = 2;
constexpr float kChargeSeconds = 1;

constexpr int kHolesPerBarrage = 3;
constexpr float kHoleInterval = 1;
constexpr float kBarrageSpeed = 3;
constexpr float kFirstHoleSpeed = 5;
// Holes come to rest anywhere from -3.5 to 3.5 across, and always below y = 0.
constexpr Rect kHoleTargets{{-3.5f, -5}, {3.5f, -0.25f}};

constexpr int kLoneGuardBoss = 6;  // replaces its minion singly; all others send pairs
constexpr float kMinionSpeed = 5;
constexpr float kGuardHealth = 10000;
constexpr float kGuardFlightSeconds = 1;
constexpr int kRowLength = 6;
// With kRowStep this gives six places from right to left: x = 3.5, 2.1, 0.7, -0.7, -2.1 and -3.5.
constexpr Vec3 kRowStart{3.5f, 7, 0};
constexpr Vec3 kRowStep{-1.4f, 0, 0};
constexpr float kRowHealth = 1000;

// The last map of each world, and the finale.
bool OnUltimateMap() {
    const int map = GameManager::_idMap;
    // The remainder test counts maps from 0: with, say, 10 maps to a world it would pick 9 and 19.
    // The finale has its own test, so it counts wherever it falls in its world.
    return map == GameManager::kLastMap || map % GameManager::kMapsPerWorld == GameManager::kMapsPerWorld - 1;
}

}  // namespace

// Binds the fields that the schedules read. A field is required of the ids whose routines depend
// on it and optional for the rest, so a boss has to supply only its own settings. The lists must
// keep step with kSchedules: id 7 needs _ulti2, for instance, because CreateBulletBoss7 and the
// CreateUltiBoss2 that it starts both throw black holes.
void Boss1Controll::BindSchedule(Binder& bind) {
    // Comes first, since neededBy compares against the id at once.
    bind.Required("_checkIdBoss", _checkIdBoss);
    const auto neededBy = [&](std::initializer_list<int> ids, std::string_view name, auto& field) {
        if (std::ranges::count(ids, _checkIdBoss) > 0)
            bind.Required(name, field);
        else
            bind.Optional(name, field);
    };
    neededBy({1, 2, 3, 4, 5, 6, 7, 8, 10}, "_timeDelayUltimate", _timeDelayUltimate);
    neededBy({1, 2, 6, 7}, "_pos", _pos);
    neededBy({1, 6}, "_ultimate", _ultimate);
    neededBy({1, 6}, "_speedUltimate", _speedUltimate);
    neededBy({1}, "_ani", _ani);
    neededBy({2, 7}, "_ulti2", _ulti2);
    neededBy({3}, "_ulti", _ulti);
    // Id 6 uses this part too, but can do without it, and so tests it before use.
    neededBy({4, 5}, "_ultimateBoss4", _ultimateBoss4);
    neededBy({8, 9}, "_timeDelayGun", _timeDelayGun);
    neededBy({8}, "_gunBase", _gunBase);
    neededBy({9}, "_gunFollowBase", _gunFollowBase);
}

// Looks up the boss id and starts up to two routines side by side: the ultimate only on the maps
// that OnUltimateMap picks, the other on any map. On an ordinary map id 6 therefore fires its big
// shots but summons no guard, and ids 1 to 5 start no routine at all.
void Boss1Controll::StartSchedule() {
    struct Row {
        int id;
        Schedule ultimate;
        Schedule always;
    };
    static constexpr Row kSchedules[] = {
        {1, &Boss1Controll::CreateUltiBoss1, nullptr},
        {2, &Boss1Controll::CreateUltiBoss2, nullptr},
        {3, &Boss1Controll::CreateUltiBoss3, nullptr},
        {4, &Boss1Controll::CreateUltiBoss4, nullptr},
        {5, &Boss1Controll::CreateUltiBoss4, nullptr},
        {6, &Boss1Controll::CreateUltiBoss6, &Boss1Controll::CreateBulletBoss6},
        {7, &Boss1Controll::CreateUltiBoss7, &Boss1Controll::CreateBulletBoss7},
        {8, &Boss1Controll::CreateUltiBoss8, &Boss1Controll::TestGunBoss8},
        {9, nullptr, &Boss1Controll::TestGunBoss9},
        {10, nullptr, &Boss1Controll::CreateUltiBoss10},
    };
    const Row* row = std::ranges::find(kSchedules, _checkIdBoss, &Row::id);
    if (row == std::end(kSchedules)) return;
    if (row->ultimate != nullptr && OnUltimateMap()) Start((this->*row->ultimate)());
    if (row->always != nullptr) Start((this->*row->always)());
}

// The animation's events stop the boss, fire the big shot and end the ceasefire.
Routine Boss1Controll::CreateUltiBoss1() {
    for (;;) {
        co_await Wait(_timeDelayUltimate);
        // From here until BackFire, Hit takes no health off the boss.
        _checkFire = false;
        co_await Wait(kCeasefireSeconds);
        _ani->Restart("Boss1-Attack");
    }
}

Routine Boss1Controll::CreateUltiBoss2() {
    for (;;) {
        co_await Wait(_timeDelayUltimate);
        for (int hole = 0; hole < kHolesPerBarrage; ++hole) {
            ThrowBlackHole(kBarrageSpeed);
            // The last hole is followed by this wait too, so a full round takes _timeDelayUltimate
            // plus 3 seconds.
            co_await Wait(kHoleInterval);
        }
    }
}

// The beam outlasts the stand by a second, and so ends with a sweep.
Routine Boss1Controll::CreateUltiBoss3() {
    for (;;) {
        // The laser takes 3.6 seconds from Show to switch itself off and the stand lasts 2.5, so
        // this delay has to exceed 1.1 seconds for the next Show to find the laser off.
        co_await Wait(_timeDelayUltimate);
        _ulti->Show();
        _checkFire = false;
        StartAttack();
        co_await Wait(kLaserStandSeconds);
        BackFire();
    }
}

// Shared by ids 4 and 5. It shows the part once and ends; no schedule of theirs hides it again.
Routine Boss1Controll::CreateUltiBoss4() {
    co_await Wait(_timeDelayUltimate);
    _ultimateBoss4->Show();
}

// Sends one guard and ends. CreateUlti6 starts it afresh after a loss, so a replacement also waits
// out _timeDelayUltimate.
Routine Boss1Controll::CreateUltiBoss6() {
    co_await Wait(_timeDelayUltimate);
    SummonGuard("UltimateBoss6");
}

Routine Boss1Controll::CreateUltiBoss7() {
    co_await Wait(_timeDelayUltimate);
    SummonGuard("UltimateBoss7");
}

Routine Boss1Controll::CreateUltiBoss8() {
    for (;;) {
        co_await Wait(_timeDelayUltimate);
        // Nothing waits inside this loop, so the row appears all at once. The next row comes after
        // the delay, whether or not this one has been shot down.
        for (int place = 0; place < kRowLength; ++place) {
            const Vec3 position = kRowStart + kRowStep * static_cast<float>(place);
            auto& minion = MyPool::Create(kEnemyPool, "E0").Get<EnemyBase>();
            minion.Init({.speed = kMinionSpeed, .position = position, .hp = kRowHealth}, kStraightDown);
            minion._checkUltimateBoss6 = true;
        }
    }
}

Routine Boss1Controll::CreateUltiBoss10() {
    co_await Wait(_timeDelayUltimate);
    SummonGuard("UltimateBoss6");
    SummonGuard("UltimateBoss6");
}

// Replaces lost minions. Id 6 starts a new guard for each loss; for other ids the first loss only
// raises the count to 1, and the second sets it back to 0 and calls a pair.
void Boss1Controll::CreateUlti6() {
    if (_checkIdBoss == kLoneGuardBoss) {
        Start(CreateUltiBoss6());
    } else if (++_countUltiBoss10 == 2) {
        _countUltiBoss10 = 0;
        Start(CreateUltiBoss10());
    }
}

Routine Boss1Controll::CreateBulletBoss6() {
    for (;;) {
        // A round takes 3 seconds: 2 of reloading, then 1 with the sign on before the shot.
        co_await Wait(kReloadSeconds);
        if (_ultimateBoss4) _ultimateBoss4->Show();
        co_await Wait(kChargeSeconds);
        FireBigShot();
        if (_ultimateBoss4) _ultimateBoss4->Hide();
    }
}

// Opens with a single, faster hole and hands over to the endless barrages, which wait out the same
// delay again: with 4 seconds, the first hole comes at 4 and the first barrage at 8.
Routine Boss1Controll::CreateBulletBoss7() {
    co_await Wait(_timeDelayUltimate);
    ThrowBlackHole(kFirstHoleSpeed);
    Start(CreateUltiBoss2());
}

Routine Boss1Controll::TestGunBoss8() {
    co_await Wait(_timeDelayGun);
    // Index 1 is the second gun, so the list needs at least two entries.
    At(_gunBase, 1)->SetEnabled(true);
}

Routine Boss1Controll::TestGunBoss9() {
    co_await Wait(_timeDelayGun);
    At(_gunFollowBase, 1)->SetEnabled(true);
}

void Boss1Controll::ThrowBlackHole(float flightSpeed) {
    // ThrowInto has to follow each Create, since a pooled hole keeps the target and the arrival
    // flag of its last flight.
    MyPool::Create(kEnemyPool, _ulti2, _pos->position()).Get<UltimateBoss3>().ThrowInto(kHoleTargets, flightSpeed);
}

// A guard flies out below the boss, and hovers there until it is shot down.
void Boss1Controll::SummonGuard(Name item) {
    auto& guard = MyPool::Create(kEnemyPool, item).Get<EnemyBase>();
    // The guard sets out from where the boss is now and carries the boss's own damage, which came
    // with the wave's slot.
    guard.OneTarget({.speed = kMinionSpeed, .position = object().position(), .hp = kGuardHealth, .damage = _damge},
                    kStraightDown, kGuardFlightSeconds);
    guard._checkUltimateBoss6 = true;
}
