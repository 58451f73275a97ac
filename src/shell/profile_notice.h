#pragma once

#include <optional>

#include "engine/engine.h"
#include "platform/preferences.h"

class UICustomLocalize;

// The text keys of a component that tells why saves fail, one for each way, bound as its fields `_diskFull`,
// `_sizeLimit`, `_tooManyFiles`, `_notAllowed`, `_refused`, `_inUse`, `_diskError` and `_waiting`; and `_kept`, for
// a fault of the syncs alone, while all that was saved is in the file although not yet safe from a power cut.
struct SaveFaultTexts {
    void Bind(engine::Binder& bind);
    const std::string& Of(platform::SaveFault fault, bool committed) const;  // empty while saves work
    const std::string& Now() const;                                          // of the profile's saves

    std::string diskFull, sizeLimit, tooManyFiles, notAllowed, refused, inUse, diskError, waiting, kept;
};

// Gives a text one key while saves work and another, which tells why, while they fail; so that a question such as
// the quit prompt's does not call saved what is not. Its words stand as steadily as the notice's.
class SavedOrNot : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    // Whether its words, as the player reads them, are those that the saves call for now.
    bool TellsTheTruth() const;
    // Takes the words that the saves call for now, however briefly the last stood.
    void TellNow();

private:
    void OnEnabled() override { TellNow(); }
    void OnFrame() override { Follow(); }
    void Follow();
    void Say(const std::string& key);

    engine::Ref<UICustomLocalize> _text;
    std::string _saved;
    SaveFaultTexts failing_;
    double wordsFor_ = 0;  // seconds
    double savedFor_ = 0;
};

// A place that a screen keeps free for the profile's notice, with the notice's size. While it is shown the notice
// stands there; of several, the one on the front-most sorting layer, and of those the one shown last. The notice takes
// on the place's opacity, so a place that gives way to what flies beneath it fades the notice too.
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
    // The fault whose words it shows, while it tells one, which may have stopped a moment ago.
    struct Told {
        platform::SaveFault fault = platform::SaveFault::none;
        bool committed = true;
    };
    static std::optional<Told> FaultTold();

    void Bind(engine::Binder& bind) override;
    // Where the notice stands: the place it was given, or else the plate itself.
    const engine::Object& placedBy() const;
    // Follows the saves, and the place it is given: each frame, and each frame that a card stands in for.
    void KeepUp();

    // A fault that comes and goes is told steadily: its words stay this long at least, and the notice goes once saves
    // have worked for a moment, soon after them where it has been read.
    static constexpr double kReadingSeconds = 3;
    static constexpr double kMomentSeconds = 1.5;
    static constexpr double kReadMomentSeconds = 0.5;

private:
    void OnFirstFrame() override;
    void OnFrame() override { KeepUp(); }
    void Show(const std::string& key, engine::Name state);
    void Say(const std::string& key);  // in the display language
    void Place();

    engine::Ref<engine::Object> _plate;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<UICustomLocalize> _text;
    std::string _begunAnew, _renewed;  // text keys, shown for a while
    SaveFaultTexts failing_;           // shown while saves fail

    engine::Vec3 home_{0};  // where the plate stands on a screen without a place for it
    engine::Vec2 homeSize_{0};
    engine::Vec2 margins_{0};  // of the plate around its text
    bool tellsFault_ = false;
    Told told_;
    double shownFor_ = 0;   // seconds, since it came up
    double wordsFor_ = 0;   // and since its words last changed
    double savedFor_ = 0;   // seconds that saves have worked while it tells of a fault
    std::string language_;  // that its words are in
    int renewalsSeen_ = 0;
};
