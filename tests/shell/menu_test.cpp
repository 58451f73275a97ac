/*
 * Checks the hub: its entries and greeting popups, badges, ship display, banner, sound switches,
 * and the sale of coins and stamina. Tests set prefs, the simulated platform or MenuControl's
 * static flags, load the Menu scene and then tap or call its controller. The greeting flags are
 * read as the scene loads, so they must be set before it. Several tests change a pref under a
 * running hub and then need a back press or a direct call for it to show.
 */
#include "shell/audio_control.h"
#include "shell/menu_control.h"
#include "support/returning_player.h"

namespace {

class Hub : public ReturningPlayer {};

struct Entry {
    const char* button;
    const char* panel;
    bool needsNetwork;
    bool interstitial = false;  // comes up over the panel, online or not
};
// Several buttons may lead to one panel, as the ship and its guns do to Upgrade. BoxEntry opens a
// page that sits under LuckySpin, not under Hub.
constexpr Entry kEntries[] = {{"HangarEntry", "Hub/Upgrade", false, true},
                              {"Stage/Ship", "Hub/Upgrade", false, true},
                              {"Main/LeftGun", "Hub/Upgrade", false, true},
                              {"Main/Sidekick", "Hub/Upgrade", false, true},
                              {"ShopEntry", "Hub/Shop", false},
                              {"SettingsEntry", "Hub/Settings", false},
                              {"SocialEntry", "Hub/Social", false},
                              {"HomeForm/Stamina", "Hub/StaminaPopup", false},
                              {"FreeCoinsEntry", "Hub/FreeCoins", false},
                              {"BonusEntry", "Hub/DailyBonus", true},
                              {"SpinEntry", "Hub/LuckySpin", true, true},
                              {"BoxEntry", "LuckySpin/BoxPage", true},
                              {"MissionsEntry", "Hub/DailyMissions", true},
                              {"AchievementsEntry", "Hub/Achievements", true},
                              {"LoginEntry", "Hub/SevenDays", true},
                              {"OnlineEntry", "Hub/OnlineRewards", true}};

TEST_F(Hub, EveryEntryOpensItsPanelOrAsksForANetworkAndBackReturns) {
    Load("Menu");
    for (const bool online : {true, false}) {
        platform().network.reachable = online;
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(entry.button);
            Tap(entry.button);
            if (entry.interstitial) {
                CloseAd();
                // An interstitial takes three seconds to load, and the next entry that expects one
                // would otherwise find none to close.
                Wait(3);  // for the next to load
            }
            EXPECT_EQ(Shown(entry.panel), online || !entry.needsNetwork);
            // Exactly one of the two is up: offline, BonusEntry gives the network notice, while
            // ShopEntry still opens its panel.
            EXPECT_NE(Shown(entry.panel), Shown("Hub/NoNetwork"));
            Back();
            EXPECT_FALSE(Shown(entry.panel));
            // The next entry is tapped on the same hub, so nothing may be left lying over it.
            Play("expect tappable Main/Fight");
        }
    }
}

TEST_F(Hub, GreetsWithTheDaysPopupsUnlessToldOtherwise) {
    struct Case {
        bool online, dontShow, toShop;
        bool login, bonus, sale;
    };
    // All three greetings are due in every case, as nothing here claims them. Offline only the
    // sale is left, the first flag silences all of them, and going to the shop holds back just the
    // daily bonus.
    const Case cases[] = {{true, false, false, true, true, true},
                          {false, false, false, false, false, true},
                          {true, true, false, false, false, false},
                          {true, false, true, true, false, true}};
    prefs().SetInt("CheckBonus", 0);
    prefs().SetInt("Check7DaysReward", 0);
    prefs().SetInt("Login7Days", 1);
    prefs().DeleteKey("TimeRemind7");
    for (const Case& entry : cases) {
        SCOPED_TRACE(&entry - cases);
        platform().network.reachable = entry.online;
        MenuControl::_dontShow = entry.dontShow;
        MenuControl::_checkOpenShop = entry.toShop;
        Load("Menu");
        EXPECT_EQ(Shown("Hub/SevenDays"), entry.login);
        EXPECT_EQ(Shown("Hub/DailyBonus"), entry.bonus);
        EXPECT_EQ(Shown("Hub/Sale"), entry.sale);
        EXPECT_EQ(Shown("Hub/Shop"), entry.toShop);
    }
}

TEST_F(Hub, BadgesFollowWhatCanBeClaimedAtEachBack) {
    struct Case {
        const char* key;
        int claimable, spent;
        const char* badge;
    };
    // The values differ by key: for CheckBonus 0 is claimable and 1 spent, while for CheckOnline3
    // it is 1 and 2.
    const Case cases[] = {
        {"CountSpin", 1, 0, "SpinEntry/Badge"},         {"EpicBox", 2, 0, "BoxEntry/Badge"},
        {"CheckOnline3", 1, 2, "OnlineEntry/Badge"},    {"CheckBonus", 0, 1, "BonusEntry/Badge"},
        {"Check7DaysReward", 0, 1, "LoginEntry/Badge"}, {"CheckCLaimMission2", 1, 2, "MissionsEntry/Badge"}};
    Load("Menu");
    // A new player owns one normal box, which would keep the box badge lit after the epic ones are
    // spent.
    prefs().SetInt("NormalBox", 0);
    // At 7 the login entry is still there to carry its badge; at 8 it goes away, as the last step
    // shows.
    prefs().SetInt("Login7Days", 7);
    for (const Case& reward : cases) {
        for (const int value : {reward.claimable, reward.spent}) {
            prefs().SetInt(reward.key, value);
            // The badges are worked out again on a back press; the changed pref alone would not
            // move them.
            Back();
            EXPECT_EQ(Shown(reward.badge), value == reward.claimable) << reward.key;
        }
    }
    Play("set Login7Days 8\n back\n expect hidden LoginEntry");
}

