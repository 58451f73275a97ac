#pragma once

#include "engine/engine.h"
#include "engine/scene/graphic.h"

namespace engine {
class Image;
}

// Two fixed lists of scores to beat, behind two tabs.
class LeaderBoard : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void OpenWeek() { OpenTab(true); }
    void OpenMonth() { OpenTab(false); }

private:
    void OpenTab(bool week);

    engine::Ref<engine::Object> _week, _month;
    engine::Ref<engine::Image> _weekTab, _monthTab;
    engine::Picture _tabFocus, _tabUnFocus;  // drawn for the focus on the left
};
