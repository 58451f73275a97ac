/*
 * Runs the screens shown before the hub. The region check either keeps its scene or loads scene 1
 * at once, the splash waits before its button leads to the title, and the title watches the
 * network while lasers fire in the background. The title's two routines run side by side until
 * Loading stops both. The update popup appears when a remote number exceeds the component's own,
 * and an action leads to the store page.
 */
#include "shell/start_up/scenes.h"

#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "shell/scene_names.h"

using namespace engine;

ENGINE_COMPONENT(LoadRegion);
ENGINE_COMPONENT(splPageControl);
ENGINE_COMPONENT(TapToStartControl);
ENGINE_COMPONENT(checkVersionGame);

namespace {

// By the region, or else by the clock: UTC+7, which Vietnam shares with Thailand.
bool SeemsInVietnam() {
    const std::string region = Locale().Region();
    const int offset = Locale().UtcOffsetMinutes();
    // UTC+7 is 420 minutes, the middle of the open range from 410 to 430; a region of Vietnam
    // counts at any offset.
    return region == "Vietnam" || (offset > 410 && offset < 430 && region != "Thailand");
}

}  // namespace

void LoadRegion::OnFirstFrame() {
    if (!SeemsInVietnam()) Skip();
}

void LoadRegion::Skip() { LoadScene(1); }

void splPageControl::Bind(Binder& bind) {
    bind.Required("popupNetwork", popupNetwork);
    bind.Required("btnStartGame", btnStartGame);
}

void splPageControl::OnCreated() {
    popupNetwork->Hide();
    Start(OfferStart());
}

Routine splPageControl::OfferStart() {
    constexpr float kSplashSeconds = 7;
    co_await Wait(kSplashSeconds);
    popupNetwork->Show();
    btnStartGame->onClick.Add([] { LoadScene(scenes::kTitle); });
}

void TapToStartControl::Bind(Binder& bind) {
    bind.Required("_fire", _fire);
    bind.Required("_loading", _loading);
    bind.Required("_partical", _partical);
    bind.Required("_audioLoad", _audioLoad);
    bind.Required("_notNetwork", _notNetwork);
    bind.Required("_canvas", _canvas);
    bind.Required("_e", _e);
    bind.Action("StartBt", &TapToStartControl::StartBt);
    bind.Action("Loading", &TapToStartControl::Loading);
}

void TapToStartControl::OnFirstFrame() {
    Start(WatchNetwork());
    Start(FireLasers());
}

Routine TapToStartControl::WatchNetwork() {
    while (!_check && !NetworkReachable()) {
        _notNetwork->Show();
        co_await Wait(1);
    }
    // Reached when the network answers or when StartBt has already set _check; in the second case
    // this call only repeats the same state.
    StartBt();
}

Routine TapToStartControl::FireLasers() {
    RandomStream& random = LookRandom();
    for (;;) {
        co_await Wait(random.Float(0.5f, 0.75f));
        // The limit is drawn again after each shot, so a burst has at least one shot and grows
        // less likely to go on.
        int shots = 0;
        do {
            Instantiate(_fire).Get<Animator>().Play(Format("Lazer{}", random.Int(0, 2)));
            co_await Wait(random.Float(0.15f, 0.35f));
        } while (++shots < random.Int(1, 4));
    }
}

void TapToStartControl::StartBt() {
    _check = true;
    _notNetwork->Hide();
}

void TapToStartControl::Loading() {
    // FireLasers has no end of its own, and WatchNetwork could still show its notice, so both stop
    // before the canvas goes.
    StopRoutines();
    _canvas->Destroy();
    _e->Destroy();
    _audioLoad->SetActive(Prefs().GetInt("Sound") == 0);
    _loading->Show();
    _partical->Hide();
}

void checkVersionGame::Bind(Binder& bind) {
    bind.Required("popUpdate", popUpdate);
    bind.Required("version", version);
    bind.Action("updateVerSion", OpenStorePage);
    bind.Action("Close", [this] { popUpdate->Hide(); });
}

void checkVersionGame::OnCreated() {
    if (RemoteConfig().GetInt("version") > version) popUpdate->Show();
}

void OpenStorePage() { OpenStorePageOf(World::Current().content().Setting("appId")); }

void OpenStorePageOf(std::string_view appId) {
    OpenUrl(Format("https://{}/store/apps/details?id={}", World::Current().content().Setting("storeHost"), appId));
}
