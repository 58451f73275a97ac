/*
 * Each call to Combo restarts the animation, raises the count, adds 1 to the score and shows the
 * new count.
 */
#include "battle/hud/combo.h"

#include "battle/game_manager.h"
#include "engine/render/text.h"

using namespace engine;

ENGINE_COMPONENT(ComboControl);

namespace {
const Name kComboState = "Combo";
}

void ComboControl::Bind(Binder& bind) {
    bind.Required("_comboText", _comboText);
    bind.Required("_animCombo", _animCombo);
    bind.Action("EndEvent", &ComboControl::EndEvent);
}

void ComboControl::Combo() {
    _animCombo->Restart(kComboState);
    // Stays at the largest int instead of overflowing.
    _combo = SaturatingAdd(_combo, 1);
    GameManager::Instance->ScorePlus(1, false);
    _comboText->SetText(std::to_string(_combo));
}
