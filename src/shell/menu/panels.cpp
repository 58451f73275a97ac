// Opening and closing the hub's panels, and the badges of their entries.

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/upgrade/upgrade_control.h"
#include "rewards/achievements.h"
#include "rewards/daily_missions.h"
#include "rewards/free_coins.h"
#include "rewards/lucky_spin.h"
#include "rewards/reward_popup.h"
#include "rewards/seven_day_login.h"
#include "shell/ads_control.h"
#include "shell/audio_control.h"
#include "shell/first_run/overlay.h"
#include "shell/free_coin_video.h"
#include "shell/localisation.h"
#include "shell/menu/settings_panel.h"
#include "shell/menu_control.h"

using namespace engine;

namespace {

// Takes an unbound reference as closed, so the optional panels can stand in the lists below
// without a test of their own.
bool IsOpen(const Ref<Object>& panel) { return panel && panel->activeSelf(); }

// A key counts at exactly 1. A reward at 0 or 2 lights no badge.
bool AnyClaimable(std::initializer_list<const char*> keys) {
    return std::ranges::any_of(keys, [](const char* key) { return Prefs().GetInt(key) == 1; });
}

}  // namespace

// The attribute holds a base name, not a picture. It has to be read first, because the three
// pictures are found by adding a suffix to it: "title" leads to "title@en", "title@vi" and
// "title@ja".
void MenuControl::Logo::Bind(Binder& bind, std::string_view attribute) {
    std::string picture;
    bind.Required(attribute, picture);
    bind.Read(picture + "@en", english);
    bind.Read(picture + "@vi", vietnamese);
    bind.Read(picture + "@ja", japanese);
}

void MenuControl::BindPanels(Binder& bind) {
    bind.Required("_khungTop", _khungTop);
    bind.Required("_topIsMenu", _topIsMenu);
    bind.Required("_topNotMenu", _topNotMenu);
    bind.Required("_imgLogoTop", _imgLogoTop);
    _logoShop.Bind(bind, "_logoShop");
    _logoMainShip.Bind(bind, "_logoMainShip");
    _logoMiniShip.Bind(bind, "_logoMiniShip");
    _logoSidekick.Bind(bind, "_logoSidekick");
    _logoBonus.Bind(bind, "_logoBonus");
    _logoSpin.Bind(bind, "_logoSpin");
    _logoBox.Bind(bind, "_logoBox");
    _logoMission.Bind(bind, "_logoMission");
    _logoAchie.Bind(bind, "_logoAchie");
    bind.Required("_changeTab", _changeTab);

    bind.Required("_popupShop", _popupShop);
    bind.Required("_popupUpgrade", _popupUpgrade);
    bind.Required("_popupDailyBonus", _popupDailyBonus);
    bind.Required("_popupDailyMission", _popupDailyMission);
    bind.Required("_popupAchievement", _popupAchievement);
    bind.Required("_panelLuckySpin", _panelLuckySpin);
    bind.Required("_panelLuckyBox", _panelLuckyBox);
    bind.Required("_popupShopStamina", _popupShopStamina);
    bind.Required("_popup7Day", _popup7Day);
    bind.Required("_popupSale", _popupSale);
    bind.Required("_popupFacebook", _popupFacebook);
    bind.Required("leaderboard", leaderboard_);
    bind.Required("storeRating", storeRatingTemplate_);
    bind.Required("_popupOutGame", _popupOutGame);
    bind.Required("quitWords", quitWords_);
    // These four may be left unbound. Code that opens or closes them must allow for that, as
    // OpenPopup, RequireNetwork and IsOpen do; OpenFullScreen takes a plain reference and cannot.
    bind.Optional("_popupOnlineRewards", _popupOnlineRewards);
    bind.Optional("_popupGetCoinFree", _popupGetCoinFree);
    bind.Optional("_popupSetting", _popupSetting);
    bind.Optional("_panelNotNetwork", _panelNotNetwork);
    bind.Required("_rewardMinigun", _rewardMinigun);
    bind.Required("_panelOutOfCoin", _panelOutOfCoin);
    bind.Required("_editOutOfCoin", _editOutOfCoin);
    bind.Required("_btYesOutOfCoin", _btYesOutOfCoin);
    bind.Required("_btVideoMinigun", _btVideoMinigun);
    bind.Required("_btNoMinigun", _btNoMinigun);
    bind.Required("_freeCoinValue", _freeCoinValue, FreeCoinVideo::kSteps);
    bind.Required("_priceOfVideo", _priceOfVideo);

    bind.Action("OpenShop", &MenuControl::OpenShop);
    bind.Action("OpenUpgrade", &MenuControl::OpenUpgrade);
    bind.Action("ClickPlayer", &MenuControl::OpenUpgrade);
    bind.Action("OpenMinigun", &MenuControl::OpenMinigun);
    bind.Action("OpenSidekick", &MenuControl::OpenSidekick);
    bind.Action("OpenDailyBonus", &MenuControl::OpenDailyBonus);
    bind.Action("OpenLuckySpin", &MenuControl::OpenLuckySpin);
    bind.Action("OpenLuckyBox", &MenuControl::OpenLuckyBox);
    bind.Action("OpenPopupDailyMission", &MenuControl::OpenPopupDailyMission);
    bind.Action("OpenPopupAchievement", &MenuControl::OpenPopupAchievement);
    bind.Action("OpenReward7Day", &MenuControl::OpenReward7Day);
    bind.Action("OpenOnlineRewards", &MenuControl::OpenOnlineRewards);
    bind.Action("OpenPopupSale", &MenuControl::OpenPopupSale);
    bind.Action("OpenSetting", &MenuControl::OpenSetting);
    bind.Action("OpenFacebookSettings", &MenuControl::OpenFacebookSettings);
    bind.Action("OpenShopStamina", &MenuControl::OpenShopStamina);
    bind.Action("OpenGetCoinFree", &MenuControl::OpenGetCoinFree);
    bind.Action("OpenLeaderboard", &MenuControl::OpenLeaderboard);
    bind.Action("OpenStoreRating", &MenuControl::OpenStoreRating);
    bind.Action("WatchVideo", &MenuControl::WatchVideo);
    bind.Action("CloseRewardMinigun", &MenuControl::CloseRewardMinigun);
    bind.Action("ButtonBack", &MenuControl::ButtonBack);
}

