#pragma once

#include "engine/engine.h"

class TutControl;

// The lessons of the first battle, shown by the overlay on the same object.
class TutorialGamePlay : public engine::Component {
public:
    // From kBomb on, these are the first run's steps less first_run::kBattle.
    enum Step { kHitPoint = -2, kShield, kBomb, kSuper, kFly, kOpenBoxes, kGoHome };

    void Bind(engine::Binder& bind) override;

    void ChangeButton(Step id);
    void Advance() { ChangeButton(static_cast<Step>(step_ + 1)); }
    bool Shows(Step id) const { return object().active() && step_ == id; }

private:
    void OnFrame() override;
    void OnDisabled() override;
    void BlackEnd();
    void ResetScale();

    engine::Ref<TutControl> overlay_;
    engine::Ref<engine::Object> dragHint_;  // of the ready pause; untrue while the overlay takes the presses
    Step step_ = kHitPoint;
};
