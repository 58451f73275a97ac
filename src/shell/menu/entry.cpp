// The hub's data, its set-up on entry, and the ways out of it.

#include "engine/app/app.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "engine/ui/input.h"
#include "hangar/equipment.h"
#include "platform/ads.h"
#include "rewards/free_coins.h"
#include "shell/audio_control.h"
#include "shell/figures.h"
#include "shell/first_run/overlay.h"
#include "shell/first_run/steps.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/music_player.h"
#include "shell/start_up/loading_screen.h"

using namespace engine;

ENGINE_COMPONENT(MenuControl);
ENGINE_COMPONENT(NotNetwork);

namespace {

constexpr int kOfferedPacks = 6;  // the sale packs that open their panel on entry
constexpr int kBattlesBeforeRating = 2;

// This registers the question when the program's static values are set up, before a hub exists,
// which is why the callback checks _instance on each call. The comma expression gives the constant
// its value; the call is what counts.
const bool kAsksAgainAtQuit =
    (App::AskAgainAtQuit([] { return MenuControl::_instance && MenuControl::_instance->AskAgainAtQuit(); }), true);

// An index outside the list, such as -1 for an empty slot, hides every model.
void ShowOnly(const std::vector<Ref<Object>>& models, int shown) {
    for (int i = 0; i < std::ssize(models); ++i) models[i]->SetActive(i == shown);
}

}  // namespace

void MenuControl::Bind(Binder& bind) {
    BindMainView(bind);
    BindPanels(bind);
    BindNotices(bind);
    BindRewards(bind);
    bind.Required("_loadingGame", _loadingGame);
    bind.Action("FightBT", &MenuControl::FightBT);
    bind.Action("YesToOutGame", &MenuControl::YesToOutGame);
}

void MenuControl::BindMainView(Binder& bind) {
    bind.Required("_main", _main);
    bind.Required("_playerSpr", _playerSpr);
    bind.Required("_nameSpr", _nameSpr);
    bind.Required("_namePlayer", _namePlayer);
    bind.Required("_playerMain", _playerMain, kShipNames.size());
    bind.Required("_minigunLeftMain", _minigunLeftMain);
    bind.Required("_minigunRightMain", _minigunRightMain);
    bind.Required("_sidekickMain", _sidekickMain);
    bind.Required("_lockLeft", _lockLeft);
    bind.Required("_lockRight", _lockRight);
    bind.Required("_effFight", _effFight);
    bind.Required("_BG", _BG);
    bind.Required("_bg", _bg);
    bind.Required("_bgSpr", _bgSpr, 2);
    bind.Required("_coinMainMenu", _coinMainMenu);
    bind.Required("_staminaMainMenu", _staminaMainMenu);
    bind.Required("_onlineTimeMain", _onlineTimeMain);

    // A hub without this icon is allowed; OpenEntryPopups then leaves the sale panel closed.
    bind.Optional("_iconSale", _iconSale);
    bind.Optional("_checkIconSale", _checkIconSale);
    bind.Required("_iconAchie", _iconAchie);
    bind.Required("_icon7Days", _icon7Days);
    bind.Required("_animIconSpin", _animIconSpin);
    bind.Required("_chamThanSpin", _chamThanSpin);
    bind.Required("_chamThanBox", _chamThanBox);
    bind.Required("_chamThanOnline", _chamThanOnline);
    bind.Required("_chamThanBonus", _chamThanBonus);
    bind.Required("_chamThanMission", _chamThanMission);
    bind.Required("_chamThanAchie", _chamThanAchie);
    bind.Required("_chamThanLogin", _chamThanLogin);
}

void MenuControl::OnFirstFrame() {
    Time::scale = 1;
    AudioBG::_instance->BGAudio(0);
    AudioBG::_instance->_audioBG->Play();
    // A balance below zero counts as none: -5 becomes 0. The displayed figure starts level with
    // it.
    _coin = std::max(_coin, 0);
    _coinTextValue = _coin;
    _editOutOfCoin->SetText(CustomLocalization::Get(kOutOfCoinText));
    ShowMainView(true);

    // In a profile without CountStar the right slot starts at -1, which SelectMinigunRight shows
    // as locked. This has to come before ShowEquipment, which reads the entry.
    if (!Prefs().HasKey("CountStar")) Prefs().SetInt("IdMinigunRight", -1);
    ShowEquipment();
    CheckPlayer();

    // Their controllers load the counters and check for a new day when they are first shown.
    for (const ObjectRef& panel : {_popupDailyMission, _popupAchievement}) {
        panel->Show();
        panel->Hide();
    }
    // Has to follow the panels' brief showing, which loads the counters, and precede
    // OpenEntryPopups, which reads whether two of the badges are active.
    RefreshBadges();
    ShowClocks();
    Start(SparkleFight());
    OpenEntryPopups();
}

