#include <algorithm>
#include <cctype>
#include <sstream>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_view.h"
#include "playtest/battle.h"
#include "playtest/layout.h"
#include "playtest/monkey/advanced_profile.h"
#include "playtest/monkey/coverage.h"
#include "playtest/script.h"
#include "playtest/session.h"
#include "shell/ads_control.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/menu_control.h"
#include "shell/profile.h"

namespace playtest {
namespace {

using engine::Format;
using engine::Object;

constexpr const char* kLanguages[] = {"English", "Vietnamese", "Japanese"};
constexpr double kSettleSeconds = 1;      // for what pops in and counts up
constexpr double kIntroSeconds = 5;       // of a battle, until the ship can be flown
constexpr int kMostTurns = 60;            // of the wheel, to either end of a list
constexpr int kMostBacks = 10;            // to the hub alone
constexpr double kEndSettleSeconds = 3;   // for the end screen's stars and figures
constexpr double kBannerInSeconds = 0.5;  // for the banner of a pack or a mission to slide in
constexpr double kBannerOutSeconds = 3;   // and out again
constexpr int kPackReceived = 256;        // the banner's title for a pack
constexpr int kFirstMission = 0;
constexpr int kCoinDay = 10;                    // of the daily bonus, whose gift can be doubled
constexpr int kLostMap = 85;                    // where a ship that sits still is shot down
constexpr engine::Vec2 kStillFinger{360, 900};  // canvas pixels

// A new player's way through the first run, tapping what the overlay points at, with a look at every step. The ads
// are as the game ships them, so the end screen has its banner.
constexpr char kFirstRun[] = R"(
ads cards
until tappable Start
layout the title
tap Start
until scene TapToStart
tap Start
until tappable FirstGift/Window/Action/Claim
wait 1
layout the first gift
tap FirstGift/Window/Action/Claim
until tappable Spot
wait 1
layout the first run's hub step
tap Spot
until scene SelectMap
until tappable Spot
wait 1
layout the first run's map step
tap Spot
wait 1
layout the first run's item step 1
tap Spot
wait 1
layout the first run's item step 2
tap Spot
wait 1
layout the first run's item step 3
tap Spot
wait 1
layout the first run's item step 4
tap Spot
wait 1
layout the first run's item step 5
tap Spot
wait 1
layout the first run's item step 6
tap Spot
wait 1
layout the first run's item step 7
tap Spot
wait 1
layout the first run's Fight step
tap Spot
until tappable Spot
wait 1
layout the first run's weak-spot step
tap Spot
wait 1
layout the first run's shield step
tap Spot
wait 1
layout the first run's bomb step
tap Spot
wait 1
layout the first run's super-mode step
tap Spot
wait 1
layout the first run's flying step
tap Spot
autopilot on
until shown Won
autopilot off
wait 3
layout the first run's box step
tap Spot
wait 1
layout the first run's Home step
tap Spot
until shown WingGunGift
wait 1
layout the first run's wing-gun gift
tap BonusPopup/Window/Collect
wait 1
layout the first run's wing-gun step
tap Spot
until tappable AdClose
layout the interstitial over the first run's hangar
tap AdClose
wait 1
layout the first run's Equip step
tap Spot
wait 1
layout the first run's back step
tap Spot
wait 1
layout the first run's last Fight step
tap Spot
until scene SelectMap
wait 1
layout the level select after the first run
tap Map2
wait 0.5
layout the locked-map notice
)";

// With `failing`, every step is seen under the notice that saves fail.
void WalkFirstRun(Session& session, std::string_view language, bool failing) {
    session.StartAfresh();
    session.Set("Language", language);
    if (failing) session.simulatedPrefs().fault = platform::SaveFault::diskFull;
    const std::string prefix = failing ? Format("{}, saves failing", language) : std::string(language);
    std::string steps = kFirstRun;
    const std::string look = "\nlayout ";
    for (auto at = steps.find(look); at != std::string::npos; at = steps.find(look, at + 1))
        steps.insert(at + look.size(), Format("{}, ", prefix));
    std::istringstream script(steps);
    PlayScript(session, script, Format("the first run in {}", prefix));
}

void Settle(Session& session) { session.Wait(kSettleSeconds); }

// Scenes hold battles by the map they are to play.
int MapOf(engine::Name scene) {
    for (int map = 0; map <= GameManager::kLastMap; map += GameManager::kMapsPerWorld)
        if (GameManager::SceneOfMap(map) == scene) return map;
    return GameManager::SceneOfMap(GameManager::kFirstBonusMap) == scene ? GameManager::kFirstBonusMap : -1;
}

void Enter(Session& session, engine::Name scene) {
    if (const int map = MapOf(scene); map >= 0) {
        EnterBattle(session, map);
        session.Wait(kIntroSeconds);
    } else {
        session.Load(scene);
    }
    Settle(session);
}

// What a menu opens by itself as it is entered, such as the hub's sale, is closed again, so that the menu and each of
// its panels are seen alone as well; each of those is looked at as a panel of its own. A battle keeps what it opens.
bool CloseWhatOpensByItself(Session& session, engine::Name scene, const std::vector<std::string>& panels) {
    if (MapOf(scene) >= 0) return false;
    bool closed = false;
    for (const std::string& path : panels) {
        Object* panel = session.world().root().Find(path);
        if (panel == nullptr || !panel->activeSelf()) continue;
        panel->Hide();
        closed = true;
    }
    if (closed) Settle(session);
    return closed;
}

Object* FirstScrollView(Object& parent) {
    for (const auto& child : parent.children()) {
        if (!child->active()) continue;
        if (child->TryGet<engine::ScrollView>() != nullptr) return child.get();
        if (Object* found = FirstScrollView(*child)) return found;
    }
    return nullptr;
}

std::vector<engine::Vec3> PlacesBelow(const Object& view) {
    std::vector<engine::Vec3> places;
    for (const auto& child : view.children()) places.push_back(child->position());
    return places;
}

// Wheels the first list on the screen to both of its ends, with a look at each turn.
void LookAlongList(Session& session, const std::string& screen) {
    const engine::Ref<Object> view = FirstScrollView(session.world().root());
    if (!view) return;
    const engine::Rect bounds = view->worldBounds();
    session.Move(engine::WorldToCanvas((bounds.min + bounds.max) / 2.f));
    for (const float notches : {-3.f, 3.f}) {
        for (int turn = 1; turn < kMostTurns; ++turn) {
            if (!view) return;  // a panel may have led to another scene
            const auto before = PlacesBelow(*view);
            session.Wheel(notches);
            Settle(session);
            if (!view || PlacesBelow(*view) == before) break;
            LookAtLayout(session, Format("{}, wheeled {} times", screen, notches < 0 ? turn : -turn), true);
        }
    }
}

// The hub tells of a pack received, and a battle in play of a mission completed, with a banner that slides in over
// whatever the screen shows; a look with it in, and then it is let go.
void LookUnderBanner(Session& session, const std::string& screen) {
    if (MenuControl::_instance && session.InScene("Menu")) {
        MenuControl::_instance->CallNotiMission(NotificationBanner::kPack, CustomLocalization::Get(kPackReceived));
    } else if (GameManager::Instance && MapOf(session.world().sceneName()) >= 0) {
        GameManager::Instance->CallNotiMission(kFirstMission, "");
    } else {
        return;
    }
    session.Wait(kBannerInSeconds);
    LookAtLayout(session, Format("{}, with the banner of a pack or a mission", screen));
    session.Wait(kBannerOutSeconds);
}

// Shows a panel, with whatever around it is hidden, and hides all that again after a look, and one more with the
// banner in, if asked.
void LookAtPanel(Session& session, engine::Name scene, const std::string& path, const std::string& screen,
                 const std::vector<std::string>& panels, bool withBanner) {
    if (!session.InScene(scene)) {
        Enter(session, scene);
        CloseWhatOpensByItself(session, scene, panels);
    }
    Object* panel = session.world().root().Find(path);
    if (panel == nullptr) return;
    // A panel may lead to another scene, or load its own again.
    std::vector<engine::Ref<Object>> shown;
    for (Object* object = panel; object != nullptr; object = object->parent())
        if (!object->activeSelf()) shown.emplace_back(object);
    for (auto object = shown.rbegin(); object != shown.rend(); ++object) (*object)->Show();
    Settle(session);
    LookAtLayout(session, screen);
    if (withBanner) LookUnderBanner(session, screen);
    LookAlongList(session, screen);
    for (const engine::Ref<Object>& object : shown)
        if (object) object->Hide();
    session.Step();
}

// The sale as the hub's entry opens it, over the hub alone, as a player gets there: by going back from all that the
// hub opened by itself. The panel's own look sees it over the top bar of another.
void LookAtSaleFromItsEntry(Session& session, const std::string& prefix) {
    Enter(session, "Menu");
    for (int back = 0; back < kMostBacks && !session.Shown("HomeForm"); ++back) {
        session.Back();
        Settle(session);
    }
    MenuControl::_instance->OpenPopupSale();
    Settle(session);
    const std::string screen = Format("{}, the sale opened from the hub", prefix);
    LookAtLayout(session, screen);
    LookUnderBanner(session, screen);
    session.Back();
    Settle(session);
}

// The full-screen cards as a player sees them over the hub: the interstitial, and the clip as it plays and once it
// has paid, with nothing and with a popup opening beneath.
void LookAtAdCards(Session& session, const std::string& prefix) {
    Enter(session, "Menu");
    auto& ads = session.platform().ads;
    ads.mode = platform::SimulatedAds::Mode::Cards;
    const auto show = [&](platform::AdKind kind, const std::function<void()>& open) {
        if (!session.Until([&] { return ads.IsLoaded(kind); })) throw Failure("the ads service loads no card");
        open();
        session.Step();
    };
    show(platform::AdKind::Interstitial, [] { AdsControl::_instance->ShowInterstitial(); });
    LookAtLayout(session, Format("{}, the interstitial", prefix));
    session.CloseAd();
    show(platform::AdKind::Rewarded, [] { AdsControl::_instance->ShowRewardedAd([] {}); });
    LookAtLayout(session, Format("{}, the clip as it plays", prefix));
    session.Until([&] { return session.Tappable("AdCollect"); });
    LookAtLayout(session, Format("{}, the clip once it has paid", prefix));
    session.Tap("AdCollect");

    // A clip whose reward opens its popup beneath the card as it pays: the doubling of the day's bonus.
    Enter(session, "Menu");
    for (int back = 0; back < kMostBacks && !session.Shown("HomeForm"); ++back) {
        session.Back();
        Settle(session);
    }
    session.prefs().SetInt("Day", kCoinDay);
    session.prefs().SetInt("CheckBonus", 0);
    MenuControl::_instance->OpenDailyBonus();
    Settle(session);
    if (!session.Until([&] { return ads.IsLoaded(platform::AdKind::Rewarded); }))
        throw Failure("the ads service loads no card");
    session.Tap("DailyBonus/Double/Key");
    session.Step();
    LookAtLayout(session, Format("{}, the clip of a doubled daily bonus as it plays", prefix));
    session.Until([&] { return session.Tappable("AdCollect"); });
    Settle(session);
    LookAtLayout(session, Format("{}, the clip of a doubled daily bonus once its popup has opened beneath", prefix));
    session.Tap("AdCollect");
    ads.mode = platform::SimulatedAds::Mode::ClosedEarly;
}

// The interstitial that the end screen of a lost battle brings up, on a late map that a ship sitting still loses.
void LookAtInterstitialAfterALoss(Session& session, const std::string& prefix) {
    auto& ads = session.platform().ads;
    EnterBattle(session, kLostMap);
    ads.mode = platform::SimulatedAds::Mode::Cards;
    session.Press(kStillFinger);
    if (!session.Until([&] { return session.Shown("AdInterstitial"); }))
        throw Failure("no interstitial after a lost battle");
    session.Release();
    Settle(session);
    LookAtLayout(session, Format("{}, the interstitial after a lost battle", prefix));
    session.CloseAd();
    ads.mode = platform::SimulatedAds::Mode::ClosedEarly;
}

// The ads are as the game ships them, but for the full-screen cards that the short cuts would bring up, which are
// closed at once: each is looked at on its own.
void StartAdvanced(Session& session, std::string_view language) {
    session.StartAfresh();
    session.platform().ads.mode = platform::SimulatedAds::Mode::ClosedEarly;
    session.Set("Language", language);
    Profile::EndFirstRun();
    SetUpAdvancedProfile(session);
}

// With `failing`, every screen is seen under the notice that saves fail.
void VisitScreens(Session& session, std::string_view language, bool failing) {
    StartAdvanced(session, language);
    if (failing) session.simulatedPrefs().fault = platform::SaveFault::diskFull;
    const std::string prefix = failing ? Format("{}, saves failing", language) : std::string(language);
    const Coverage coverage(session.app().content());
    std::set<std::string> visited;  // the battle scenes share their panels
    for (const auto& [name, panels] : coverage.places()) {
        const engine::Name scene(name);
        Enter(session, scene);
        LookAtLayout(session, Format("{}, {}", prefix, name));
        LookUnderBanner(session, Format("{}, {}", prefix, name));
        LookAlongList(session, Format("{}, {}", prefix, name));
        if (CloseWhatOpensByItself(session, scene, panels)) {
            LookAtLayout(session, Format("{}, {} with nothing opened over it", prefix, name));
            LookUnderBanner(session, Format("{}, {} with nothing opened over it", prefix, name));
        }
        for (const std::string& panel : panels)
            if (visited.insert(panel).second)
                LookAtPanel(session, scene, panel, Format("{}, {}/{}", prefix, name, panel), panels, MapOf(scene) < 0);
    }
    LookAtSaleFromItsEntry(session, prefix);
    if (!failing) return;
    // The end screen as a won battle leaves it, with its title and level line.
    EnterBattle(session, 0);
    FlyBattle(session);
    session.Wait(kEndSettleSeconds);
    LookAtLayout(session, Format("{}, the end screen of a won battle", prefix));
    LookAtAdCards(session, prefix);
    LookAtInterstitialAfterALoss(session, prefix);
}

// The notice of a profile begun anew shows for a while after a launch, so each screen is seen after one.
void VisitScreensBegunAnew(Session& session, std::string_view language) {
    StartAdvanced(session, language);
    session.simulatedPrefs().startedAnew = true;
    const Coverage coverage(session.app().content());
    const std::pair<engine::Name, std::string_view> screens[] = {
        {"Menu", ""}, {"Menu", "Shop"}, {"SelectMap", ""}, {"World1", ""}, {"World1", "EndScreen"}};
    for (const auto& [scene, panel] : screens) {
        session.Relaunch();
        Enter(session, "Menu");  // which the other scenes take for granted
        CloseWhatOpensByItself(session, "Menu", coverage.places().at("Menu"));
        const std::string screen =
            Format("{}, begun anew, {}{}{}", language, scene.str(), panel.empty() ? "" : "/", panel);
        const std::vector<std::string>& panels = coverage.places().at(std::string(scene.str()));
        if (panel.empty()) {
            Enter(session, scene);
            CloseWhatOpensByItself(session, scene, panels);
            LookAtLayout(session, screen);
        } else {
            LookAtPanel(session, scene, std::string(panel), screen, panels, false);
        }
        if (!session.Shown("ProfileNotice/Plate"))
            throw Failure(Format("no notice of a profile begun anew on {}", screen));
    }
}

}  // namespace

void LookAtLayout(Session& session, const std::string& screen, bool scrolled) {
    session.Step(0);
    session.layout.Look(session.world(), screen, scrolled);
    std::string picture = screen;
    std::ranges::replace_if(
        picture, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    session.Shot(picture);
}

void CheckLayout(Session& session) {
    for (const char* language : kLanguages) {
        WalkFirstRun(session, language, false);
        WalkFirstRun(session, language, true);
        VisitScreens(session, language, false);
        VisitScreens(session, language, true);
        VisitScreensBegunAnew(session, language);
    }
}

}  // namespace playtest
