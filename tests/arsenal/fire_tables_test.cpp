/*
 * Checks how often and with what damage each of the six ships fires on every row of its table.
 * Rows 0 to 6 are power levels and row 7 is super mode. Mount loads a ship's rig and its shots,
 * FireFrame advances one frame, fires the guns once and collects the new shots, and ExpectTable
 * turns 200 such frames per row into counts. Further tests look at what a plain rhythm cannot
 * show, such as muzzles, speeds and changes of power. The last one checks the upgrade tables in
 * the content data.
 */
#include <map>
#include <numeric>

#include "arsenal/firing_range.h"
#include "arsenal/ships/alpha_hawk.h"
#include "arsenal/ships/chimera.h"
#include "arsenal/ships/cruiser.h"
#include "arsenal/ships/hypersonic.h"
#include "arsenal/ships/shock_wave.h"
#include "arsenal/ships/thunder.h"
#include "engine/core/format.h"

using namespace engine;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

constexpr int kSuper = 7;
constexpr float kAttack = 10;

// `shots` of one kind in every `frames` frames. An interval takes the whole frames that cover it: 0.09 s are five.
struct Rhythm {
    std::string shot;
    int shots;
    int frames;
    float damage = kAttack;
};

class FireTables : public FiringRange {
protected:
    // The rates that the ships leave to their data are pinned here, so that tuning them breaks no test.
    void Mount(int ship, const std::string& rates = "") {
        LoadObjects(Format(R"(<let pool="range">
                         <object name="Area" layer="area"><BoxCollider size="20 20"/></object>
                         <object name="Pool"><Pool name="range"><use template="ship{0}_shots"/></Pool></object>
                         <use template="ship{0}_rig">{1}</use>
                       </let>)",
                           ship, rates));
    }

    // The super row is fired at power 0, so anything that super mode takes from the power level
    // shows the values of level 0 there.
    static FireMode ModeOf(int row) { return {row == kSuper ? 0 : row, row == kSuper, kAttack}; }

    template <class Guns>
    std::vector<Bullet> FireFrame(int row) {
        Step();
        if constexpr (std::is_same_v<Guns, ThunderGuns>)
            Get<Guns>("Ship").Fire(ThunderGuns::RowFor(ModeOf(row)), kAttack);
        else
            Get<Guns>("Ship").Fire(ModeOf(row));
        return TakeShots("range");
    }

    template <class Guns>
    void ExpectTable(int ship, const std::string& rates, const std::vector<std::vector<Rhythm>>& table) {
        ASSERT_EQ(table.size(), kFireRows);
        for (int row = 0; row < kFireRows; ++row) {
            SCOPED_TRACE(Format("row {}", row));
            // Mounting again for each row starts its guns from rest, with no timer carried over
            // from the row before.
            Mount(ship, rates);
            ExpectRhythms<Guns>(row, table[row]);
        }
    }

    template <class Guns>
    void ExpectRhythms(int row, const std::vector<Rhythm>& rhythms) {
        constexpr int kFrames = 200;
        std::map<std::string, std::array<int, kFrames>> counts;
        std::map<std::string, float> damage;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (const Bullet& shot : FireFrame<Guns>(row)) {
                ++counts[shot.name][frame];
                damage[shot.name] = shot.damage;
            }
        }
        // This has to come before the loop: counts[rhythm.shot] adds an entry for a shot that was
        // never fired, which would hide the difference. A kind that the table does not list fails
        // here too.
        EXPECT_EQ(counts.size(), rhythms.size());
        for (const Rhythm& rhythm : rhythms) {
            const auto& count = counts[rhythm.shot];
            EXPECT_EQ(std::accumulate(count.begin(), count.begin() + rhythm.frames, 0), rhythm.shots) << rhythm.shot;
            // After the first period, each frame must match the one a whole period earlier. For
            // two needles in five frames, frames 0 to 4 add up to 2, frame 5 repeats frame 0, and
            // so on to frame 199, so no period may exceed 200.
            EXPECT_TRUE(std::equal(count.begin() + rhythm.frames, count.end(), count.begin())) << rhythm.shot;
            EXPECT_FLOAT_EQ(damage[rhythm.shot], rhythm.damage) << rhythm.shot;
        }
    }

    // The names of the muzzles in `group` that these shots have just left.
    std::vector<std::string> MuzzlesOf(const std::vector<Bullet>& shots, std::string_view shotName,
                                       std::string_view group) {
        std::vector<std::string> names;
        for (const Bullet& shot : shots)
            for (const auto& muzzle : Find(group).children())
                if (shot.name == shotName && Length(muzzle->position() - shot.position) < 1e-4f)
                    names.push_back(muzzle->name().str());
        return names;
    }
};

