#include "shell/profile_notice.h"

#include "engine/data/binder.h"
#include "engine/scene/animator.h"
#include "engine/services.h"
#include "shell/localised_widgets.h"

using namespace engine;
using platform::SaveFault;

ENGINE_COMPONENT(ProfileNotice);

namespace {

const Name kForAWhile = "Stay";
const Name kUntilSaved = "Hold";

}  // namespace

void ProfileNotice::Bind(Binder& bind) {
    bind.Required("_plate", _plate);
    bind.Required("_animator", _animator);
    bind.Required("_text", _text);
    bind.Required("_begunAnew", _begunAnew);
    bind.Required("_renewed", _renewed);
    bind.Required("_diskFull", _diskFull);
    bind.Required("_notAllowed", _notAllowed);
    bind.Required("_inUse", _inUse);
    bind.Required("_diskError", _diskError);
}

void ProfileNotice::OnFirstFrame() {
    renewalsSeen_ = Prefs().renewals();
    if (Prefs().begunAnew()) Show(_begunAnew, kForAWhile);
}

// A failing save outranks the news of a renewal, which is only told once saving works.
void ProfileNotice::OnFrame() {
    const SaveFault fault = Prefs().saveFault();
    if (fault != shownFault_) {
        if (fault == SaveFault::diskFull) Show(_diskFull, kUntilSaved);
        if (fault == SaveFault::notAllowed) Show(_notAllowed, kUntilSaved);
        if (fault == SaveFault::inUse) Show(_inUse, kUntilSaved);
        if (fault == SaveFault::diskError) Show(_diskError, kUntilSaved);
        if (fault == SaveFault::none) _plate->SetActive(false);
        shownFault_ = fault;
    }
    if (fault == SaveFault::none && Prefs().renewals() != renewalsSeen_) {
        renewalsSeen_ = Prefs().renewals();
        Show(_renewed, kForAWhile);
    }
}

void ProfileNotice::Show(const std::string& key, Name state) {
    _text->key = key;
    _text->OnLocalize();
    _plate->SetActive(true);
    _animator->Restart(state);
}
