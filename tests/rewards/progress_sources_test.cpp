// The game's real events feed their own missions and achievements, and no others.

#include <map>

#include "engine/core/format.h"
#include "shell/menu_control.h"
#include "support/battle_test.h"

namespace {

using Ids = std::vector<int>;

class ProgressSources : public BattleTest {
protected:
    ProgressSources() {
        prefs().SetString("TimeOutGame", platform().clock.Stamp());
        prefs().SetInt("Day", platform().clock.DayOfMonth());
        MenuControl::_dontShow = true;
    }

    // The missions, and the achievements, whose counters have risen since this was last asked.
    Ids FedMissions() { return Risen("ScoreOfMission", 45); }
    Ids FedAchievements() { return Risen("ScoreOfAchievement", 7); }

private:
    Ids Risen(std::string_view prefix, int count) {
        Ids risen;
        for (int id = 0; id < count; ++id) {
            const std::string key = engine::Format("{}{}", prefix, id);
            if (std::exchange(seen_[key], prefs().GetInt(key)) < prefs().GetInt(key)) risen.push_back(id);
        }
        return risen;
    }

    std::map<std::string, int> seen_;
};

TEST_F(ProgressSources, InTheHubAndOnTheLevelSelect) {
    Play("load Menu\n wait 0.5\n tap ShopEntry\n back");
    EXPECT_EQ(FedMissions(), (Ids{31, 32, 33}));

    Play("load SelectMap\n tap FreeCoinsEntry\n wait 0.5\n tap Watch");
    WatchAd();
    EXPECT_EQ(FedMissions(), (Ids{21, 22, 23}));
    EXPECT_EQ(FedAchievements(), Ids{});
}

TEST_F(ProgressSources, InTheHangarAndTheShop) {
    const struct {
        const char* steps;
        Ids missions, achievements;
    } cases[] = {
        {"tap HangarEntry\n tap AdClose\n tap Card1\n tap Health/Buy\n tap CoinUnlock", {}, {}},
        {"tap Health/Buy", {13, 14}, {4, 5}},
        // Locked, yet pressed; then 13 and 39 have met their goals.
        {"back\n wait 3\n tap Main/LeftGun\n tap AdClose\n tap Card2\n tap Attack/Buy", {39, 40}, {}},
        {"tap Card1\n tap Attack/Buy", {14, 40}, {4, 5}},
        {"back\n wait 3\n tap Main/Sidekick\n tap AdClose\n tap Attack/Buy", {42, 43}, {}},
        {"tap Card3\n tap Attack/Buy", {43}, {4, 5}},
        {"tap TopBar/Coins", {31, 32, 33}, {}},
        {"tap Coins1/Get", {15, 16, 17, 18, 19, 20}, {}},
        {"tap BundleTab\n tap Bundle1/Get", {}, {}},
    };
    Play("set coin 200000\n set IdMission0 13\n load Menu\n wait 0.5");
    for (const auto& [steps, missions, achievements] : cases) {
        SCOPED_TRACE(steps);
        Play(steps);
        EXPECT_EQ(FedMissions(), missions);
        EXPECT_EQ(FedAchievements(), achievements);
    }
    EXPECT_EQ(prefs().GetInt("CheckCLaimMission0"), 1);
}

TEST_F(ProgressSources, InABattle) {
    prefs().SetInt("Item4", 1);
    prefs().SetInt("IdMission0", 25);
    Begin(0, {WaveOf(Sitters(2))});
    EXPECT_EQ(FedMissions(), (Ids{25, 26, 27, 28, 29}));
    EXPECT_EQ(TextOf("BannerText"), "Start 1 battle");

    Kill();
    EXPECT_EQ(FedMissions(), (Ids{0, 1, 2, 3, 4}));
    EXPECT_EQ(FedAchievements(), Ids{0});
    Tap("ItemButtons/Shield");
    EXPECT_EQ(FedAchievements(), Ids{6});

    Kill();  // and the win counts the battle finished and pays its coins at once
    EXPECT_EQ(FedMissions(), (Ids{0, 1, 2, 3, 4, 12, 15, 16, 17, 18, 19, 20}));
    AwaitEndScreen();
    EXPECT_EQ(FedMissions(), Ids{});
}

TEST_F(ProgressSources, BossesCountByTheirMap) {
    // The boss wins the battle, which scores its achievement and the battle finished at once (up to that mission's goal
    // of three), and pays the coins that InABattle follows.
    const struct {
        int map;
        Ids missions, achievements;
    } cases[] = {{2, {12}, {2}}, {4, {5, 6, 7, 8, 9, 12}, {2}}, {9, {10, 11, 12}, {1, 2}}, {39, {11}, {2}}};
    for (const auto& [map, missions, achievements] : cases) {
        SCOPED_TRACE(map);
        Begin(map, {WaveOf(Boss())});
        FedMissions();
        KillBoss();
        Ids fed = FedMissions();
        std::erase_if(fed, [](int mission) { return mission >= 15 && mission <= 20; });
        EXPECT_EQ(fed, missions);
        EXPECT_EQ(FedAchievements(), achievements);
        AwaitEndScreen();
        EXPECT_EQ(FedAchievements(), Ids{});
    }
}

}  // namespace
