#include "battle/hud/tutorial.h"

#include "battle/game_manager.h"
#include "engine/ui/button.h"
#include "shell/first_run/overlay.h"
#include "shell/first_run/steps.h"
#include "shell/profile.h"

using namespace engine;

ENGINE_COMPONENT(TutorialGamePlay);

namespace {
constexpr float kClosingSeconds = 0.015f;
}

void TutorialGamePlay::Bind(Binder& bind) {
    bind.Required("overlay", overlay_);
    bind.Required("dragHint", dragHint_);
}

void TutorialGamePlay::ChangeButton(Step id) {
    step_ = id;
    overlay_->ChangeButton(id);
    dragHint_->SetActive(id >= kFly);
    // Set and not raised, since a battle can end before the lessons on its items have.
    if (id >= kBomb) Profile::_countTutorial = first_run::kBattle + id + 1;
    if (id != kFly) return;

    const Actions takeHold = std::exchange(overlay_->_mainButton->onClick, {});
    overlay_->_mainButton->onClick.Add([this, takeHold] {
        takeHold.Run();
        BlackEnd();
    });
}

// The battle creeps on behind the lessons, so it can be decided under a player who leaves one unanswered.
void TutorialGamePlay::OnFrame() {
    if (step_ < kOpenBoxes && GameManager::Instance->decided()) overlay_->Hide();
}

void TutorialGamePlay::OnDisabled() {
    if (dragHint_) dragHint_->Show();
}

void TutorialGamePlay::BlackEnd() {
    TweenScale(object(), {0, 1, 1}, kClosingSeconds).Then([this] { ResetScale(); });
}

void TutorialGamePlay::ResetScale() {
    overlay_->Hide();
    object().SetLocalScale(Vec3(1));
}
