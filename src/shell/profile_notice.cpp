#include "shell/profile_notice.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/data/binder.h"
#include "engine/scene/animator.h"
#include "engine/services.h"
#include "engine/timing/time.h"
#include "shell/localisation.h"
#include "shell/localised_widgets.h"

using namespace engine;
using platform::SaveFault;

ENGINE_COMPONENT(NoticePlace);
ENGINE_COMPONENT(ProfileNotice);
ENGINE_COMPONENT(SavedOrNot);

namespace {

const Name kForAWhile = "Stay";
const Name kUntilSaved = "Hold";

std::vector<Ref<NoticePlace>> places;  // in the order they were shown
Ref<ProfileNotice> notice;
const ProcessState kState{places, notice};

const bool kFollowedUnderTheCards = (App::UnderAd([] {
                                         if (notice) notice->KeepUp();
                                     }),
                                     true);

}  // namespace

void SaveFaultTexts::Bind(Binder& bind) {
    bind.Required("_diskFull", diskFull);
    bind.Required("_sizeLimit", sizeLimit);
    bind.Required("_tooManyFiles", tooManyFiles);
    bind.Required("_notAllowed", notAllowed);
    bind.Required("_refused", refused);
    bind.Required("_inUse", inUse);
    bind.Required("_diskError", diskError);
    bind.Required("_waiting", waiting);
    bind.Required("_kept", kept);
}

const std::string& SaveFaultTexts::Of(SaveFault fault, bool committed) const {
    static const std::string kSaved;
    if (fault == SaveFault::none) return kSaved;
    if (committed) return kept;
    switch (fault) {
        case SaveFault::diskFull: return diskFull;
        case SaveFault::sizeLimit: return sizeLimit;
        case SaveFault::tooManyFiles: return tooManyFiles;
        case SaveFault::notAllowed: return notAllowed;
        case SaveFault::refused: return refused;
        case SaveFault::inUse: return inUse;
        case SaveFault::diskError: return diskError;
        case SaveFault::waiting: return waiting;
        case SaveFault::none: break;
    }
    return kSaved;
}

const std::string& SaveFaultTexts::Now() const { return Of(Prefs().saveFault(), Prefs().committed()); }

void SavedOrNot::Bind(Binder& bind) {
    bind.Required("_text", _text);
    bind.Required("_saved", _saved);
    failing_.Bind(bind);
}

bool SavedOrNot::TellsTheTruth() const {
    const std::string& failing = failing_.Now();
    return _text->key == (failing.empty() ? _saved : failing);
}

// While the notice still tells of a fault that has just stopped, so does a question that opens meanwhile.
void SavedOrNot::TellNow() {
    const std::optional<ProfileNotice::Told> told = ProfileNotice::FaultTold();
    const std::string& failing =
        !failing_.Now().empty() || !told ? failing_.Now() : failing_.Of(told->fault, told->committed);
    Say(failing.empty() ? _saved : failing);
}

// A failure is told at once, another failure once the words have stood a while, and the words of saves that work
// come back once they have worked for a moment; each frame is counted as its length, for the notice's rule.
void SavedOrNot::Follow() {
    const std::string& failing = failing_.Now();
    wordsFor_ += kFrameSeconds;
    if (!failing.empty()) {
        savedFor_ = 0;
        if (_text->key != failing && (_text->key == _saved || wordsFor_ >= ProfileNotice::kReadingSeconds))
            Say(failing);
    } else {
        savedFor_ += kFrameSeconds;
        if (_text->key != _saved && savedFor_ >= ProfileNotice::kMomentSeconds - kFrameSeconds / 2) Say(_saved);
    }
}

void SavedOrNot::Say(const std::string& key) {
    wordsFor_ = 0;
    savedFor_ = 0;
    if (_text->key == key) return;
    _text->key = key;
    _text->OnLocalize();
}

