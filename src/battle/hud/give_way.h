#pragma once

#include "engine/engine.h"

// Fades a piece of the battle's HUD while an enemy on the list is drawn beneath its rectangle, so that no figure hides
// what shoots; with nothing there, it comes back. The fade runs on real time, so it also answers in the ready pause.
// With ship="true" it gives way to the player's ship as well, for a piece that stands where the ship flies.
class GiveWay : public engine::Component {
public:
    static constexpr float kFaded = 0.4f;  // its opacity while something is beneath

    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    void OnFrame() override;
    bool SomethingBeneath() const;

    bool ship_ = false;
};