// The minigun reward takes precedence over the greetings and the sale. The shop, the upgrade and
// the rating are decided separately and can open after any of these.
void MenuControl::OpenEntryPopups() {
    // The slot is still locked after a first run that was skipped outside the hub, or ended by quitting.
    if (IsFirstRun() ? _countTutorial >= first_run::kBattleOver : Prefs().GetInt("IdMinigunLeft") < 0) {
        _rewardMinigun->Show();
    } else if (!IsFirstRun()) {
        // No greeting appears offline or on the way back from the level select, whose ReturnToHub
        // sets _dontShow. The sale panel below does not depend on the network.
        const bool greets = !_dontShow && NetworkReachable();
        if (greets && _chamThanLogin->activeSelf()) OpenReward7Day();
        // The daily bonus also stands back when the shop or the upgrade is about to open.
        if (greets && _chamThanBonus->activeSelf() && !_checkOpenShop && !_checkOpenUpgrade) OpenDailyBonus();
        if (!_dontShow && _iconSale && AnyPackOnSale(kOfferedPacks)) _popupSale->Show();
    }
    if (_checkOpenShop) OpenShop(true);
    // The request is cleared as it is read, so the next entry does not open the upgrade again.
    if (std::exchange(_checkOpenUpgrade, false)) OpenUpgrade();
    // The comparison is for equality, so the question comes up at a count of exactly 2, not at 1
    // and not at 3.
    if (_popupGetCoinFree && Prefs().GetInt("CheckRate") == 0 && _countCreateRate == kBattlesBeforeRating) {
        OpenGetCoinFree();
        FreecoinControll::_instance->OpenRate();
    }
}

void MenuControl::OnFrame() {
    // The label follows _coinTextValue, which is kept apart from the balance in _coin.
    _coinMainMenu->SetText(std::to_string(_coinTextValue));
    _onlineTimeMain->SetText(OnlineClockText(_time));
    FollowTilt();
    if (Input::backPressed() && !IsFirstRun() && !_loadingGame->running()) ButtonBack();
}

void MenuControl::FollowTilt() {
    constexpr float kReadingTilt = 0.6f;  // a screen held at this angle counts as level
    constexpr float kDriftSpeed = 3;
    const platform::Acceleration tilt = Tilt();
    const Vec3 drifted = _BG->position() + Vec3(tilt.x, tilt.y + kReadingTilt, 0) * kDriftSpeed * Time::delta();
    _BG->SetPosition({std::clamp(drifted.x, -1.f, 1.f), std::clamp(drifted.y, -1.f, 1.f), 0});
}

Routine MenuControl::SparkleFight() {
    for (;;) {
        co_await Wait(LookRandom().Float(1.75f, 2.75f));
        _effFight->Show();
        co_await Wait(4.0 / 3);
        _effFight->Hide();
    }
}

void MenuControl::ShowEquipment() {
    SelectMinigunLeft(Prefs().GetInt("IdMinigunLeft"));
    SelectMinigunRight(Prefs().GetInt("IdMinigunRight"));
    SelectSidekick(Prefs().GetInt("IdSidekick"));
}

// An id outside the list leaves the name as it was and hides all the ship models.
void MenuControl::CheckPlayer() {
    const int ship = Prefs().GetInt("IdPlayer");
    if (ship >= 0 && ship < std::ssize(kShipNames)) _namePlayer->SetText(kShipNames[ship]);
    ShowOnly(_playerMain, ship);
}

// A negative id means a locked slot: no gun is shown and the lock appears. An id of 0 is the first
// gun.
void MenuControl::SelectMinigunLeft(int i) {
    ShowOnly(_minigunLeftMain, i);
    _lockLeft->SetActive(i < 0);
}

void MenuControl::SelectMinigunRight(int i) {
    ShowOnly(_minigunRightMain, i);
    _lockRight->SetActive(i < 0);
}

void MenuControl::SelectSidekick(int i) { ShowOnly(_sidekickMain, i); }

void MenuControl::FightBT() {
    PlayClick();
    if (IsFirstRun()) {
        _tutorial->Hide();
        // Before the kBackInHub step, the press counts as one step of the first run; from that
        // step on, it ends the run.
        if (_countTutorial < first_run::kBackInHub)
            ++_countTutorial;
        else
            EndFirstRun();
    }
    _iconAchie->Hide();
    _loadingGame->Open(LoadingTest::kLevelSelect);
}

void MenuControl::YesToOutGame() { Quit(); }

// Only the hub asks, on its main view or over the prompt itself, and never while a card or a lesson covers it.
bool MenuControl::AskAgainAtQuit() {
    if (Services().ads.covering() || (_tutorial && _tutorial->object().active())) return false;
    if (_popupOutGame->activeSelf()) {
        // With the prompt already open, the first request corrects its words if they do not hold
        // and keeps asking. Once they hold, the answer is false and no further question is put.
        if (quitWords_->TellsTheTruth()) return false;
        quitWords_->TellNow();
        return true;
    }
    // With the main view hidden another panel has the screen, and the prompt is not laid over it.
    if (!_main->activeSelf()) return false;
    _popupOutGame->Show();
    return true;
}

void MenuControl::ResetGame() {
    // Saving comes first, because the scenes that follow read the profile again from what is
    // stored.
    Save();
    // The copies in the next scenes take their place, and read the language and the profile afresh.
    AudioBG::_instance->object().Destroy();
    audioControl::Instance->object().Destroy();
    _loadingGame->Open(LoadingTest::kSplash);
}