TEST_F(FireTables, Cruiser) {
    const Rhythm lance{"Lance", 1, 15}, pulse{"Pulse", 4, 15}, dart{"Dart", 6, 15};
    const auto pellets = [](int frames) { return Rhythm{"Pellet", 4, frames, 20}; };
    ExpectTable<CruiserGuns>(1, "",
                             {{lance, pulse},
                              {lance, pulse, pellets(63)},
                              {lance, pulse, dart, pellets(63)},
                              {lance, pulse, dart, {"Needle", 2, 5}},
                              {lance, pulse, dart, pellets(50), {"Needle", 2, 5}},
                              {lance, pulse, dart, {"Needle", 4, 5}},
                              {lance, pulse, dart, pellets(38), {"Needle", 4, 5}},
                              {{"Lance", 1, 9}, {"Pulse", 4, 9}, {"Dart", 6, 9}, pellets(25), {"Needle", 6, 3}}});
}

TEST_F(FireTables, CruiserKeepsItsPlaceInTheCycleAcrossAPowerUp) {
    Mount(1);
    const auto nextVolley = [&](int row) {
        // Four idle frames and the one in FireFrame make the 5 frames between volleys; three
        // volleys fill the 15-frame cycle of the table. The row changes from 0 to 3 to 5 inside
        // one cycle, and the fourth volley opens the next.
        Step(4);
        return FireFrame<CruiserGuns>(row);
    };
    EXPECT_THAT(MuzzlesOf(nextVolley(0), "Pulse", "Pairs"), UnorderedElementsAre("L0", "R0"));
    EXPECT_THAT(MuzzlesOf(nextVolley(3), "Dart", "Pairs"), UnorderedElementsAre("L1", "R1"));
    const auto third = nextVolley(5);
    EXPECT_THAT(third, testing::Contains(testing::Field(&Bullet::name, "Lance")));
    EXPECT_THAT(MuzzlesOf(third, "Needle", "Wings"), UnorderedElementsAre("L1", "R1", "L2", "R2"));
    EXPECT_THAT(MuzzlesOf(nextVolley(3), "Dart", "Pairs"), UnorderedElementsAre("L2", "R2"));
}

// The side guns of a row fire from the muzzles that it names, and from no others.
TEST_F(FireTables, SideGunsFireFromTheMuzzlesOfTheirRow) {
    const std::vector<std::string> allWings{"Wings/L0", "Wings/R0", "Wings/L1", "Wings/R1", "Wings/L2", "Wings/R2"};
    const std::vector<std::string> outerWings{"Wings/L1", "Wings/R1", "Wings/L2", "Wings/R2"};
    const struct {
        int ship;
        int row;
        std::string shot;
        std::vector<std::string> muzzles;
    } cases[] = {
        {1, 3, "Needle", {"Wings/L0", "Wings/R0"}},
        {1, 5, "Needle", outerWings},
        {1, kSuper, "Needle", allWings},
        {2, 1, "Dart", {"Wings/L0", "Wings/R0"}},
        {2, 4, "Dart", outerWings},
        {2, kSuper, "Dart", allWings},
        {2, 2, "Rocket", {"Bay"}},
        {2, 6, "Rocket", {"Racks/L0", "Racks/R0"}},
        {2, kSuper, "Rocket", {"Bay", "Racks/L0", "Racks/R0"}},
        {3, 3, "Torpedo", {"Tubes/L0", "Tubes/R0"}},
        {3, 6, "Torpedo", {"Tubes/L0", "Tubes/R0", "Tubes/L1", "Tubes/R1"}},
        {4, 1, "Talon", {"Wings/L0", "Wings/R0"}},
        {4, 4, "Talon", {"Wings/L0", "Wings/R0", "Wings/L1", "Wings/R1"}},
        {4, kSuper, "Talon", allWings},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(Format("ship {} row {} {}", each.ship, each.row, each.shot));
        Mount(each.ship);
        std::vector<Bullet> shots;
        // The type of the guns is a template argument, so the ship number has to be turned into
        // one here; ship 4 is the default.
        switch (each.ship) {
            case 1: shots = FireFrame<CruiserGuns>(each.row); break;
            case 2: shots = FireFrame<HypersonicGuns>(each.row); break;
            case 3: shots = FireFrame<ThunderGuns>(each.row); break;
            default: shots = FireFrame<AlphaHawkGuns>(each.row); break;
        }
        std::vector<std::string> from;
        for (const Bullet& shot : shots) {
            if (shot.name != each.shot) continue;
            const auto muzzle = std::ranges::find_if(each.muzzles, [&](const std::string& path) {
                return Length(Find(path).position() - shot.position) < 1e-4f;
            });
            // A shot from an unnamed muzzle adds a word that no list contains, so the comparison
            // fails for extra muzzles as well as for silent ones.
            from.push_back(muzzle == each.muzzles.end() ? "elsewhere" : *muzzle);
        }
        EXPECT_THAT(from, UnorderedElementsAreArray(each.muzzles));
    }
}

