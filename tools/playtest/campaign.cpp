/*
 * Plays the campaign through the game's own screens. PlayCampaign picks the map and the attempt,
 * and Player::Play runs one round from hub to hub: equip, buy, wait for stamina, fight, go home.
 * Coins, stamina, levels and slots are read directly from the game's state, while purchases and
 * equipment go through taps. A battle that does not end, a purchase that does not take or a scene
 * that does not come ends the run with a Failure.
 */
#include "playtest/campaign.h"

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/data/content.h"
#include "hangar/equipment.h"
#include "playtest/session.h"
#include "shell/profile.h"

namespace playtest {
namespace {

using namespace engine;

constexpr int kMostAttempts = 8;
constexpr double kPanelSeconds = 0.5;  // for one to pop in
constexpr int kFirstWingGun = 1;
constexpr int kFirstSidekick = 3;

struct Slot {
    const char* key;
    int item;
    const char* entry;  // on the hub
};
constexpr Slot kSlots[] = {{"IdMinigunLeft", kFirstWingGun, "Main/LeftGun"},
                           {"IdMinigunRight", kFirstWingGun, "Main/RightGun"},
                           {"IdSidekick", kFirstSidekick, "Main/Sidekick"}};

struct Upgrade {
    Stat stat;
    int item;
    const char* key;
    const char* prices;
    int reluctance;  // it buys what is cheapest when its price is multiplied by this
    const char* entry;
    const char* button;
};
constexpr Upgrade kUpgrades[] = {
    {Stat::attack, 0, "Attack0", "attack_prices", 2, "HangarEntry", "Attack/Buy"},
    {Stat::health, 0, "Health0", "health_prices", 3, "HangarEntry", "Health/Buy"},
    {Stat::ultimate, 0, "Ultimate0", "ultimate_prices", 10, "HangarEntry", "Ultimate/Buy"},
    {Stat::wingGunAttack, kFirstWingGun, "AttackMinigun1", "wing_gun_prices", 3, "Main/LeftGun", "Attack/Buy"},
    {Stat::sidekickAttack, kFirstSidekick, "AttackSidekick3", "sidekick_prices", 5, "Main/Sidekick", "Attack/Buy"},
};

// Each bonus map follows the normal map whose level it shares.
std::vector<int> MapOrder() {
    std::vector<int> maps;
    for (int map = 0; map <= GameManager::kLastMap; ++map) {
        maps.push_back(map);
        // Map 4 is followed by the first bonus map, map 9 by the second, and so on: 4 / 5 = 0, 9 /
        // 5 = 1.
        if (map % 5 == 4) maps.push_back(GameManager::kFirstBonusMap + map / 5);
    }
    return maps;
}

class Player {
public:
    explicit Player(Session& session) : game_(session) {}

    // From the hub, and back to it.
    CampaignBattle Play(int map, int attempt) {
        Await("Main/Fight", [&] { game_.Back(); });  // closes the day's gifts and offers unclaimed
        Equip();
        BuyUpgrades();
        while (Profile::_stamina < 1) game_.Background(Profile::kStaminaPeriod);

        // Read after the purchases and before the fight, so coins and loadout describe what the
        // ship flew with and not what it won.
        CampaignBattle battle{.attempt = attempt, .coins = Profile::_coin, .loadout = Loadout()};
        StartBattle(map);
        battle.report = FlyBattle(game_);
        if (battle.report.result == "stuck") throw Failure(Format("map {} does not end", map));
        GoHome();
        return battle;
    }

private:
    // Repeats `nudge` until a tap would reach the node.
    void Await(std::string_view node, const std::function<void()>& nudge) {
        // After 100 nudges, 50 s of waiting, this returns without a Failure, so its return alone
        // does not prove that the node can be tapped.
        constexpr int kMostNudges = 100;
        for (int nudges = 0; !game_.Tappable(node) && nudges < kMostNudges; ++nudges) {
            nudge();
            game_.Wait(kPanelSeconds);
        }
    }

    void Tap(std::string_view node) {
        game_.Tap(node);
        game_.Wait(kPanelSeconds);
    }

    // Into the hangar, past the ad that its opening may show.
    void OpenHangar(std::string_view entry) {
        Tap(entry);
        if (game_.Shown("AdInterstitial")) game_.CloseAd();
    }

    void AwaitScene(Name scene) {
        if (!game_.Until([&] { return game_.InScene(scene); })) throw Failure("never reached " + scene.str());
    }

    void Equip() {
        for (const Slot& slot : kSlots) {
            // Only an empty slot, stored as 0, is filled; later rounds therefore pass through
            // without a tap.
            if (game_.prefs().GetInt(slot.key) != 0) continue;
            OpenHangar(slot.entry);
            Tap(Format("Card{}", slot.item));
            Tap("Actions/Equip");
            game_.Back();
        }
    }

