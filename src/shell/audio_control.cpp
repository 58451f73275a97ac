/*
 * Routes each sound to one of five sources and carries the profile through the life of the app.
 * The first frame loads the profile and may present the first run's gift; each later frame drives
 * the hub's clocks while a hub exists. Going to the background pauses the battle and then saves,
 * and returning takes these up again. Play is the one gate that all sounds pass.
 */
#include "shell/audio_control.h"

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/services.h"
#include "hangar/item_picker.h"
#include "hangar/shop/sale_reminder.h"
#include "shell/first_run/overlay.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(audioControl);

void audioControl::Bind(Binder& bind) {
    bind.Optional("_warningSound", _warningSound);
    bind.Optional("_demNguoc", _demNguoc);
    bind.Optional("_upgradePlayer", _upgradePlayer);
    bind.Optional("_click", _click);
    bind.Optional("_click1", _click1);
    bind.Optional("_claim", _claim);
    bind.Optional("_win", _win);
    bind.Optional("_lose", _lose);
    bind.Required("_playerFire", _playerFire);
    bind.Optional("_playerDie", _playerDie);
    bind.Optional("_pickItem", _pickItem);
    bind.Optional("_enemyDie", _enemyDie);
    bind.Optional("_BossDie", _BossDie);
    bind.Required("_soundEff", _soundEff);
    bind.Required("_player", _player);
    bind.Required("_item", _item);
    bind.Required("_eDie", _eDie);
    bind.Required("_boss", _boss);
    bind.Optional("_firstReward", _firstReward);
    bind.Optional("_checkMute", _checkMute);
    bind.Optional("_tutorial", _tutorial);
    bind.Action("BtClaim", &audioControl::BtClaim);
}

void audioControl::OnCreated() {
    // A copy in a scene loaded later destroys itself, so the first keeps the mute and the armed
    // boosts.
    if (Instance) return object().Destroy();
    Instance = this;
    object().PersistAcrossScenes();
    // The saved number is a mute, not a volume: 0 means that sounds play.
    _isMute = Prefs().GetInt("Sound") != 0;
}

void audioControl::OnFirstFrame() {
    // Comes first, because the first-run check below asks about the loaded profile.
    Profile::Load();
    GetPack();
    if (Profile::IsFirstRun() && _firstReward) {
        // The gift is the player's as soon as it is shown, so that quitting before its claim loses nothing.
        for (int item = 0; item < ItemPicker::kItems; ++item) Prefs().SetInt(Format("Item{}", item), 1);
        _firstReward->Show();
    }
}

void audioControl::OnFrame() {
    if (MenuControl* hub = MenuControl::_instance.data()) hub->OnlineAndStamina();
}

void audioControl::OnBackground() {
    // The save ends the first run, in case the player never comes back, so whatever asks for that comes before it.
    leftInFirstRun_ = Profile::IsFirstRun();
    GameManager::PauseForBackground();
    MenuControl::DoOnApplicationPause(true);
}

void audioControl::OnReturn() {
    GameManager::ResumeFromBackground();
    // The app can return before the first frame has loaded the profile, and then there is nothing
    // to bring up to date.
    if (Profile::_loaded) MenuControl::DoOnApplicationPause(false);
    if (RemindControl::_instance) RemindControl::_instance->ResumeCountdown();
    // Uses the answer noted in OnBackground, since the save there has ended the first run and
    // IsFirstRun can no longer tell.
    if (leftInFirstRun_) Profile::ResumeFirstRun();
}

void audioControl::OnQuit() { Profile::Save(); }

void audioControl::BtClaim() {
    SoundEff(kClaim);
    _firstReward->Hide();
    _tutorial->ChangeButton(Profile::_countTutorial);
}

// Opens the first sale offers.
void audioControl::GetPack() {
    // A stamp in TimeRemind7 marks the offers as opened, so later starts neither restart their
    // times nor grant them again.
    if (!Prefs().GetString("TimeRemind7").empty()) return;
    for (const char* key : {"TimeRemind7", "TimeRemind0"}) Prefs().SetString(key, WallClock().Stamp());
    for (const char* key : {"GetPackSale8v1", "GetPackSale1v1", "GetPackSale0v1"}) Prefs().SetInt(key, 1);
}

void audioControl::SoundEff(int i) {
    // The order must match the Sound enum, whose values index it: kClaim is 5 and finds _claim. A
    // number outside the table plays nothing.
    const std::array table{_warningSound, _demNguoc, _upgradePlayer, _click, _click1, _claim, _win, _lose};
    if (i >= 0 && i < std::ssize(table)) Play(_soundEff, table[i]);
}

void audioControl::PlayerFire(int i) { Play(_player, At(_playerFire, i)); }

void audioControl::PlayerDie() { Play(_player, _playerDie); }

void audioControl::PickItem() { Play(_item, _pickItem); }

void audioControl::EnemyDie() { Play(_eDie, _enemyDie); }

void audioControl::BossDie() { Play(_boss, _BossDie); }

void audioControl::Play(const Ref<AudioSource>& source, AudioClip clip) const {
    // The switches are read as a sound starts, so this check does not silence one already playing.
    if (source && !_isMute && !_checkMute) source->Play(clip);
}