TEST_F(FireTables, Hypersonic) {
    const Rhythm twoDarts{"Dart", 2, 10, 1}, fourDarts{"Dart", 4, 10, 1}, rocket{"Rocket", 1, 25, 1};
    // At 0.02 s a frame, the pinned 0.2 and 0.5 s are 10 and 25 frames; super mode cuts them to 8
    // and 20, four fifths.
    ExpectTable<HypersonicGuns>(2, R"(<set at=":HypersonicGuns" TimeRateWing="0.2" TimeRateRk="0.5"/>)",
                                {{},
                                 {twoDarts},
                                 {twoDarts, rocket},
                                 {twoDarts, rocket},
                                 {fourDarts, rocket},
                                 {fourDarts, rocket},
                                 {fourDarts, {"Rocket", 2, 25, 1}},
                                 {{"Dart", 6, 8, 1}, {"Rocket", 3, 20, 1}}});
}

TEST_F(FireTables, HypersonicShowsBoltsByPowerAndPutsThemAwayAfterSuperMode) {
    Mount(2);
    Get<HypersonicGuns>("Ship").ArmBolts(kAttack, {}, nullptr);
    std::vector<int> bolts;
    for (int row : {0, 1, 2, 3, 4, 5, 6, kSuper, 0}) {
        FireFrame<HypersonicGuns>(row);
        bolts.push_back(CountOut("range", "Arc"));
    }
    // The last 1 is the step from super mode back to row 0, after which three of the four arcs
    // must be gone.
    EXPECT_THAT(bolts, ElementsAre(1, 1, 1, 2, 2, 3, 3, 4, 1));
}

TEST_F(FireTables, Thunder) {
    const Rhythm slugs{"Slug", 2, 10}, twoRockets{"Torpedo", 2, 40, 20};
    const auto missiles = [](int frames) { return Rhythm{"Seeker", 4, frames}; };
    // The intervals shrink with the row: the missiles' 0.4 s are 20 frames on row 1, then 17 on
    // rows 2 and 3, 14 on row 4, 11 on rows 5 and 6, and 8 in super mode.
    ExpectTable<ThunderGuns>(3, R"(<set at=":ThunderGuns" TimeRate="0.2" TimeRateWing="0.4" TimeRateRk="0.8"/>)",
                             {{slugs},
                              {slugs, missiles(20)},
                              {slugs, missiles(17)},
                              {slugs, missiles(17), twoRockets},
                              {slugs, missiles(14), twoRockets},
                              {slugs, missiles(11), twoRockets},
                              {slugs, missiles(11), {"Torpedo", 4, 34, 20}},
                              {{"Slug", 2, 5}, missiles(8), {"Torpedo", 4, 20, 20}}});
}

// Its guns wait until more than the interval has passed, so 0.3 s are sixteen frames.
TEST_F(FireTables, AlphaHawk) {
    // An interval that is an exact number of frames takes one more here, so one second, 50 frames,
    // would come round every 51.
    ExpectTable<AlphaHawkGuns>(4, "",
                               {{{"Quill", 10, 18}},
                                {{"Quill", 10, 18}, {"Talon", 2, 51, 20}},
                                {{"Quill", 14, 18}},
                                {{"Quill", 14, 18}, {"Talon", 2, 51, 0}},
                                {{"Quill", 18, 16}, {"Talon", 4, 38, 0}},
                                {{"Quill", 22, 16}},
                                {{"Quill", 22, 16}, {"Talon", 4, 38, 0}},
                                {{"Quill", 24, 13}, {"Talon", 6, 26, 0}, {"Raptor", 1, 16, 20}}});
}

// The lists hold one value for each power level from 0 to 6; _countBulletMain is the number of
// waves in a burst and TimeRate the time between two of them.
const std::string kShockWaveRates = R"(<set at=":ShockWaveGuns" TimeRate="0.04" _countBulletMain="1 2 3 4 5 6 7"
    TimeRateMainGun="0.4 0.4 0.4 0.2 0.2 0.2 0.2" TimeRateShotGun="1 1 0.8 0.7 0.6 0.5 0.4"/>)";

