#pragma once

#include "engine/engine.h"

namespace engine {
class Text;
}

// Counts hits that follow one another closely. The length of its "Combo" animation is the time allowed between two.
class ComboControl : public engine::Component {
public:
    static inline engine::Instance<ComboControl> _comboControl;

    void Bind(engine::Binder& bind) override;
    void Combo();
    void EndEvent() { _combo = 0; }
    // What a kill's score is multiplied by.
    int CountCombo() const { return std::max(_combo, 1); }

private:
    void OnCreated() override { _comboControl = this; }

    int _combo = 0;
    engine::Ref<engine::Text> _comboText;
    engine::Ref<engine::Animator> _animCombo;
};
