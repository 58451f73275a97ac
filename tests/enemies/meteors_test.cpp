/*
 * Throws single meteor stones or sends whole waves of them through the shared Arena fixture, hits
 * them or lets them fly, then reads back their direction, the enemy list and the battle's
 * counters. Destroyed stones are deactivated, not deleted, so a reference to one can still be
 * asked whether it is active. Breaking a stone changes the enemy list, so pieces are looked up by
 * index after the hit that makes them.
 */
#include "enemies/arena.h"
#include "enemies/meteors/meteor.h"
#include "engine/core/format.h"

using namespace engine;

namespace {

class Meteors : public Arena {
protected:
    void SetUp() override { Enter(1001); }

    static StoneControl& Throw(int size, Vec2 from, Vec2 direction, int health = 100) {
        auto& stone = MyPool::Create("stone", Format("Stone{}", size)).Get<StoneControl>();
        stone.Init(size, {direction, 0}, {from, 0}, health);
        return stone;
    }
    static StoneControl& Listed(int index) { return battle().ListEnemy.at(index)->object().Get<StoneControl>(); }
    // Keeps the sign of each component, so expectations hold at any speed. A component of exactly
    // 0 stays 0, which makes Vec2(1, 0) demand no vertical drift.
    static Vec2 Sense(StoneControl& stone) { return glm::sign(stone.object().Get<Body>().velocity); }
};

struct Field {
    int id;
    int pieces;
    // The running count of destroyed stones at each kill that added a golden box.
    std::vector<int> tokensAt;
};

class MeteorFields : public Meteors, public testing::WithParamInterface<Field> {};

TEST_P(MeteorFields, EndWithTheirLastPieceAndDropATokenForEachFifth) {
    SendWave({._id = GetParam().id, ._hp = 50, ._pos = {0, 9.5f, 0}});
    Wait(0.2);

    int destroyed = 0;
    std::vector<int> tokensAt;
    while (!battle().ListEnemy.empty()) {
        ASSERT_FALSE(battle()._checkWin);
        // Fetched before the hits, because the stone leaves the list when it breaks. The second
        // hit must then add nothing to _countEnemyDie.
        StoneControl& stone = Listed(0);
        stone.Hit(50);
        stone.Hit(50);  // a second bullet of the same frame
        ++destroyed;
        if (Out("BoxGolden").size() > tokensAt.size()) tokensAt.push_back(destroyed);
    }
    EXPECT_EQ(destroyed, GetParam().pieces);
    EXPECT_EQ(tokensAt, GetParam().tokensAt);
    EXPECT_EQ(battle()._countEnemyDie, destroyed);
    EXPECT_TRUE(battle()._checkWin);
    EXPECT_EQ(battle()._score, 0);
}

// A stone breaks into two, so the counts 1, 3, 15 and 63 are each one less than a power of two.
// For 63 pieces the tokens fall at the whole part of 63 * k / 5: 12.6, 25.2, 37.8 and 50.4 give
// 12, 25, 37 and 50, and the last piece gives the fifth.
INSTANTIATE_TEST_SUITE_P(Sizes, MeteorFields,
                         testing::Values(Field{1000, 1, {1}}, Field{1001, 3, {1, 2, 3}},
                                         Field{1003, 15, {3, 6, 9, 12, 15}}, Field{1005, 63, {12, 25, 37, 50, 63}},
                                         Field{1020, 1, {1}}, Field{1024, 1, {1}}),
                         [](const auto& info) { return Format("Id{}", info.param.id); });

TEST_F(Meteors, SplitIntoTwoWeakerPiecesThatFlyApart) {
    Throw(2, {0, 0}, {0.3f, 1}, 101).Hit(101);
    EXPECT_EQ(Sense(Listed(0)), Vec2(1, 1));
    EXPECT_EQ(Sense(Listed(1)), Vec2(-1, 1));

    StoneControl& piece = Listed(0);
    EXPECT_EQ(piece.object().name(), "Stone1");
    // Surviving 79 and falling at 80 matches four fifths of the parent's 101 health, 80.8, with
    // the fraction dropped.
    piece.Hit(79);
    EXPECT_TRUE(piece.object().active());
    piece.Hit(1);
    EXPECT_FALSE(piece.object().active());
}

TEST_F(Meteors, DoNotKnockEachOtherBackWhereNoShotReaches) {
    for (const float y : {8.2f, -6.2f}) {
        StoneControl& first = Throw(1, {2, y}, {1, 0});
        StoneControl& second = Throw(1, {2, y + 0.4f}, {1, 0});
        Step(3);
        EXPECT_EQ(Sense(first), Vec2(1, 0)) << y;
        EXPECT_EQ(Sense(second), Vec2(1, 0)) << y;
    }
}

TEST_F(Meteors, BounceOffWallsFromInsideOnlyAndTurnBackFromFarOut) {
    struct Flight {
        Vec2 from, direction, senseAfterASecond;
    };
    for (const Flight flight : {Flight{{3, 0}, {1, 1}, {-1, 1}},
                                {{0, -6}, {-1, -1}, {-1, 1}},
                                {{0, 8.9f}, {0.1f, -1}, {1, -1}},
                                {{-2, 9.5f}, {-1, -0.1f}, {1, -1}}}) {
        StoneControl& stone = Throw(0, flight.from, flight.direction);
        Wait(1);
        EXPECT_EQ(Sense(stone), flight.senseAfterASecond) << flight.from.x << ' ' << flight.from.y;
        // Takes the stone out of play, so the next flight cannot collide with it.
        MyPool::DeActive("stone", stone.object());
    }
}

TEST_F(Meteors, DentTheShipOnceAndReboundInsteadOfRammingIt) {
    PlaceShip({0, -3});
    StoneControl& stone = Throw(0, {0, -1}, {0, -1});
    Wait(1.5);
    EXPECT_GT(damageTaken(), 0);
    // The lower bound proves contact; this one caps what the contact may cost.
    EXPECT_LT(damageTaken(), 20);
    EXPECT_EQ(Sense(stone).y, 1);
}

}  // namespace
