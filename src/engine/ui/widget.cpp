/*
 * Keeps a list of the enabled widgets and answers which of them lies foremost under a point.
 * OnEnabled and OnDisabled maintain the list, so a subclass that overrides either has to call the
 * base version to go on being found.
 */
#include "engine/ui/widget.h"

#include <vector>

namespace engine {

ENGINE_COMPONENT(Blocker);

namespace {

std::vector<Ref<Widget>> runningWidgets;
const ProcessState kWidgetState{runningWidgets};

}  // namespace

Widget* Widget::At(Vec2 point) {
    Widget* front = nullptr;
    for (const Ref<Widget>& widget : runningWidgets) {
        // A reference whose widget is gone may stay listed until the next OnDisabled sweeps it
        // out.
        if (!widget || !widget->Reaches(point)) continue;
        if (front == nullptr || widget->object().IsInFrontOf(front->object())) front = widget.get();
    }
    return front;
}

Widget* Widget::outer() const {
    for (const Object* above = object().parent(); above != nullptr; above = above->parent()) {
        Widget* widget = above->TryGet<Widget>();
        if (widget != nullptr && widget->running()) return widget;
    }
    return nullptr;
}

void Widget::OnEnabled() { runningWidgets.emplace_back(this); }

void Widget::OnDisabled() {
    std::erase_if(runningWidgets, [this](const Ref<Widget>& widget) { return !widget || widget.get() == this; });
    // Lets a subclass drop its press state, such as ScrollView's held_, which would otherwise
    // survive until it is enabled again.
    OnCancel();
}

bool Widget::Reaches(Vec2 point) const {
    if (!object().Covers(point)) return false;
    // Each clipping ancestor has to cover the point, so a list entry scrolled out of its view
    // takes no press.
    for (const Object* above = object().parent(); above != nullptr; above = above->parent())
        if (above->clips && !above->Covers(point)) return false;
    return true;
}

}  // namespace engine
