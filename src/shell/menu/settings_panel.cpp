/*
 * Stores three switches and the language in the preferences and applies them to the running game.
 * Toggle writes a switch, redraws the three and answers the new state, which Sound and Music hand
 * on as mute; Vib is just stored. A press on a language moves the tick and a pending name, and
 * SetLanguage alone puts that name into effect, ending in a reset through MenuControl.
 */
#include "shell/menu/settings_panel.h"

#include "engine/render/image.h"
#include "engine/services.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/music_player.h"

using namespace engine;

ENGINE_COMPONENT(SettingControl);

namespace {

constexpr Vec3 kTickPlace{2.5f, 0, 0};

// The keys store "off", not "on": 0 is on. The result also serves as an index into _sprite, where
// false picks the first picture and true the second.
bool IsOff(const char* key) { return Prefs().GetInt(key) != 0; }

}  // namespace

void SettingControl::Bind(Binder& bind) {
    bind.Required("_settingObj", _settingObj);
    bind.Required("_languageObj", _languageObj);
    bind.Required("_sound", _sound);
    bind.Required("_music", _music);
    bind.Required("_vib", _vib);
    bind.Required("_sprite", _sprite, 2);
    bind.Required("_checked", _checked);
    bind.Required("_boxLanguage", _boxLanguage);
    // The two lists run in parallel, one name for each box. The boxes must be bound first, as
    // their number is used here.
    bind.Required("_languageString", _languageString, _boxLanguage.size());

    bind.Action("Sound", &SettingControl::Sound);
    bind.Action("Music", &SettingControl::Music);
    bind.Action("Vib", &SettingControl::Vib);
    bind.Action("OpenLanguage", &SettingControl::OpenLanguage);
    bind.Action("ClickLanguage", &SettingControl::ClickLanguage);
    bind.Action("SetLanguage", &SettingControl::SetLanguage);
    bind.Action("Language", [] { MenuControl::_instance->ComingSoon(); });
    bind.Action("Policy", [] {});
    bind.Action("Close", [] { MenuControl::_instance->ButtonBack(); });
}

void SettingControl::OnEnabled() {
    // Each opening starts at the switches, even if the panel was last hidden on the language page.
    ShowLanguagePage(false);
    DrawSwitches();
}

void SettingControl::Sound() { audioControl::Instance->_isMute = Toggle("Sound"); }

void SettingControl::Music() { AudioBG::_instance->_audioBG->SetMuted(Toggle("Music")); }

void SettingControl::Vib() { Toggle("Vib"); }

// Answers whether the switch is now off.
bool SettingControl::Toggle(const char* key) {
    PlayClick();
    // A stored 0 becomes 1, and anything else becomes 0. The drawing and the answer read the
    // preference again, so they must come after this.
    Prefs().SetInt(key, IsOff(key) ? 0 : 1);
    DrawSwitches();
    return IsOff(key);
}

void SettingControl::DrawSwitches() {
    _sound->SetPicture(_sprite[IsOff("Sound")]);
    _music->SetPicture(_sprite[IsOff("Music")]);
    _vib->SetPicture(_sprite[IsOff("Vib")]);
}

void SettingControl::OpenLanguage() {
    MenuControl::_instance->PlayChangeTab();
    _nameLanguage = CustomLocalization::language();
    const auto current = std::ranges::find(_languageString, _nameLanguage);
    // Puts the tick on the language in use before the page appears. If that language is not in the
    // list, the tick stays where it was and the pending name is still the current one.
    if (current != _languageString.end()) ClickLanguage(static_cast<int>(current - _languageString.begin()));
    ShowLanguagePage(true);
}

void SettingControl::ClickLanguage(int i) {
    // The new parent comes first, because place and scale are relative to it.
    _checked->SetParent(At(_boxLanguage, i).get());
    _checked->SetLocalPosition(kTickPlace);
    _checked->SetLocalScale(Vec3(1));  // the move has made up for the squeeze of the pressed button
    _nameLanguage = At(_languageString, i);
}

void SettingControl::SetLanguage() {
    object().Hide();
    CustomLocalization::SetLanguage(_nameLanguage);
    Prefs().SetString("Language", _nameLanguage);
    // Comes last: the new language is set and stored before the game starts over.
    MenuControl::_instance->ResetGame();
}

bool SettingControl::LeaveLanguagePage() {
    if (_settingObj->activeSelf()) return false;
    ShowLanguagePage(false);
    return true;
}

void SettingControl::ShowLanguagePage(bool shown) {
    _settingObj->SetActive(!shown);
    _languageObj->SetActive(shown);
}
