/*
 * Draws one stat's line: the value with its unit, the level out of its maximum, the segmented bar
 * and the price of the next level. Show reads the item's present level on each call and derives
 * all of these from it, so it must be called again after a purchase. Celebrate just replays the
 * flash.
 */
#include "hangar/upgrade/stat_row.h"

#include "engine/core/format.h"
#include "engine/render/text.h"
#include "shell/localisation.h"

using namespace engine;

ENGINE_COMPONENT(StatRow);

namespace {

constexpr int kMaxText = 67, kHealthUnitText = 216, kDamageUnitText = 217, kLevelText = 450;
constexpr float kLockedOpacity = 150 / 255.f;

}  // namespace

void StatRow::Bind(Binder& bind) {
    bind.Choice("stat", stat, {"attack", "health", "ultimate", "wingGunAttack", "sidekickAttack"});
    // Needs `stat` bound already, because the size asked of the price list depends on it.
    bind.Required("_prices", _prices, MaxLevel(stat));
    bind.Required("_value", _value);
    bind.Required("_level", _level);
    bind.Required("_price", _price);
    bind.Required("_button", _button);
    bind.Required("_coin", _coin);
    bind.Required("_flash", _flash);
    bind.Required("_segments", _segments);
    bind.Required("_blue", _blue);
    bind.Required("_white", _white);
    bind.Required("_purple", _purple);
}

void StatRow::Show(Equipment item, const HangarCard::Figures& figures) {
    const int level = LevelOf(stat, item.id);
    // A single value holds for whatever level is stored; otherwise the level is the index, so
    // level 0 shows the first value.
    const float value = figures.values.size() == 1 ? figures.values.front() : At(figures.values, level);
    _value->SetText(Format("{:.7g}{}", value, figures.withUnit ? Unit() : ""));
    _level->SetText(Format("{}{}/{}", CustomLocalization::Get(kLevelText), level, MaxLevel(stat)));
    ShowBar(level);

    const bool capped = level == MaxLevel(stat);
    if (capped)
        _price->SetText(CustomLocalization::Get(kMaxText));
    else
        _price->SetText(std::to_string(figures.fixedPrice != 0 ? figures.fixedPrice : PriceAt(level)));
    _coin->SetActive(!capped);
    _button->opacity = item.owned() ? 1 : kLockedOpacity;
}

void StatRow::Celebrate() { _flash->Restart("Bought"); }

// The first segment stands for level 0. Once the bar is full, the others fill a second time in purple.
void StatRow::ShowBar(int level) {
    const int last = static_cast<int>(_segments.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // With 5 segments `last` is 4. Level 2 gives three blue and two white; level 6 gives 6 - 4
        // = 2, so segments 1 and 2 turn purple and the rest stay blue.
        const bool twice = i > 0 && i <= level - last;
        _segments[i]->SetPicture(twice ? _purple : i <= level ? _blue : _white);
    }
}

std::string StatRow::Unit() const {
    if (stat == Stat::ultimate) return "s";
    return " " + CustomLocalization::Get(stat == Stat::health ? kHealthUnitText : kDamageUnitText);
}