    // The table lists one price per level, and the current level is the index of the next step's
    // price. Ask only below the top level, as BuyUpgrades does.
    int PriceOf(const Upgrade& upgrade) {
        const std::string table = game_.app().content().Constant(upgrade.prices);
        const auto prices = Words(table);
        return Parsed<int>(At(prices, LevelOf(upgrade.stat, upgrade.item)));
    }

    void BuyUpgrades() {
        for (;;) {
            const Upgrade* next = nullptr;
            for (const Upgrade& upgrade : kUpgrades) {
                if (LevelOf(upgrade.stat, upgrade.item) == MaxLevel(upgrade.stat)) continue;
                // The weighted price decides: attack at 300 counts as 600 and health at 250 as
                // 750, so attack is bought first although it costs more. On a tie the earlier row
                // stays.
                if (next == nullptr || PriceOf(upgrade) * upgrade.reluctance < PriceOf(*next) * next->reluctance)
                    next = &upgrade;
            }
            // The real price is compared with the purse. If the chosen upgrade is too dear,
            // nothing else is bought in its place, and the coins are saved for it.
            if (next == nullptr || PriceOf(*next) > Profile::_coin) return;

            const int level = LevelOf(next->stat, next->item);
            OpenHangar(next->entry);
            Tap(next->button);
            game_.Back();
            // A tap that bought nothing would leave the same choice for the next pass, and the
            // loop would never end.
            if (LevelOf(next->stat, next->item) == level) throw Failure(Format("could not buy {}", next->key));
        }
    }

    std::vector<std::string> Loadout() {
        std::vector<std::string> loadout;
        const auto note = [&](const char* key) { loadout.push_back(Format("{}={}", key, game_.prefs().GetInt(key))); };
        for (const Slot& slot : kSlots) note(slot.key);
        for (const Upgrade& upgrade : kUpgrades) note(upgrade.key);
        note("CountStar");  // without which the hub locks the right slot
        return loadout;
    }

    void StartBattle(int map) {
        Tap("Main/Fight");
        AwaitScene("SelectMap");
        // Negative for a normal map, which keeps its own number; bonus maps count from 0 on their
        // buttons.
        const int bonus = map - GameManager::kFirstBonusMap;
        const std::string button = bonus < 0 ? Format("Map{}", map) : Format("Bonus{}", bonus);
        // The pointer has to be over the list before the wheel is turned below.
        game_.Move(kCanvasSize / 2.f);  // over the list
        // The direction is worked out anew at each nudge, so a button that has been scrolled past
        // the middle is brought back.
        Await(button, [&] { game_.Wheel(game_.Find(button).position().y > 0 ? 2 : -2); });
        Tap(button);
        game_.Tap("Fight");
        AwaitScene(GameManager::SceneOfMap(map));
    }

    void GoHome() {
        Tap("OpenAll");
        // The offer can cover the results, so it is declined when it is there; otherwise Back is
        // pressed until the home button is free.
        Await("Results/Home", [&] {
            if (game_.Tappable("GoldenOffer/Window/Decline"))
                game_.Tap("GoldenOffer/Window/Decline");
            else
                game_.Back();
        });
        Tap("Results/Home");
        if (!game_.InScene("Menu")) Tap("Leave");  // and with it the golden boxes
        AwaitScene("Menu");
    }

    Session& game_;
};

}  // namespace

std::string CampaignBattle::Json() const {
    std::string json = report.Json();
    // Reopens the report's object by dropping its closing brace, so that the new fields join the
    // same object.
    json.pop_back();
    json += Format(R"(,"attempt":{},"coins":{},"loadout":")", attempt, coins);
    for (const std::string& setting : loadout) json += setting + ' ';
    // The space after the last setting becomes the closing quote: "A=1 B=2 " ends as "A=1 B=2".
    // This needs at least one setting, which Loadout always supplies.
    json.back() = '"';
    return json + '}';
}

void PlayCampaign(Session& session, const std::function<void(const CampaignBattle&)>& afterBattle) {
    Profile::EndFirstRun();
    session.Load("Menu");
    Player player(session);
    const auto wins = [&](int map, int attempt) {
        const CampaignBattle battle = player.Play(map, attempt);
        afterBattle(battle);
        return battle.report.result == "win";
    };

    // Before the first win this is map 0, so a loss there is followed by a replay of map 0 itself.
    int lastWon = 0;
    for (const int map : MapOrder()) {
        for (int attempt = 1; !wins(map, attempt); ++attempt) {
            if (attempt == kMostAttempts)
                throw Failure(Format("map {} is still unwon after {} attempts", map, attempt));
            // The outcome of a replay is ignored: even a win does not count as an attempt at the
            // current map. With 8 attempts there are at most 7 replays per map.
            wins(lastWon, 0);
        }
        lastWon = map;
    }
}

}  // namespace playtest
