/*
 * Shows one of two score lists and hides the other. Both button actions end in OpenTab, whose flag
 * names the list, and the tab pictures follow the same flag.
 */
#include "shell/menu/leaderboard.h"

#include "engine/render/image.h"
#include "shell/audio_control.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(LeaderBoard);

void LeaderBoard::Bind(Binder& bind) {
    bind.Required("_week", _week);
    bind.Required("_month", _month);
    bind.Required("_weekTab", _weekTab);
    bind.Required("_monthTab", _monthTab);
    bind.Required("_tabFocus", _tabFocus);
    bind.Required("_tabUnFocus", _tabUnFocus);
    bind.Action("OpenWeek", &LeaderBoard::OpenWeek);
    bind.Action("OpenMonth", &LeaderBoard::OpenMonth);
}

void LeaderBoard::OpenTab(bool week) {
    constexpr Vec3 kMirrored{0, 180, 0};
    PlayClick();
    MenuControl::_instance->PlayChangeTab();
    _week->SetActive(week);
    _month->SetActive(!week);
    _weekTab->SetPicture(week ? _tabFocus : _tabUnFocus);
    _monthTab->SetPicture(week ? _tabUnFocus : _tabFocus);
    // The one pair of pictures is drawn for a focus on the left. Turning both tabs by 180 degrees
    // about y mirrors them, which serves the month.
    for (const Ref<Image>& tab : {_weekTab, _monthTab}) tab->object().SetLocalAngles(week ? Vec3(0) : kMirrored);
}