void MenuControl::PlayChangeTab() { _changeTab->Restart("ChangeTab"); }

// The badges stand on the main view, and come and go with it.
void MenuControl::ShowMainView(bool shown) {
    for (const ObjectRef& part : {_main, _playerSpr, _nameSpr, _topIsMenu}) part->SetActive(shown);
    _topNotMenu->SetActive(!shown);
    // Shown in both cases, while _topIsMenu and _topNotMenu take turns.
    _khungTop->Show();
    _bg->SetPicture(_bgSpr[shown ? 0 : 1]);
}

// Without a network, answers the press with the no-network panel.
bool MenuControl::RequireNetwork() {
    // No click is played on this path, because the opener that follows plays it. On the other path
    // nothing else will, so the click is played here.
    if (NetworkReachable()) return true;
    PlayClick();
    if (_panelNotNetwork) _panelNotNetwork->Show();
    return false;
}

// The shared way into a screen that replaces the main view; CloseFullScreen is the way back. The
// title is picked on each opening, so it follows the language in use at that moment. The tab
// animation is left to the callers, as OpenMinigun and OpenSidekick go without it.
void MenuControl::OpenFullScreen(Object& panel, const Logo& logo) {
    PlayClick();
    ShowMainView(false);
    _imgLogoTop->SetPicture(CustomLocalization::ByLanguage(logo.english, logo.vietnamese, logo.japanese));
    panel.Show();
}

// Gives no answer when the network is missing and the panel stays shut. A caller with more to do
// on the open panel must ask IsOpen, as OpenLuckyBox does.
void MenuControl::OpenOnlineScreen(Object& panel, const Logo& logo) {
    if (!RequireNetwork()) return;
    OpenFullScreen(panel, logo);
    PlayChangeTab();
}

// Lays a popup over the current view, which stays as it is. With an unbound popup the press still
// clicks, but nothing opens and the icon stays.
void MenuControl::OpenPopup(const ObjectRef& popup) {
    PlayClick();
    if (!popup) return;
    PlayChangeTab();
    // ClosePopup shows the icon again. The stamina shop leaves it in place.
    if (popup != _popupShopStamina) _iconAchie->Hide();
    popup->Show();
}

