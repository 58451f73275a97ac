#pragma once

#include "engine/engine.h"
#include "platform/preferences.h"

class UICustomLocalize;

// The text keys of a component that tells why saves fail, one for each way, bound as its fields `_diskFull`,
// `_notAllowed`, `_inUse` and `_diskError`.
struct SaveFaultTexts {
    void Bind(engine::Binder& bind);
    std::string Of(platform::SaveFault fault) const;  // empty while saves work

    std::string diskFull, notAllowed, inUse, diskError;
};

// Gives a text one key while saves work and another, which tells why, while they fail; so that a question such as
// the quit prompt's does not call saved what is not.
class SavedOrNot : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override { Follow(); }
    void OnFrame() override { Follow(); }
    void Follow();

    engine::Ref<UICustomLocalize> _text;
    std::string _saved;
    SaveFaultTexts failing_;
};

// A place that a screen keeps free for the profile's notice, with the notice's size. While it is shown the notice
// stands there; of several, the one shown last. The notice takes on the place's opacity, so a place that gives way to
// what flies beneath it fades the notice too.
class NoticePlace : public engine::Component {
public:
    static const NoticePlace* Current();

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Tells the player, over every screen, what befell the saved progress: a file that could not be read and was set
// aside at the start, one that was found damaged while playing, and saves that fail, for as long as they fail.
// It stands in front of the ads' cards too, which give it a place, and keeps up with the saves under them, while
// the frames stand still.
class ProfileNotice : public engine::Component {
public:
    // The plate, while it shows; so that what comes and goes, as the banner of a pack does, can stand clear of it.
    static const engine::Object* Standing();

    void Bind(engine::Binder& bind) override;
    // Where the notice stands: the place it was given, or else the plate itself.
    const engine::Object& placedBy() const;
    // Follows the saves, and the place it is given: each frame, and each frame that a card stands in for.
    void KeepUp();

private:
    void OnFirstFrame() override;
    void OnFrame() override { KeepUp(); }
    void Show(const std::string& key, engine::Name state);
    void Place();

    engine::Ref<engine::Object> _plate;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<UICustomLocalize> _text;
    std::string _begunAnew, _renewed;  // text keys, shown for a while
    SaveFaultTexts failing_;           // shown while saves fail

    engine::Vec3 home_{0};  // where the plate stands on a screen without a place for it
    engine::Vec2 homeSize_{0};
    engine::Vec2 margins_{0};  // of the plate around its text
    platform::SaveFault shownFault_ = platform::SaveFault::none;
    int renewalsSeen_ = 0;
};
