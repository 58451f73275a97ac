/*
 * Shows a randomly picked tip while a loading screen is up, and loads the scene held in idScene
 * once the LoadScence action runs. A second component calls Next by itself after a five-second
 * wait.
 */
#include "shell/start_up/loading_screen.h"

#include "battle/game_manager.h"
#include "engine/render/text.h"
#include "shell/localisation.h"
#include "shell/scene_names.h"

using namespace engine;

ENGINE_COMPONENT(LoadingTest);
ENGINE_COMPONENT(LoadingScenesControll);

void LoadingTest::Bind(Binder& bind) {
    bind.Optional("idScene", idScene);
    bind.Required("_tip", _tip);
    bind.Required("_allTip", _allTip, 1);
    bind.Action("LoadScence", &LoadingTest::LoadScence);
}

void LoadingTest::Open(Scene scene) {
    idScene = scene;
    object().Show();
}

void LoadingTest::OnFirstFrame() {
    constexpr int kTipLeadIn = 210;
    const int tip = At(_allTip, LookRandom().Int(0, static_cast<int>(_allTip.size())));
    // A full-width colon holds its own room, so no blank follows it.
    std::string leadIn = CustomLocalization::Get(kTipLeadIn);
    // Only the one-byte blank is popped, so the multi-byte colon before it stays whole.
    if (const std::string_view colon = "： "; leadIn.ends_with(colon)) leadIn.pop_back();
    _tip->SetText(leadIn + CustomLocalization::Get(tip));
}

void LoadingTest::LoadScence() {
    switch (idScene) {
        case kMenu: return LoadScene(scenes::kMenu);
        // The map is read at this moment, so _idMap has to be set before the action runs.
        case kBattle: return LoadScene(GameManager::SceneOfMap(GameManager::_idMap));
        case kSplash: return LoadScene(scenes::kSplash);
        case kLevelSelect: return LoadScene(scenes::kLevelSelect);
    }
}

void LoadingScenesControll::Bind(Binder& bind) {
    bind.Required("NextScenes", NextScenes);
    bind.Action("Next", &LoadingScenesControll::Next);
}

void LoadingScenesControll::OnEnabled() {
    // Enabling the object again drops the earlier countdown, which would otherwise call Next a
    // second time.
    StopRoutines();
    Start(CountDown());
}

Routine LoadingScenesControll::CountDown() {
    constexpr float kSeconds = 5;
    co_await WaitReal(kSeconds);
    Next();
}