void MenuControl::OpenShop(bool shopCoin) {
    // Set before the panel is shown, so that the shop can find the request as it opens.
    _checkOpenShop = shopCoin;
    // The shop is among them so that it opens anew, on the tab that is asked for.
    for (const ObjectRef& panel :
         {_popupShop, _popupUpgrade, _popupShopStamina, _panelOutOfCoin, _popupAchievement, _popupDailyMission,
          _popupDailyBonus, _popupOnlineRewards, _panelLuckyBox, _panelLuckySpin})
        if (panel) panel->Hide();
    OpenFullScreen(*_popupShop, _logoShop);
    PlayChangeTab();
    // Each call scores a visit, also when the shop was already open and is merely opened anew.
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kShopVisits);
}

void MenuControl::OpenUpgrade(int /*unused*/) {
    OpenFullScreen(*_popupUpgrade, _logoMainShip);
    PlayChangeTab();
}

// Exactly one of the two flags ends up set: true asks for the left slot, false for the right. Both
// are written before the panel is shown, because the upgrade screen picks its view from them as it
// opens.
void MenuControl::OpenMinigun(bool checkLeft) {
    _openMinigunLeft = checkLeft;
    _openMinigunRight = !checkLeft;
    OpenFullScreen(*_popupUpgrade, _logoMiniShip);
    // Opening this screen is a step of the first run. Closing it is another, which CloseFullScreen
    // reports.
    if (IsFirstRun()) _tutorial->Advance();
}

void MenuControl::OpenSidekick() {
    // Like the minigun flags, it must be set before the panel opens.
    _openSidekick = true;
    OpenFullScreen(*_popupUpgrade, _logoSidekick);
}

void MenuControl::OpenDailyBonus() { OpenOnlineScreen(*_popupDailyBonus, _logoBonus); }

void MenuControl::OpenLuckySpin() {
    OpenOnlineScreen(*_panelLuckySpin, _logoSpin);
    // A value other than 0 keeps the interstitial away.
    if (Prefs().GetInt("RemoveAds") == 0) AdsControl::_instance->ShowInterstitial();
}

// The boxes are the spin panel's second tab.
void MenuControl::OpenLuckyBox() {
    OpenOnlineScreen(*_panelLuckyBox, _logoBox);
    // Without a network the panel was not opened, and the tab must not be switched then. The test
    // also keeps the order: panel first, its tab second.
    if (IsOpen(_panelLuckyBox)) Spin::_instance->OpenBox();
}

void MenuControl::OpenPopupDailyMission() { OpenOnlineScreen(*_popupDailyMission, _logoMission); }

void MenuControl::OpenPopupAchievement() { OpenOnlineScreen(*_popupAchievement, _logoAchie); }

void MenuControl::OpenReward7Day() {
    if (!RequireNetwork()) return;
    OpenPopup(_popup7Day);
    // The entry is hidden while its popup is up. RefreshBadges, which ButtonBack calls after
    // closing, decides whether it comes back.
    _icon7Days->Hide();
}

void MenuControl::OpenOnlineRewards() {
    if (RequireNetwork()) OpenPopup(_popupOnlineRewards);
}

void MenuControl::OpenPopupSale() { OpenPopup(_popupSale); }

void MenuControl::OpenSetting() { OpenPopup(_popupSetting); }

void MenuControl::OpenFacebookSettings() { OpenPopup(_popupFacebook); }

void MenuControl::OpenShopStamina() { OpenPopup(_popupShopStamina); }

void MenuControl::OpenGetCoinFree() {
    OpenPopup(_popupGetCoinFree);
    // Written on each opening, as the label depends on the videos watched so far. Action1 writes
    // it again after a video.
    _priceOfVideo->SetText(FreeCoinVideo::Label(_freeCoinValue));
}

void MenuControl::OpenLeaderboard() { OpenPopup(leaderboard_); }

// Unlike the other panels, this one is made from a template on a press and destroyed on closing.
// The reference is kept so that ClosePopup can find the copy.
void MenuControl::OpenStoreRating() {
    PlayClick();
    storeRating_ = Instantiate(storeRatingTemplate_, &object());
}

// Each press takes away one layer: a popup, else a full screen, else it toggles the quit prompt.
// With the stamina shop over the coin shop, the first press closes the stamina shop, the second
// the coin shop, the third shows the prompt and the fourth hides it. While a reward is pending,
// the press does nothing.
void MenuControl::ButtonBack() {
    if (PendingReward::Any()) return;
    PlayClick();
    PlayChangeTab();
    // The order of the two calls is the order of the layers, and && stops the second once the
    // first has closed something. The prompt appears over the main view only.
    if (!ClosePopup() && !CloseFullScreen()) _popupOutGame->SetActive(!IsOpen(_popupOutGame) && IsOpen(_main));
    // Comes after the closing, because the seven-day entry stays hidden as long as its popup is
    // open.
    RefreshBadges();
}

