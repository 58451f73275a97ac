/*
 * Shows the sale packs as pages that slide sideways, and takes a pack when its page is tapped.
 * Opening the panel or returning to it rebuilds the set of visible pages and starts a countdown
 * for each live offer; a countdown that ends removes its own page. Page numbers count visible
 * pages only, so each such change goes through Repaginate. OnFrame tells a tap from a swipe, and a
 * click on a pack waits for that answer.
 */
#include "hangar/shop/sale_panel.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "engine/ui/input.h"
#include "hangar/packs.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(SaleControl);

namespace {

constexpr float kPageWidth = 720;
constexpr float kSlideSeconds = 0.15f;
constexpr float kSwipeDistance = 1;  // world units
constexpr double kTapDelay = 0.25;

constexpr int kStarterCoins = 20000;
constexpr int kStarterStamina = 5;
constexpr std::array kStarterItems = {2, 2, 2, 2, 1, 1};

}  // namespace

void SaleControl::Bind(Binder& bind) {
    bind.Required("_list", _list);
    bind.Required("_pack", _pack);
    bind.Required("_textTimeSale", _textTimeSale);
    bind.Required("_circle", _circle);
    bind.Required("_circleSpr", _circleSpr);
    bind.Required("_arrowLeft", _arrowLeft);
    bind.Required("_arrowRight", _arrowRight);
    bind.Action("Next", &SaleControl::Next);
    bind.Action("Prev", &SaleControl::Prev);
    bind.Action("ClickPack", &SaleControl::ClickPack);
    bind.Action("Close", &SaleControl::Close);
}

void SaleControl::OnEnabled() {
    _list->SetLocalPosition(0, 0);
    _index = 0;
    _firstTouch.reset();
    StartCountdowns();
}

void SaleControl::StartCountdowns() {
    // Without this a return to the panel would leave two countdowns writing to the same text.
    StopRoutines();
    for (int index = 0; index < kTimedPages; ++index) {
        const SaleOffer offer{index};
        const bool live = offer.listed() && offer.elapsed();
        // Page 0 is the starter pack, so offer 0 has page 1. The test for elapsed() matters
        // because Countdown reads its value unchecked.
        _pack[index + 1]->SetActive(live);
        if (live) Start(Countdown(offer));
    }
    Repaginate();
}

Routine SaleControl::Countdown(SaleOffer offer) {
    // The stamp is read once and the seconds are counted from there. An offer that is already past
    // its length skips the loop and loses its page at once.
    for (int elapsed = *offer.elapsed(); elapsed < offer.length();) {
        _textTimeSale[offer.index]->SetText(TimeLeftText(++elapsed, offer.length()));
        co_await WaitReal(1);
    }
    offer.Unlist();
    _pack[offer.index + 1]->Hide();
    Repaginate();
}

int SaleControl::VisiblePages() const {
    return static_cast<int>(std::ranges::count_if(_pack, [](const auto& page) { return page->activeSelf(); }));
}

// If the last of four pages is open and one page goes, min(3, 2) moves to the new last page. With
// no page left the index is -1, which SetIndexPack ignores.
void SaleControl::Repaginate() { SetIndexPack(std::min(_index, VisiblePages() - 1)); }

void SaleControl::SetIndexPack(int i) {
    // Cleared even when the index is out of range, so a swipe past either end is still no tap. A
    // page change during the tap delay also cancels the waiting click.
    _checkClickPack = false;
    const int pages = VisiblePages();
    if (i < 0 || i >= pages) return;
    _index = i;
    _arrowLeft->SetActive(i > 0);
    _arrowRight->SetActive(i < pages - 1);
    for (int dot = 0; dot < std::ssize(_circle); ++dot) {
        _circle[dot]->object().SetActive(dot < pages);
        _circle[dot]->SetPicture(_circleSpr[dot == i ? 1 : 0]);
    }
    // A slide still under way would pull the list towards the old page. Page 2 rests at x = -1440.
    _list->CancelTweens();
    TweenLocalPosition(*_list, {static_cast<float>(i) * -kPageWidth, 0, 0}, kSlideSeconds);
}

void SaleControl::OnFrame() {
    if (Input::pointerWentDown()) _firstTouch = Input::pointer().x;
    // A release counts only if a press was seen since the panel opened.
    if (!Input::pointerWentUp() || !_firstTouch) return;
    const float travel = Input::pointer().x - *_firstTouch;
    // Dragging right by 1 unit or more goes back a page, dragging left goes on.
    if (std::abs(travel) < kSwipeDistance)
        _checkClickPack = true;
    else
        travel > 0 ? Prev() : Next();
}

void SaleControl::ClickPack(const std::string& id) { Start(TakeIfTapped(id)); }

// The page's button cannot tell a tap from a swipe, so it waits for OnFrame's verdict.
Routine SaleControl::TakeIfTapped(std::string id) {
    // The id is held by value because this routine outlives the click that passed it.
    co_await Wait(kTapDelay);
    if (!_checkClickPack) co_return;
    GrantControl::GrantPack(id);
    Close();
}

void SaleControl::BuyPack(int idPack) {
    if (idPack == kStarterPack) {
        MenuControl::_instance->CongCoin(kStarterCoins);
        MenuControl::_stamina = SaturatingAdd(MenuControl::_stamina, kStarterStamina);
        for (int item = 0; item < std::ssize(kStarterItems); ++item)
            Prefs().AddInt(Format("Item{}", item), kStarterItems[item]);
        // The same value as a sale pack's received state, under number 0, which the timed offers
        // leave free.
        Prefs().SetInt("GetPackSale0v1", 2);
    }
    Close();
}

// Back on a closed panel would close the next one, or ask to quit.
void SaleControl::Close() {
    if (running()) MenuControl::_instance->ButtonBack();
}