TEST_F(Hub, ShowsTheEquippedShipAndNoneForAnUnknownOne) {
    // Hull nodes count from 1 and ids from 0, so player 3 wears Hull4.
    Play(
        "set IdPlayer 3\n load Menu\n expect text NamePlate Alpha-Hawk\n expect shown Hulls/Hull4\n"
        "expect hidden Hulls/Hull1\n expect shown Main/RightGun/Lock\n set IdPlayer 7");
    // The id is changed under a loaded hub, so the display has to be refreshed by hand. The
    // unknown id hides the hull but leaves the last name standing.
    MenuControl::_instance->CheckPlayer();
    Play("expect text NamePlate Alpha-Hawk\n expect hidden Hulls/Hull4");
}

TEST_F(Hub, BannerSlidesInAndOutEvenDuringAPayment) {
    Load("Menu");
    MenuControl::_instance->CallNotiMission(7, "");
    // The payment starts while the banner is still sliding in, and must not stop it or hold it up.
    MenuControl::_instance->CongCoin(5);
    Wait(0.4);
    EXPECT_FLOAT_EQ(Find("Hub/Banner").localPosition().y, -48.9f);
    EXPECT_EQ(TextOf("BannerText"), "Kill 3 Mini Boss");
    Wait(2.3);
    EXPECT_FLOAT_EQ(Find("Hub/Banner").localPosition().y, 82.7f);

    // Mission ids run from 0 to 44, so 45 has no text of its own: the title changes and the
    // earlier text stays.
    MenuControl::_instance->CallNotiMission(45, "Gift");
    EXPECT_EQ(TextOf("BannerTitle"), "Gift");
    EXPECT_EQ(TextOf("BannerText"), "Kill 3 Mini Boss");
}

TEST_F(Hub, ShortNumbersTakeTheDevicesDecimalMark) {
    EXPECT_EQ(MenuControl::xxx(1500), "1.5K");
    // The mark is asked of the device at each call, so a change of locale shows at once.
    platform().locale.tag = "vi_VN.UTF-8";
    EXPECT_EQ(MenuControl::xxx(1500), "1,5K");
}

TEST_F(Hub, SwitchesActAtOnceAndLastToTheNextLaunch) {
    // Reads the last entry of the loops, so some music must be playing, if only at volume 0.
    const auto musicVolume = [this] { return platform().audio.loops.rbegin()->second.volume; };
    // Clears the record first, so that only these two sounds count and not those of earlier taps.
    const auto effectsAreHeard = [this] {
        platform().audio.heard.clear();
        audioControl::Instance->SoundEff(audioControl::kWin);
        audioControl::Instance->EnemyDie();
        return !platform().audio.heard.empty();
    };
    Play("load Menu\n tap SettingsEntry");
    EXPECT_TRUE(effectsAreHeard());
    Tap("Window/Sound");
    EXPECT_FALSE(effectsAreHeard());
    // The sound switch must leave the music alone.
    EXPECT_GT(musicVolume(), 0);
    Play("tap Window/Music\n tap Window/Vib\n expect pref Vib 1");
    EXPECT_EQ(musicVolume(), 0);

    // From here to the menu nothing may be heard, the taps on the way included. This is checked
    // before effectsAreHeard, which would wipe the record.
    platform().audio.heard.clear();
    Play("relaunch\n until tappable Start\n tap Start\n tap Start\n until scene Menu\n wait 0.1");
    EXPECT_TRUE(platform().audio.heard.empty());
    EXPECT_FALSE(effectsAreHeard());
    EXPECT_EQ(musicVolume(), 0);
}

TEST_F(Hub, FreeCoinVideoGoesOnFromTodaysCount) {
    // Two videos already seen today make this the third, which pays 400, and the next is offered
    // at 500.
    Play("set CountVideo 2\n load Menu\n tap FreeCoinsEntry\n expect text VideoPayment x400");
    Play("tap Video/Watch\n until tappable AdCollect\n tap AdCollect");
    Play("wait 1\n expect text TopBar/Coins 400\n expect text VideoPayment x500");
}

TEST_F(Hub, StaminaIsSoldForCoinsOrAFinishedVideo) {
    // A point costs 200: the first purchase leaves 150, and the second is refused with a notice.
    // The video closed early pays nothing but still uses up the loaded one, hence the notice and
    // the wait of 5. The finished video adds the second point.
    Play(R"(set Stamina 0
            set coin 350
            load Menu
            tap HomeForm/Stamina
            tap ForCoins/Buy
            expect hidden StaminaPopup

            tap HomeForm/Stamina
            tap ForCoins/Buy
            tap CoinNotice/Window/Ok
            tap ForVideo/Watch
            wait 0.5
            tap AdClose
            tap ForVideo/Watch
            expect text NoticeText No video right now. Try again soon.
            wait 5
            tap ForVideo/Watch
            until tappable AdCollect
            tap AdCollect
            until hidden StaminaPopup)");
    EXPECT_EQ(MenuControl::_coin, 150);
    EXPECT_EQ(MenuControl::_stamina, 2);
}

}  // namespace
