#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/graphic.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The tutorial's overlay. It dims and deafens the screen but for one button, points at that and says what it does.
class TutControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    void ChangeButton(int i);  // shows the overlay at that step
    void Advance();            // counts a step of the menus, and shows it
    void Hide() { object().Hide(); }
    bool shown() const { return object().active(); }

    engine::Ref<engine::Button> _mainButton;  // lies over the step's target, and acts for it

    // What the step shown points with, for a check of what they cross; nothing while it points at nothing.
    struct Pointing {
        const engine::Object& target;
        const engine::Object& ring;  // the frame's line, around the target
        engine::Object& arrow;
        const engine::Location& step;  // in the data
        const std::vector<engine::Ref<engine::Object>>& over;
    };
    std::optional<Pointing> pointing() const;
    // The card, and the line of the data that places it: the step shown, if any.
    const engine::Object& card() const { return *_transEdit; }
    const engine::Location* stepShown() const { return step_ != nullptr && shown() ? &step_->where : nullptr; }

private:
    struct Step {
        void Bind(engine::Binder& bind);

        int id = 0;
        engine::Location where;
        engine::Ref<engine::Button> target;
        int heading = 0;  // text keys
        int text = 0;
        engine::Picture picture;
        bool points = true;                             // false for a target that is the whole screen
        std::optional<float> arrow;                     // heading; without one it comes from the middle of the screen
        float arrowScale = 1;                           // for a target with little room beside it
        std::optional<float> cardY;                     // without one, the card stands behind the arrow
        std::vector<engine::Ref<engine::Object>> over;  // what its arrow may lie over
        bool noticeAbove = false;  // for a target beside the place of the profile's notice: it stands over the top
    };

    void OnAnimate() override;
    void FollowTarget();

    std::vector<Step> steps_;
    const Step* step_ = nullptr;
    engine::Ref<engine::Object> _imgButton;  // the frame around the target
    engine::Ref<engine::Object> _arrow;
    engine::Ref<engine::Object> _transEdit;  // the card
    engine::Ref<engine::Object> _noticePlace;
    engine::Ref<engine::Text> _levelText, _editText;
    engine::Ref<engine::Image> _item;
};

// Gives a panel one form for the first run and another for all later ones.
class FirstRunSwitch : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;

    std::vector<engine::Ref<engine::Object>> during_, after_;
};
