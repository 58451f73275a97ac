#pragma once

#include "engine/engine.h"

// The countdown before a battle; the end of its animation starts play.
class PanelReady : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void EndAnim();
    void CreateTut();  // from the first run's hit-point lesson on to the items

private:
    void CreateHitPoint();

    engine::Ref<engine::Object> _hitPoint;  // the lesson's marker
};

// Serves the buttons of the three items that are used during a battle.
class ButtonPauseControl : public engine::Component {
public:
    enum Item { kShield = 4, kBomb, kSuper };

    void Bind(engine::Binder& bind) override;
    void ClickItem(int i);
};

// Lets a warning's animation sound the alarm.
class Warining : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void OpenSound();
};
