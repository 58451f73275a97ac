/*
 * Binds an item's tile from its template and sets its markers: dimming overlay, focus frame,
 * padlock, equipped tick and star tint. Show takes focus and equipment from its caller but asks
 * the item itself about ownership, so it has to run again after an unlock for the padlock to go.
 */
#include "hangar/upgrade/card.h"

using namespace engine;

ENGINE_COMPONENT(HangarCard);

namespace {

constexpr Color kUnfocusedStar = Rgba(124, 124, 124);

}  // namespace

void HangarCard::Figures::Bind(Binder& bind) {
    bind.Required("values", values, 1);
    bind.Optional("fixedPrice", fixedPrice);
    bind.Optional("withUnit", withUnit);
}

void HangarCard::Bind(Binder& bind) {
    bind.Choice("gear", item.gear, {"ship", "wingGun", "sidekick"});
    bind.Required("id", item.id);
    bind.Required("stars", stars);
    bind.Records("figures", figures);
    bind.Required("_overlay", _overlay);
    bind.Required("_focus", _focus);
    bind.Required("_padlock", _padlock);
    bind.Required("_tick", _tick);
    bind.Required("_starImages", _starImages);
}

void HangarCard::Show(bool focused, bool equipped) {
    _overlay->SetActive(!focused);
    _focus->SetActive(focused);
    _padlock->SetActive(!item.owned());
    _tick->SetActive(equipped);
    for (const auto& star : _starImages) star->color = focused ? kWhite : kUnfocusedStar;
}
