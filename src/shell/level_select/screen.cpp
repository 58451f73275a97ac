// The level select's entry, its wallet and the buttons around the map list.

#include "engine/render/text.h"
#include "engine/services.h"
#include "engine/ui/input.h"
#include "hangar/item_picker.h"
#include "rewards/daily_missions.h"
#include "shell/ads_control.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/first_run/overlay.h"
#include "shell/first_run/steps.h"
#include "shell/free_coin_video.h"
#include "shell/level_select/level_select.h"
#include "shell/localisation.h"
#include "shell/profile.h"
#include "shell/start_up/loading_screen.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(SelectMapControll);

void SelectMapControll::Bind(Binder& bind) {
    BindMapList(bind);
    BindMapPopup(bind);
    bind.Required("_coinText", _coinText);
    bind.Required("_staminaText", _staminaText);
    bind.Required("_panelStamina", _panelStamina);
    bind.Required("_freeCoin", _freeCoin);
    bind.Required("_freeCoinValue", _freeCoinValue, FreeCoinVideo::kSteps);
    bind.Required("_priceOfVideo", _priceOfVideo);
    bind.Required("_effTab", _effTab);
    bind.Required("_panelNotiSelectmap", _panelNotiSelectmap);
    bind.Required("_notificionOfSelectmap", _notificionOfSelectmap);
    bind.Required("_loadingTest", _loadingTest);
    bind.Required("_tutorial", _tutorial);

    bind.Action("Back", &SelectMapControll::Back);
    bind.Action("GoToShop", &SelectMapControll::GoToShop);
    bind.Action("Stamina", &SelectMapControll::Stamina);
    bind.Action("OpenFreeCoin", &SelectMapControll::OpenFreeCoin);
    bind.Action("WatchVideo", &SelectMapControll::WatchVideo);
    bind.Action("Skip", &SelectMapControll::Skip);
}

// The order matters little here except at the end: the lesson is laid over a screen that already
// has its list drawn and its map popup closed.
void SelectMapControll::OnEnabled() {
    _coinText->SetText(std::to_string(Profile::_coin));
    ShowStamina();
    _priceOfVideo->SetText(FreeCoinVideo::Label(_freeCoinValue));
    SetUpMapList();
    _popupSelectMap->Hide();
    audioControl::Instance->_checkItem = {};
    // A first run that has got past the map steps gets no lesson here, even though IsFirstRun
    // still holds.
    if (Profile::IsFirstRun() && Profile::_countTutorial <= first_run::kLastMapStep)
        _tutorial->ChangeButton(first_run::kFirstMapStep);
}

void SelectMapControll::Skip() {
    PlayClick();
    Profile::EndFirstRun();
    _tutorial->Hide();
}

void SelectMapControll::ShowStamina() { _staminaText->SetText(std::to_string(Profile::_stamina)); }

// The stamina label is rewritten each frame because ClickFight lowers the number without telling
// the label.
void SelectMapControll::OnFrame() {
    ShowStamina();
    if (!_tutorial->shown()) FollowSwipe();  // it reads the raw pointer, which the overlay cannot keep from it
    // Coming after FollowSwipe, this sees the _worldScroll that a release has just set, and so
    // does not hand the focus back to the world the list still shows.
    FollowScroll();
    // Once the loading screen is up, back would redirect a fight that has been paid for.
    if (Input::backPressed() && !Profile::IsFirstRun() && !_loadingTest->running()) Back();
}

// The argument is a change to the wallet and not a new balance: BuyItem passes the cost as a
// negative number, Action1 the reward as a positive one. The callback only writes the figure it is
// given to the label.
void SelectMapControll::CongCoin(int target) {
    ChangeWallet(*this, target, [this](int figure) { _coinText->SetText(std::to_string(figure)); });
}

// One press closes one panel, the first open one in the order of the list. With the item popup
// over the map popup, the first press closes the items, the second the map, and a third leaves the
// screen.
void SelectMapControll::Back() {
    for (const ObjectRef& panel : {_panelStamina, _popupOutOfCoin, _items->_popupItem, _popupSelectMap, _freeCoin}) {
        if (!panel->activeSelf()) continue;
        panel->Hide();
        return PlayChangeTab();
    }
    // A player whose furthest map is still map 0 gets no interstitial. GoToShop calls ReturnToHub
    // directly and so passes this by.
    if (Prefs().GetInt("RemoveAds") == 0 && id > 0) AdsControl::_instance->ShowInterstitial();
    ReturnToHub();
}

void SelectMapControll::GoToShop() {
    // The hub reads this flag in OpenEntryPopups and opens the shop on arrival.
    Profile::_checkOpenShop = true;
    ReturnToHub();
}

// The flag has to be set before the hub loads: its entry code reads _dontShow to hold back the
// login reward, the daily bonus and the sale panel.
void SelectMapControll::ReturnToHub() {
    Profile::_dontShow = true;
    _loadingTest->Open(LoadingTest::kMenu);
}

void SelectMapControll::PlayChangeTab() { _effTab->Restart("ChangeTab"); }

// The words are replaced before the animation restarts, so a notice that follows closely on
// another runs from its beginning with its own text.
void SelectMapControll::ShowNotice(const std::string& text) {
    _notificionOfSelectmap->SetText(text);
    _panelNotiSelectmap->Restart("ComingSoon");
}

void SelectMapControll::OutOfVideo() { ShowNotice(CustomLocalization::Get(64)); }

void SelectMapControll::Stamina() {
    PlayChangeTab();
    _panelStamina->Show();
}

void SelectMapControll::OpenFreeCoin() {
    PlayChangeTab();
    _freeCoin->Show();
}

void SelectMapControll::WatchVideo() {
    PlayClick();
    // Nothing is credited here; the coins come from Action1, which PlayVideo receives as its
    // callback.
    PlayVideo(*this, [this] { Action1(); });
}

void SelectMapControll::Action1() {
    CongCoin(FreeCoinVideo::Collect(_freeCoinValue));
    // The label is read again after Collect, so it shows the price of the next video as Collect
    // leaves it.
    _priceOfVideo->SetText(FreeCoinVideo::Label(_freeCoinValue));
    DailyMissionControl::ScoreOnMission(DailyMissionControl::kCoinVideos);
}
