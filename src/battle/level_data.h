#pragma once

#include <vector>

#include "engine/engine.h"

// A group of units of one kind that enter one after another: a <group> in the data.
struct EnemySlot {
    enum class Kind { ordinary, boss, meteor };

    static constexpr int kFirstBoss = 30;
    static constexpr int kLastBoss = 99;
    static constexpr int kFirstMeteor = 1000;       // + size; splits into two of the next smaller size
    static constexpr int kFirstSolidMeteor = 1020;  // + size; does not split

    void Bind(engine::Binder& bind);
    Kind kind() const;
    // How many removals the slot will report: a splitting meteor counts with all of its pieces.
    int PieceCount() const;
    engine::Name BossTemplate() const;
    engine::Name MeteorTemplate() const;

    int _idPath = 1;  // row of PathPreset
    int _count = 1;
    float _timeDelay = 0;  // seconds between two units
    int _id = 0;           // see Kind; an ordinary one indexes GameManager::NameEnemy
    float _hp = 0;
    float _damge = 0;
    engine::Vec3 _pos{0};
    float _firstAngles = 0;  // degrees from straight down
    float _timeAngles = 0;   // seconds before the turn
    float _speed = 0;
    int _coin = 0;
    int _score = 0;
};

// Slots that start together.
struct MiniWave {
    void Bind(engine::Binder& bind);

    std::vector<EnemySlot> listSlot;
    float _timeDelay = 0;  // seconds after the start of the mini wave before it
};

// The next wave starts when all of this one is gone.
struct Wave {
    void Bind(engine::Binder& bind);
    int PieceCount() const;

    std::vector<MiniWave> listMiniWave;
    float _timeDelay = 0;
};

// The waves of one map; docs/content.md shows the data.
class WaveManager : public engine::Component {
public:
    static inline engine::Instance<WaveManager> _instance;

    void Bind(engine::Binder& bind) override;
    int PieceCount() const;

    std::vector<Wave> listWave;

private:
    void OnCreated() override { _instance = this; }
};