// What stands in front takes the notice: an ad's card keeps its place for it over all that opens beneath the card
// while it shows, as a reward's popup does, or the end screen that the card covers.
const NoticePlace* NoticePlace::Current() {
    std::erase_if(places, [](const Ref<NoticePlace>& place) { return !place; });
    const NoticePlace* current = nullptr;
    for (const Ref<NoticePlace>& place : places)
        if (current == nullptr || place->object().sortingLayer() >= current->object().sortingLayer())
            current = place.get();
    return current;
}

void NoticePlace::OnEnabled() { places.emplace_back(this); }

void NoticePlace::OnDisabled() { std::erase(places, Ref<NoticePlace>(this)); }

void ProfileNotice::Bind(Binder& bind) {
    bind.Required("_plate", _plate);
    bind.Required("_animator", _animator);
    bind.Required("_text", _text);
    bind.Required("_begunAnew", _begunAnew);
    bind.Required("_renewed", _renewed);
    failing_.Bind(bind);
}

const Object* ProfileNotice::Standing() {
    if (!notice || !notice->_plate->active()) return nullptr;
    return notice->_plate.get();
}

std::optional<ProfileNotice::Told> ProfileNotice::FaultTold() {
    if (!notice || !notice->tellsFault_ || !notice->_plate->active()) return std::nullopt;
    return notice->told_;
}

const Object& ProfileNotice::placedBy() const {
    const NoticePlace* place = NoticePlace::Current();
    return place != nullptr ? place->object() : *_plate;
}

void ProfileNotice::OnFirstFrame() {
    notice = this;
    home_ = _plate->localPosition();
    homeSize_ = _plate->size();
    margins_ = homeSize_ - _text->object().size();
    renewalsSeen_ = Prefs().renewals();
    if (Prefs().begunAnew()) Show(_begunAnew, kForAWhile);
}

// A failing save outranks the news of a renewal, which is only told once saving works. Under a card each call is a
// frame too, so the seconds are counted by the frame.
void ProfileNotice::KeepUp() {
    const std::string& failing = failing_.Now();
    shownFor_ += kFrameSeconds;
    wordsFor_ += kFrameSeconds;
    if (!failing.empty()) {
        savedFor_ = 0;
        if (!tellsFault_ || !_plate->activeSelf()) {
            Show(failing, kUntilSaved);
            told_ = {Prefs().saveFault(), Prefs().committed()};
        } else if (failing != _text->key && wordsFor_ >= kReadingSeconds) {
            Say(failing);  // in place, without fading in again
            told_ = {Prefs().saveFault(), Prefs().committed()};
        }
        tellsFault_ = true;
    } else if (Prefs().renewals() != renewalsSeen_) {
        renewalsSeen_ = Prefs().renewals();
        Show(_renewed, kForAWhile);
    } else if (tellsFault_) {
        savedFor_ += kFrameSeconds;
        if (savedFor_ >= (shownFor_ >= kReadingSeconds ? kReadMomentSeconds : kMomentSeconds) - kFrameSeconds / 2) {
            _plate->SetActive(false);
            tellsFault_ = false;
        }
    }
    if (!_plate->activeSelf()) return;
    if (language_ != CustomLocalization::language()) Say(_text->key);  // the player has just picked another
    Place();
}

void ProfileNotice::Place() {
    const NoticePlace* place = NoticePlace::Current();
    object().opacity = place != nullptr ? place->object().opacity : 1;  // as the place gives way, so does the notice
    if (place == nullptr) {
        _plate->SetLocalPosition(home_);
    } else {
        const Rect bounds = place->object().worldBounds();
        _plate->SetPosition({(bounds.min + bounds.max) / 2.f, _plate->position().z});
    }
    const Vec2 size = place != nullptr ? place->object().size() : homeSize_;
    if (size == _plate->size()) return;
    _plate->SetSize(size);
    _text->object().SetSize(size - margins_);
}

void ProfileNotice::Say(const std::string& key) {
    _text->key = key;
    _text->OnLocalize();
    language_ = CustomLocalization::language();
    wordsFor_ = 0;
}

void ProfileNotice::Show(const std::string& key, Name state) {
    Say(key);
    shownFor_ = 0;
    tellsFault_ = false;
    _plate->SetActive(true);
    _animator->Restart(state);
    Place();
}
