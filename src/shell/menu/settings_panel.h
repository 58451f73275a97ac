#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine {
class Image;
}

// The hub's settings: three switches on one page, the choice of language on another.
class SettingControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    // Back to the switches. False when they are already on show.
    bool LeaveLanguagePage();

private:
    void OnEnabled() override;
    void Sound();
    void Music();
    void Vib();
    bool Toggle(const char* key);
    void DrawSwitches();
    void OpenLanguage();
    void ClickLanguage(int i);
    void SetLanguage();
    void ShowLanguagePage(bool shown);

    engine::Ref<engine::Object> _settingObj, _languageObj;
    engine::Ref<engine::Image> _sound, _music, _vib;
    std::vector<engine::Picture> _sprite;  // on, off
    std::vector<engine::Ref<engine::Object>> _boxLanguage;
    engine::Ref<engine::Object> _checked;  // the tick in the chosen box
    std::vector<std::string> _languageString;
    std::string _nameLanguage;  // chosen, but not yet confirmed
};
