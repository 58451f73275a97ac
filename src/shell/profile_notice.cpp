#include "shell/profile_notice.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/data/binder.h"
#include "engine/scene/animator.h"
#include "engine/services.h"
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
    bind.Required("_notAllowed", notAllowed);
    bind.Required("_inUse", inUse);
    bind.Required("_diskError", diskError);
}

std::string SaveFaultTexts::Of(SaveFault fault) const {
    switch (fault) {
        case SaveFault::diskFull:
        case SaveFault::sizeLimit: return diskFull;
        case SaveFault::notAllowed: return notAllowed;
        case SaveFault::inUse: return inUse;
        case SaveFault::tooManyFiles:
        case SaveFault::refused:
        case SaveFault::waiting:
        case SaveFault::diskError: return diskError;
        case SaveFault::none: break;
    }
    return {};
}

void SavedOrNot::Bind(Binder& bind) {
    bind.Required("_text", _text);
    bind.Required("_saved", _saved);
    failing_.Bind(bind);
}

void SavedOrNot::Follow() {
    const std::string failing = failing_.Of(Prefs().saveFault());
    const std::string& key = failing.empty() ? _saved : failing;
    if (_text->key == key) return;
    _text->key = key;
    _text->OnLocalize();
}

const NoticePlace* NoticePlace::Current() {
    std::erase_if(places, [](const Ref<NoticePlace>& place) { return !place; });
    return places.empty() ? nullptr : places.back().get();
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

// A failing save outranks the news of a renewal, which is only told once saving works.
void ProfileNotice::KeepUp() {
    const SaveFault fault = Prefs().saveFault();
    if (fault != shownFault_) {
        if (fault == SaveFault::none) {
            _plate->SetActive(false);
        } else {
            Show(failing_.Of(fault), kUntilSaved);
        }
        shownFault_ = fault;
    }
    if (fault == SaveFault::none && Prefs().renewals() != renewalsSeen_) {
        renewalsSeen_ = Prefs().renewals();
        Show(_renewed, kForAWhile);
    }
    if (_plate->activeSelf()) Place();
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

void ProfileNotice::Show(const std::string& key, Name state) {
    _text->key = key;
    _text->OnLocalize();
    _plate->SetActive(true);
    _animator->Restart(state);
    Place();
}
