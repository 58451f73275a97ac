#pragma once

#include "engine/scene/component.h"

namespace engine {

// Whatever takes the presses on its object's rectangle. Input calls these; points are in world units.
class Widget : public Component {
public:
    // The front-most running widget under the point, or null.
    static Widget* At(Vec2 point);

    virtual void OnPress(Vec2 /*point*/) {}
    virtual void OnDrag(Vec2 /*point*/) {}  // every frame while the press lasts
    virtual void OnRelease(Vec2 /*point*/) {}
    virtual void OnCancel() {}  // the press has ended some other way
    virtual void OnHover(bool /*over*/) {}
    virtual bool OnWheel(float /*notches*/) { return false; }  // false leaves it to the widget around this one

    // Whether it claims a press that began on a widget inside it and has travelled this far.
    virtual bool TakesOver(Vec2 /*travel*/) const { return false; }
    // Whether a press on it goes on as a touch.
    virtual bool PassesPressOn() const { return false; }

    // The nearest running widget on an ancestor, or null.
    Widget* outer() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool Reaches(Vec2 point) const;
};

// Keeps presses from whatever lies behind it.
class Blocker final : public Widget {};

}  // namespace engine
