/*
 * Reads a map's waves from nested records of waves, mini waves and groups, and works out how many
 * pieces they add up to. Every sum and product saturates, so that huge numbers in the data stop at
 * the limit instead of overflowing.
 */
#include "battle/level_data.h"

#include "engine/core/format.h"

using namespace engine;

ENGINE_COMPONENT(WaveManager);

namespace {

template <class Part>
int SumOfPieces(const std::vector<Part>& parts) {
    int pieces = 0;
    for (const Part& part : parts) pieces = SaturatingAdd(pieces, part.PieceCount());
    return pieces;
}

}  // namespace

void EnemySlot::Bind(Binder& bind) {
    bind.Required("id", _id);
    bind.Required("pos", _pos);
    bind.Required("hp", _hp);
    bind.Optional("path", _idPath);
    bind.Optional("count", _count);
    bind.Optional("every", _timeDelay);
    bind.Optional("damage", _damge);
    bind.Optional("angle", _firstAngles);
    bind.Optional("turnAfter", _timeAngles);
    bind.Optional("speed", _speed);
    bind.Optional("coin", _coin);
    bind.Optional("score", _score);
}

// Ids below 30 and from 100 to 999 are ordinary.
EnemySlot::Kind EnemySlot::kind() const {
    if (_id >= kFirstMeteor) return Kind::meteor;
    return _id >= kFirstBoss && _id <= kLastBoss ? Kind::boss : Kind::ordinary;
}

int EnemySlot::PieceCount() const {
    const bool splits = _id >= kFirstMeteor && _id < kFirstSolidMeteor;
    // A splitting meteor of size n makes 2^(n + 1) - 1 pieces: id 1002 gives (2 << 2) - 1 = 7,
    // which is itself, two of size 1 and four of size 0. The largest such id, 1019, gives 1048575,
    // which still fits an int.
    const int piecesEach = splits ? (2 << (_id - kFirstMeteor)) - 1 : 1;
    return SaturatingMul(std::max(_count, 0), piecesEach);
}

Name EnemySlot::BossTemplate() const { return Format("Boss{}", _id - kFirstBoss + 1); }

// Sizes count from 0 in both ranges, so ids 1003 and 1023 share the template Stone3.
Name EnemySlot::MeteorTemplate() const {
    return Format("Stone{}", _id - (_id < kFirstSolidMeteor ? kFirstMeteor : kFirstSolidMeteor));
}

void MiniWave::Bind(Binder& bind) {
    bind.Optional("delay", _timeDelay);
    bind.Records("group", listSlot);
}

void Wave::Bind(Binder& bind) {
    bind.Optional("delay", _timeDelay);
    bind.Records("miniwave", listMiniWave);
}

int Wave::PieceCount() const {
    int pieces = 0;
    for (const MiniWave& miniWave : listMiniWave) pieces = SaturatingAdd(pieces, SumOfPieces(miniWave.listSlot));
    return pieces;
}

void WaveManager::Bind(Binder& bind) { bind.Records("wave", listWave); }

int WaveManager::PieceCount() const { return SumOfPieces(listWave); }
