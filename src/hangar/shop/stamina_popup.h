#pragma once

#include "engine/engine.h"

// Sells a stamina point for coins or for a video (template "stamina_popup").
class PanelStamina : public engine::Component {
public:
    static inline engine::Instance<PanelStamina> _instance;

    void Bind(engine::Binder& bind) override;

    void Coin(int price);
    void Video();
    void Close();  // its out-of-coins notice if that shows, else itself
    void GrantStamina(int count);

private:
    void OnCreated() override { _instance = this; }
    void OnDisabled() override;
    void Refill();

    engine::Ref<engine::Object> _panelOutOfCoin;
    engine::Actions _refilled;  // after a point is bought: a battle scene presses fight again
};