// Deals with one popup per call, and true means that the press is used up. The out-of-coin panels
// are asked first, then the store rating, then the list.
bool MenuControl::ClosePopup() {
    if (IsOpen(_panelOutOfCoin)) {
        CloseOutOfCoin();
        return true;
    }
    // The upgrade screen has an out-of-coin panel of its own. Its control may not exist, hence the
    // test of the instance.
    if (UpgradeControl::_instance && UpgradeControl::_instance->CloseOutOfCoin()) return true;
    if (storeRating_) {
        storeRating_->Destroy();
        return true;
    }
    const std::array topFirst = {_panelNotNetwork,    _popupSale,        _popupSetting,
                                 _popupFacebook,      leaderboard_,      _popup7Day,
                                 _popupOnlineRewards, _popupShopStamina, _popupGetCoinFree};
    // Takes the first open entry, so the order of the array decides which popup goes when several
    // are open. A new popup belongs at the place that matches its layer.
    const auto open = std::ranges::find_if(topFirst, IsOpen);
    if (open == topFirst.end()) return false;
    // On the language page, the first press returns to the switches and leaves the popup open. The
    // next one gets false here and goes on to hide it.
    if (*open == _popupSetting && _popupSetting->Get<SettingControl>().LeaveLanguagePage()) return true;
    // For the free-coin panel, CloseRate is asked first; if it answers true, the panel itself
    // stays open. For the other popups it is not called.
    if (*open != _popupGetCoinFree || !FreecoinControll::_instance->CloseRate()) (*open)->Hide();
    _iconAchie->Show();
    return true;
}

// Closing also puts the shared panel back into its out-of-coin form, so the slot offer does not
// linger until the next shortage of coins.
void MenuControl::CloseOutOfCoin() {
    _panelOutOfCoin->Hide();
    SetSlotOfferForm(false);
}

bool MenuControl::CloseFullScreen() {
    const std::array topFirst = {_popupUpgrade,    _popupShop,         _panelLuckySpin,  _panelLuckyBox,
                                 _popupDailyBonus, _popupDailyMission, _popupAchievement};
    // This points into the local array, not at the state of the panel. It still names the same
    // panel after the hiding, which the two tests further down rely on.
    const auto open = std::ranges::find_if(topFirst, IsOpen);
    if (open == topFirst.end()) return false;
    (*open)->Hide();
    ShowMainView(true);
    ShowEquipment();
    // Matches the step that OpenMinigun takes on the way in.
    if (*open == _popupUpgrade && IsFirstRun()) _tutorial->Advance();
    // Checked on leaving the missions, and only if the stored day differs from today's: with 14
    // stored, it runs on the 15th but not on the 14th.
    if (*open == _popupDailyMission && Prefs().GetInt("Day") != WallClock().DayOfMonth())
        DailyMissionControl::_instance->CheckAchievement();
    return true;
}

// Works out the badges afresh from the preferences, so it can be called at any time and in any
// state of the panels.
void MenuControl::RefreshBadges() {
    // The limit is included: at kDays the entry still shows, at kDays + 1 it is gone.
    const bool loginRuns = Prefs().GetInt("Login7Days") <= Longin7Days::kDays;
    _icon7Days->SetActive(loginRuns && !IsOpen(_popup7Day));
    _chamThanLogin->SetActive(loginRuns && Prefs().GetInt("Check7DaysReward") == 0);

    const bool hasSpins = Prefs().GetInt("CountSpin") > 0;
    _chamThanSpin->SetActive(hasSpins);
    // The icon moves only while there is a spin to use, in step with its badge.
    _animIconSpin->SetEnabled(hasSpins);

    _chamThanBox->SetActive(Prefs().GetInt("NormalBox") > 0 || Prefs().GetInt("EpicBox") > 0);
    _chamThanOnline->SetActive(AnyClaimable({"CheckOnline1", "CheckOnline2", "CheckOnline3", "CheckOnline4"}));
    // Here 0 lights the badge, as with Check7DaysReward. The keys given to AnyClaimable work the
    // other way and light it at 1.
    _chamThanBonus->SetActive(Prefs().GetInt("CheckBonus") == 0);
    _chamThanMission->SetActive(AnyClaimable({"CheckCLaimMission0", "CheckCLaimMission1", "CheckCLaimMission2"}));
    _chamThanAchie->SetActive(AchievementControl::AnyClaimable());
}
