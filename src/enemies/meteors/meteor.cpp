/*
 * Drives meteors that drift about the screen, rebound and break up. Init picks damage and speed by
 * id, and each change of course goes through Head, which keeps `direction` and the body's velocity
 * in step. OnFrame brings strays back, and triggers handle walls, other meteors and the ship. When
 * Hit uses up the health, the meteor explodes, may drop a reward, may split, and leaves the wave.
 */
#include "enemies/meteors/meteor.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/my_pool.h"
#include "battle/pickup.h"
#include "enemies/hostile.h"

using namespace engine;

ENGINE_COMPONENT(StoneControl);

namespace {

constexpr Vec2 kRoamingBounds{5, 9};  // beyond them a meteor heads for the centre
constexpr Rect kWithinReach{{-3.9f, -5}, {3.9f, 6.5f}};
constexpr float kExplosionZ = -7;
constexpr int kTokensPerMap = 5;
constexpr int kPowerDropPercent = 5;
constexpr int kHighestPowerWithDrops = 5;
constexpr float kPieceHealthShare = 0.8f;

struct Piece {
    float fromX, toX;  // range of its sideways direction
    float z;
};
// One piece goes right and the other left; neither range includes 0, so they part.
constexpr Piece kPieces[] = {{0.15f, 1, 0}, {-1, -0.1f, -2}};

// A token is due with each fifth of all the pieces of the map.
bool CompletesAShare(int destruction, int pieces) {
    // With 23 pieces the tokens fall due at 4, 9, 13, 18 and 23 destroyed. The 64-bit share keeps
    // the product from overflowing an int.
    for (std::int64_t share = 1; share <= kTokensPerMap; ++share)
        if (pieces * share / kTokensPerMap == destruction) return true;
    return false;
}

// Off another meteor or the ship; `own` and `theirs` are the two bodies' distances from the screen's centre lines.
Vec2 Rebound(Vec2 direction, Vec2 own, Vec2 theirs) {
    if (theirs.x < own.x && theirs.y > own.y) return {direction.x, -direction.y};
    if (theirs.x > own.x && theirs.y < own.y) return {-direction.x, direction.y};
    // Reached when the other body is nearer the centre on both axes, farther on both, or level on
    // one: the meteor goes back the way it came.
    return -direction;
}

}  // namespace

void StoneControl::Bind(Binder& bind) {
    EnemyBase::Bind(bind);
    bind.Required("rb", rb);
    bind.Required("_con", _con);
    bind.Required("_ListDamage", _ListDamage);
    bind.Required("_ListSpeed", _ListSpeed);
    bind.Required("_namePool", _namePool);
}

void StoneControl::Init(int id, Vec3 dir, Vec3 trans, int health) {
    _id = id;
    _hp = _hpMax = static_cast<float>(health);
    // A solid meteor shares its list entries with the splitting one of the same size.
    const int size = id < kFirstSolidId ? id : id - kFirstSolidId;
    _damage = At(_ListDamage, size);
    _speed = At(_ListSpeed, size);
    _speedCon = Vec3{Random().Int(-10, 10), Random().Int(-20, 20), Random().Int(-30, 30)};
    object().SetPosition(trans);
    // Has to follow the choice of _speed, which Head multiplies into the velocity.
    Head(Vec2(dir));
}

void StoneControl::Head(Vec2 towards) {
    direction = Normalized(towards);
    rb->velocity = direction * _speed;
}

void StoneControl::OnFrame() {
    _con->SetLocalAngles(_con->localAngles() + _speedCon * Time::delta());
    const Vec2 position(object().position());
    // The centre is the origin, so the negated position points to it: from (6, 1) the meteor heads
    // along (-6, -1).
    if (std::abs(position.x) > kRoamingBounds.x || std::abs(position.y) > kRoamingBounds.y) Head(-position);
}

void StoneControl::OnTriggerEnter(Collider& other) {
    const Vec2 own = glm::abs(Vec2(object().position()));
    const Vec2 theirs = glm::abs(Vec2(other.object().position()));
    const Name tag = other.tag();
    // A wall lets a meteor in from outside.
    if (tag == "LimitStone1" && own.x < theirs.x) Head({-direction.x, direction.y});
    if (tag == "LimitStone2" && own.y < theirs.y) Head({direction.x, -direction.y});
    // Near an edge two meteors can knock each other to and fro for ever, which must not happen where no shot reaches.
    const bool inReach = kWithinReach.Contains(object().position());
    if ((tag == "Stone" && inReach) || tag == kShipTag) Head(Rebound(direction, own, theirs));
    if (tag == kShipTag) HurtShip(_damage);
}

void StoneControl::Hit(int damage) {
    // A destroyed meteor is handed back to its pool, and this check keeps further shots from
    // rewarding it twice.
    if (!object().active()) return;
    _hp -= static_cast<float>(damage);
    FlashHit();
    if (_hp > 0) return;

    MyPool::Create(_namePool, _nameEff, {Vec2(object().position()), kExplosionZ});
    DropReward();
    // The pieces are added before this meteor is removed and the wave is checked, or the wave
    // could seem to be over. Id 0 and solid meteors leave no pieces.
    if (_id > 0 && _id < kFirstSolidId) Split();

    GameManager& battle = *GameManager::Instance;
    battle.RemoveEnemy(*this);
    battle.CheckWave();
    ++battle._countEnemyDie;
    MyPool::DeActive(_namePool, object());
}

void StoneControl::DropReward() {
    const GameManager& battle = *GameManager::Instance;
    // Hit counts this meteor only after the reward, hence the 1 added here.
    if (CompletesAShare(battle._countEnemyDie + 1, battle._countEnemyAllMap)) {
        ItemControl::Drop(GameManager::_idMap % 2 == 1 ? "BoxGolden" : "BoxSilver", object().position());
    } else if (PlayerControl::_instance->CountItemBullet <= kHighestPowerWithDrops &&
               Random().Int(0, 100) < kPowerDropPercent) {
        ItemControl::Drop("ItemPower", object().position());
    }
}

void StoneControl::Split() {
    const int size = _id - 1;
    // Both pieces keep the parent's upward or downward sense; only their sideways directions
    // differ.
    const float sense = direction.y > 0 ? 1 : -1;
    for (const Piece& piece : kPieces) {
        auto& stone = MyPool::Create(_namePool, Name("Stone" + std::to_string(size))).Get<StoneControl>();
        // Health comes from _hpMax, as _hp is used up by now: 33 gives pieces of 26, and those
        // give pieces of 20.
        stone.Init(size, {Random().Float(piece.fromX, piece.toX), sense, 0}, {Vec2(object().position()), piece.z},
                   Truncate(_hpMax * kPieceHealthShare));
        GameManager::Instance->AddEnemy(stone);
    }
}
