#pragma once

#include "engine/engine.h"
#include "platform/preferences.h"

class UICustomLocalize;

// Tells the player, over every screen, what befell the saved progress: a file that could not be read and was set
// aside at the start, one that was found damaged while playing, and saves that fail, for as long as they fail.
class ProfileNotice : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Show(const std::string& key, engine::Name state);

    engine::Ref<engine::Object> _plate;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<UICustomLocalize> _text;
    std::string _begunAnew, _renewed;                        // text keys, shown for a while
    std::string _diskFull, _notAllowed, _inUse, _diskError;  // shown while saves fail

    platform::SaveFault shownFault_ = platform::SaveFault::none;
    int renewalsSeen_ = 0;
};
