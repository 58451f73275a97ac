/*
 * Measures wing guns and sidekicks in simulated battles, then flies whole maps with mixed
 * loadouts. The fixture has two gauges, the health that marching targets lose and the damage that
 * leaves the ship, and both equip an item before they step the battle frame by frame. One test
 * compares items with each other by their stars, another compares an item with itself from level
 * to level. The last suite needs only a win from each loadout.
 */
#include "arsenal/escort_battle.h"

using namespace engine;

namespace {

// Drill counts only damage that lands, so a shot that misses is worth nothing there; Output counts
// what is fired, hit or miss.
class Balance : public EscortBattle {
protected:
    // Damage a second, overkill aside, to three ranks of units that march across the screen while the ship weaves under
    // them. Each takes six shots from the shared damage table.
    float Drill(Item item, int level) {
        constexpr int kFrames = 4500, kFramesBetweenUnits = 22;
        Equip(item, level);
        // The half shot makes the sixth one fatal: at 10 damage a shot a unit has 55 health, and
        // the last shot adds 5 to the total, not 10.
        const float health = 5.5f * ShownDamage({item.sidekick, 3}, level);
        ship().EnableTouch();
        std::vector<EnemyBase*> marching;
        float dealt = 0;
        // Books a unit once it is inactive: one that leaves with 20 of its 55 health adds 35.
        // Returning true lets erase_if drop it, so it is not booked twice.
        const auto settle = [&](const EnemyBase* unit) {
            if (!unit->object().active()) dealt += health - std::max(unit->hp, 0.f);
            return !unit->object().active();
        };
        // Settling follows each step, before the next March asks the pool for a unit. Ranks take
        // turns: 0 at frame 0, 1 at frame 22, 2 at frame 44.
        for (int frame = 0; frame < kFrames; ++frame) {
            ship().object().SetPosition({2 * std::sin(frame * 0.018f), -3, 0});
            if (frame % kFramesBetweenUnits == 0) marching.push_back(&March(frame / kFramesBetweenUnits % 3, health));
            Step();
            std::erase_if(marching, settle);
        }
        // Units still on the march at the end add nothing, even if they are damaged.
        return dealt / static_cast<float>(kFrames * kFrameSeconds);
    }
    static EnemyBase& March(int rank, float health) {
        const float side = rank == 1 ? 1 : -1;
        auto& unit = MyPool::Create("enemy", "E0").Get<EnemyBase>();
        unit.Init({.speed = 1.5f + 0.4f * rank, .position = {4.3f * side, 1 + 2 * rank, 0}, .hp = health}, 90 * side);
        unit._checkUltimateBoss6 = true;  // it belongs to no wave
        return unit;
    }

    // Damage a second in the shots that leave it; a shell counts as its fragments.
    float Output(Item item, int level) {
        Equip(item, level);
        ship().EnableTouch();
        float fired = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            Step();
            // Taking the shots after every step counts each once. A shell of damage 10 adds 50 at
            // level 5 and 70 at level 6.
            for (const Bullet& shot : TakeShots("minigun"))
                fired += shot.damage * (shot.name != "Shell" ? 1 : level < 6 ? 5 : 7);
        }
        return fired / 60;
    }
};

TEST_F(Balance, MoreStarsMeanMoreDamage) {
    const std::pair<bool, std::vector<int>> starsById[] = {{kWingGun, {3, 5, 4, 5, 5, 5, 5, 5}},
                                                           {kSidekick, {4, 4, 3, 4, 5, 4, 5}}};
    for (const auto& [sidekick, stars] : starsById) {
        const int top = Item{sidekick, 1}.topLevel();
        for (const int level : {0, top / 2, top}) {
            std::vector<float> damage;
            for (int id = 1; id <= std::ssize(stars); ++id) damage.push_back(Drill({sidekick, id}, level));
            RecordProperty(Format("{}{}", sidekick ? "sidekicks" : "wingGuns", level), testing::PrintToString(damage));
            // Only pairs with unequal stars are held to an order; equal ones, and an item against
            // itself, pass whatever they measure.
            for (std::size_t better = 0; better < stars.size(); ++better)
                for (std::size_t worse = 0; worse < stars.size(); ++worse)
                    EXPECT_TRUE(stars[better] <= stars[worse] || damage[better] > damage[worse])
                        << Item{sidekick, int(better) + 1}.name() << " against " << worse + 1 << " at level " << level;
        }
    }
}

// The others fire ever faster volleys of the same size, or a beam, from a rising damage table.
TEST_F(Balance, EveryLevelIsStrongerThoughTheVolleysChangeInSize) {
    for (const Item item : {Item{kWingGun, 1},
                            {kWingGun, 2},
                            {kWingGun, 3},
                            {kWingGun, 5},
                            {kWingGun, 7},
                            {kSidekick, 1},
                            {kSidekick, 2},
                            {kSidekick, 3}}) {
        float before = 0;
        for (int level = 0; level <= item.topLevel(); ++level) {
            const float output = Output(item, level);
            // The exchange hands back the previous level's output while storing this one. As the
            // first comparison is with 0, level 0 must fire something too.
            EXPECT_GT(output, std::exchange(before, output)) << item.name() << " at level " << level;
        }
    }
}

// Seven loadouts hold every ship, wing gun and sidekick. The ship cannot be hurt, so each battle runs its whole course.
class Loadouts : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(Loadouts, FightABossAndMeteorsToTheEndAtTheLowestAndHighestLevel) {
    const int number = GetParam();
    // Left guns count up while right guns count down, so with eight guns number 0 carries 1 and 8,
    // and number 6 carries 7 and 2. With six ships, number 6 wraps round to ship 0.
    const int ship = number % GameManager::kShips, left = number + 1, right = MinigunBase::kGuns - number;
    playtest::EnterBattle(*this, 0);
    prefs().SetInt("IdPlayer", ship);
    prefs().SetInt("IdMinigunLeft", left);
    prefs().SetInt("IdMinigunRight", right);
    prefs().SetInt("IdSidekick", number + 1);
    for (const int top : {0, 1}) {
        for (const char* stat : {"Attack", "Health", "Ultimate"}) prefs().SetInt(Format("{}{}", stat, ship), top * 20);
        for (const int gun : {left, right}) prefs().SetInt(Format("AttackMinigun{}", gun), top * 9);
        prefs().SetInt(Format("AttackSidekick{}", number + 1), top * 20);
        for (const int map : {9, GameManager::kFirstBonusMap}) {
            playtest::EnterBattle(*this, map);
            PlayerControl::_instance->_isShiel = true;
            EXPECT_EQ(playtest::FlyBattle(*this).result, "win") << "map " << map << (top ? ", highest" : ", lowest");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arsenal, Loadouts, testing::Range(0, SlotMinigunBase::kSidekicks));

}  // namespace
