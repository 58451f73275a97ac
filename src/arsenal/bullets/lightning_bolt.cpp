#include "arsenal/bullets/lightning_bolt.h"

#include <utility>

#include "arsenal/ships/hypersonic.h"
#include "arsenal/targets.h"
#include "enemies/enemy_base.h"
#include "engine/engine.h"
#include "engine/render/ribbons/bolt.h"

using namespace engine;

ENGINE_COMPONENT(BulletPlayer2Control);

void BulletPlayer2Control::Bind(Binder& bind) {
    BulletPlayerBase::Bind(bind);
    bind.Required("Lighting", Lighting);
    bind.Required("_endMarker", _endMarker);
    bind.Required("_period", _period);
}

void BulletPlayer2Control::InitBlPlayer2(Object& StartObj, float damage, int indexBl2, Vec3 EndPosion,
                                         Player2Control* pl2) {
    BulletPlayerBase::InitBlPlayer2(StartObj, damage, indexBl2, EndPosion, pl2);
    _start = StartObj;
    _restPoint = EndPosion;
    _damage = damage;
    player = pl2;
    indexBl = indexBl2;
}

// A bolt that comes back on must not show where it last struck.
void BulletPlayer2Control::DoEnable() {
    Lighting->Clear();
    _endMarker->Hide();
}

void BulletPlayer2Control::DoUpdate() {
    if (!_start) return ReturnToPool();
    if (player) {
        OrderEnemies();
        CallNull();  // in every frame: the other bolts and the battle change the list too
    }
    MoveLine();
    if (_countdown <= Time::kTolerance) {
        _countdown += _period;
        Lighting->Strike(Lighting->point(0), Lighting->point(1));
        CallAttack();
    }
    _countdown -= Time::delta();
}

// One pass of a bubble sort on the battle's own list, which so settles nearest first within a few frames.
void BulletPlayer2Control::OrderEnemies() {
    const auto enemies = ListedEnemies();
    const Vec3 ship = player->object().position();
    const auto distance = [&](std::size_t i) { return Length(enemies[i]->object().position() - ship); };
    for (std::size_t i = 0; i + 1 < enemies.size(); ++i)
        if (distance(i) > distance(i + 1)) std::swap(enemies[i], enemies[i + 1]);
}

// Bolts beyond the number of enemies share out the further lock-on points, so that all can strike one boss.
Object* BulletPlayer2Control::GetTarget(int index) {
    const auto enemies = ListedEnemies();
    const int count = static_cast<int>(enemies.size());
    if (index < count) {
        e = At(enemies, index);
        return e->GetPosition(0);
    }
    int takenBefore = index - count;
    for (const auto& enemy : enemies) {
        for (int point = 1; Object* found = enemy->GetPosition(point); ++point) {
            if (takenBefore-- > 0) continue;
            e = enemy;
            return found;
        }
    }
    e = nullptr;
    return nullptr;
}

void BulletPlayer2Control::CallAttack() {
    if (e && e->object().active()) DamageTarget(e->object(), _damage);
}

// Moved in every frame, so that the line stays on a ship that moves between two strikes.
void BulletPlayer2Control::MoveLine() {
    const Vec3 end = _end ? _end->position() : _restPoint;
    Lighting->SetPoint(0, _start->position());
    Lighting->SetPoint(1, end);
    _endMarker->SetPosition(end);
    _endMarker->SetActive(static_cast<bool>(_end));
}