TEST_F(FireTables, ShockWave) {
    // A period is the burst plus the pause. Waves are 0.04 s apart, 2 frames, so row 0 takes 2 +
    // 20 = 22 frames, row 2 takes 6 + 20 = 26 and row 3, with its shorter pause, 8 + 10 = 18.
    // Super mode sends five waves in 10 frames, which leaves no room for a pause.
    ExpectTable<ShockWaveGuns>(5, kShockWaveRates,
                               {{{"Wave", 1, 22}},
                                {{"Wave", 2, 24}},
                                {{"Wave", 3, 26}, {"Rocket", 2, 40}},
                                {{"Wave", 4, 18}},
                                {{"Wave", 5, 20}, {"Rocket", 2, 30}},
                                {{"Wave", 6, 22}, {"Rocket", 2, 25}},
                                {{"Wave", 7, 24}, {"Rocket", 2, 20}},
                                {{"Wave", 5, 10}, {"Rocket", 2, 20}}});
}

TEST_F(FireTables, ShockWaveLengthensARunningBurstAtAPowerUp) {
    Mount(5, kShockWaveRates);
    std::size_t waves = FireFrame<ShockWaveGuns>(0).size();
    // The burst begun with one wave on row 0 grows to the four of row 3, at frames 0, 2, 4 and 6.
    // Otherwise these ten frames would fall into the pause and add nothing to the first wave.
    for (int frame = 0; frame < 10; ++frame) waves += FireFrame<ShockWaveGuns>(3).size();
    EXPECT_EQ(waves, 4);
}

// In super mode its side guns keep the intervals of the power level, here 0.
TEST_F(FireTables, Chimera) {
    const auto shards = [](int shots, int frames) { return Rhythm{"Shard", shots, frames}; };
    const auto fangs = [](int frames) { return Rhythm{"Fang", 2, frames, 15}; };
    const auto stings = [](int frames) { return Rhythm{"Sting", 2, frames, 20}; };
    // Each period is one frame more than the interval: 0.4 s are 20 frames, so shards come every
    // 21. The main gun has an eighth value for super mode, 0.1 s, which gives 6 frames. The other
    // two lists have seven, and super mode uses their first, 1 s and 1.2 s, for 51 and 61 frames.
    ExpectTable<ChimeraGuns>(6, R"(<set at=":ChimeraGuns" TimeRateMainGun="0.4 0.4 0.3 0.3 0.3 0.3 0.2 0.1"
                                        TimeRateShotGun1="1 1 0.8 0.8 0.6 0.6 0.4" TimeRateShotGun2="1.2 1 1 1 1 0.9 0.7"/>)",
                             {{shards(3, 21)},
                              {shards(4, 21)},
                              {shards(4, 16), fangs(41)},
                              {shards(5, 16), fangs(41)},
                              {shards(6, 16), fangs(31)},
                              {shards(6, 16), fangs(31), stings(46)},
                              {shards(7, 11), fangs(21), stings(36)},
                              {shards(9, 6), fangs(51), stings(61)}});
}

TEST_F(FireTables, ChimeraStaggersTheFirstFourShotsOfEveryVolleyAndNoOthers) {
    Mount(6);
    // The volley on row 0 has three shards and the later ones on row 4 have six, so a stagger that
    // ran on from one volley to the next would show.
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<float> speeds;
        for (const Bullet& shot : FireFrame<ChimeraGuns>(frame == 0 ? 0 : 4))
            if (shot.name == "Shard") speeds.push_back(shot.speed);
        if (frame > 0 && !speeds.empty()) {
            EXPECT_THAT(speeds, UnorderedElementsAre(15, 19, 21, 17, 18, 18));
        }
    }
}

TEST_F(FireTables, EveryUpgradeLevelIsBetterThanTheOneBefore) {
    std::vector<std::string> tables{"shipUltimate"};
    for (int ship = 1; ship <= 6; ++ship)
        for (const char* stat : {"Health", "Attack"}) tables.push_back(Format("ship{}{}", ship, stat));
    for (const std::string& table : tables) {
        const std::string text = app().content().Constant(table);
        std::vector<float> values;
        for (std::string_view word : Words(text)) values.push_back(Parsed<float>(word));
        EXPECT_EQ(values.size(), 21) << table;
        // The search stops at the first value that is not below its successor, so equal neighbours
        // fail as well as falling ones.
        EXPECT_EQ(std::ranges::adjacent_find(values, std::greater_equal()), values.end()) << table;
    }
}

}  // namespace
