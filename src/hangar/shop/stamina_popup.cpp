#include "hangar/shop/stamina_popup.h"

#include "shell/level_select/level_select.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(PanelStamina);

namespace {

// Through the screen on show, so that its coin figure follows.
void Spend(int price) {
    if (MenuControl::_instance)
        MenuControl::_instance->CongCoin(-price);
    else if (SelectMapControll::_instance)
        SelectMapControll::_instance->CongCoin(-price);
    else
        MenuControl::_coin = SaturatingAdd(MenuControl::_coin, -price);
}

}  // namespace

void PanelStamina::Bind(Binder& bind) {
    bind.Required("_panelOutOfCoin", _panelOutOfCoin);
    bind.Optional("_refilled", _refilled);
    bind.Action("Coin", &PanelStamina::Coin);
    bind.Action("Video", &PanelStamina::Video);
    bind.Action("Close", &PanelStamina::Close);
}

// The back key hides the popup as a whole; its notice must not be waiting at the next opening.
void PanelStamina::OnDisabled() {
    if (_panelOutOfCoin) _panelOutOfCoin->Hide();
}

void PanelStamina::Coin(int price) {
    if (MenuControl::_coin < price) return _panelOutOfCoin->Show();
    Spend(price);
    Refill();
}

void PanelStamina::Video() {
    PlayVideo(*this, [this] { Refill(); });
}

void PanelStamina::Refill() {
    GrantStamina(1);
    _refilled.Run();
}

void PanelStamina::GrantStamina(int count) {
    MenuControl::_stamina = SaturatingAdd(MenuControl::_stamina, count);
    if (SelectMapControll::_instance) SelectMapControll::_instance->ShowStamina();
    Close();
}

void PanelStamina::Close() { _panelOutOfCoin->activeSelf() ? _panelOutOfCoin->Hide() : object().Hide(); }
