// The upgrade screen's data, its choice of view and card, and its drawing.

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/upgrade/stat_row.h"
#include "hangar/upgrade/upgrade_control.h"
#include "shell/ads_control.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(UpgradeControl);

namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr Vec2 kRightSlotMarker{175, 152};
constexpr float kThreeButtonScale = 0.73f;  // the button area is laid out for two
constexpr int kSlotLockedText = 59, kEquipText = 65, kEquippedText = 66, kUnequipText = 253;
constexpr int kWingGunText = 236, kSidekickText = 237;

// A negative id marks the slot as locked; 0 means open but empty.
bool RightSlotLocked() { return Prefs().GetInt("IdMinigunRight") < 0; }

// Brings the card as near to the middle as the strip's ends allow.
float StripXFor(const HangarCard& card) {
    const float halfScreen = kCanvasSize.x / 2;
    const float length = card.object().parent()->size().x;
    // The strip moves opposite to the card. With a half screen of 640 and a strip of 2000, a card
    // at 1000 gives -1000 and is centred, while one at 300 is held at -640 and one at 1900 at
    // -1360, so no gap shows past either end. The strip must be at least as wide as the canvas, or
    // the bounds of std::clamp would cross.
    return -std::clamp(card.object().localPosition().x, halfScreen, length - halfScreen);
}

std::string TitleOf(Equipment item) {
    if (item.gear == Gear::ship) return item.id < std::ssize(kShipNames) ? kShipNames[item.id] : "???";
    return CustomLocalization::Get(item.gear == Gear::wingGun ? kWingGunText : kSidekickText) + std::to_string(item.id);
}

}  // namespace

void UpgradeControl::View::Bind(Binder& bind) {
    bind.Required("panel", panel);
    bind.Required("strip", strip);
    bind.Required("cards", cards, 1);
    bind.Required("rows", rows, 1);
}

HangarCard* UpgradeControl::View::Card(int id) const {
    const auto card = std::ranges::find(cards, id, [](const auto& each) { return each->item.id; });
    return card != cards.end() ? card->get() : nullptr;
}

// Relies on Bind having asked for at least one card.
int UpgradeControl::View::CardOrFirst(int id) const { return Card(id) != nullptr ? id : cards.front()->item.id; }

void UpgradeControl::Bind(Binder& bind) {
    // The three calls fill one list, and this order is what lets ViewOf index it by Gear.
    for (const char* view : {"ships", "wingGuns", "sidekicks"}) bind.Records(view, _views);
    if (_views.size() != 3) bind.Fault("needs one each of <ships>, <wingGuns> and <sidekicks>");
    bind.Required("_scrollviewPlayer", _scrollviewPlayer);
    bind.Required("_scrollviewMiniLeft", _scrollviewMiniLeft);
    bind.Required("_scrollviewMiniRight", _scrollviewMiniRight);
    bind.Required("_sidekickView", _sidekickView);
    bind.Required("_namePlayer", _namePlayer);
    bind.Required("_starMain", _starMain);
    bind.Required("_starSpr", _starSpr);
    bind.Required("_focusObj", _focusObj);
    bind.Required("_rightLock", _rightLock);
    bind.Required("_left", _left);
    bind.Required("_right", _right);
    bind.Required("_mainShipSpr", _mainShipSpr);
    BindButtons(bind);

    bind.Action("CheckUpgrade", &UpgradeControl::CheckUpgrade);
    bind.Action("CheckMiniGun", &UpgradeControl::CheckMiniGun);
    bind.Action("CheckSidekick", &UpgradeControl::CheckSidekick);
    bind.Action("ButtonFocusLeft", &UpgradeControl::ButtonFocusLeft);
    bind.Action("ButtonFocusRight", &UpgradeControl::ButtonFocusRight);
}

void UpgradeControl::OnEnabled() {
    // A stored id may have no card, as with 0 for an empty slot or a negative id for a locked one.
    // Falling back to the first card keeps the rule that each focus field names a card, which
    // Refresh relies on when it dereferences the result of Card.
    _idPlayerOnUpgrade = ViewOf(Gear::ship).CardOrFirst(Prefs().GetInt("IdPlayer"));
    _idMiniGunLeft = ViewOf(Gear::wingGun).CardOrFirst(Prefs().GetInt("IdMinigunLeft"));
    _idMiniGunRight = ViewOf(Gear::wingGun).CardOrFirst(Prefs().GetInt("IdMinigunRight"));
    _idSidekick = ViewOf(Gear::sidekick).CardOrFirst(Prefs().GetInt("IdSidekick"));

    MenuControl& hub = *MenuControl::_instance;
    const bool left = std::exchange(hub._openMinigunLeft, false);
    // The exchange stands before `|| left` so that the right slot's request is cleared even when
    // the left one was set too.
    const bool wingGuns = std::exchange(hub._openMinigunRight, false) || left;
    // A request for the right slot lands on the left one while the right is locked. If neither was
    // requested, the last focused slot is kept.
    if (wingGuns) _checkLeft = left || RightSlotLocked();
    _checkSidekick = !wingGuns && std::exchange(hub._openSidekick, false);
    // Ships are the default, so exactly one of the three views is open. The calls to focused()
    // below depend on these flags.
    _checkPlayerOnUpgrade = !wingGuns && !_checkSidekick;

    const View& view = ViewOf(focused().gear);
    for (const View& each : _views) each.panel->SetActive(&each == &view);
    // Puts the strip in place at once, so that the slide started by Refresh has no distance to
    // cover when the screen opens.
    view.strip->SetLocalPosition(StripXFor(*view.Card(focused().id)), 0);
    Refresh();
    // Refresh moves the focused slot's previews alone, so the other slot's list is brought to its
    // own gun here.
    if (wingGuns) CheckPositionMinigun(_checkLeft ? _idMiniGunRight : _idMiniGunLeft);
    if (Prefs().GetInt("RemoveAds") == 0) AdsControl::_instance->ShowInterstitial();
}

// The shop can open over this screen; the notice must not be waiting at the next opening.
void UpgradeControl::OnDisabled() {
    if (_panelOutOfCoin) _panelOutOfCoin->Hide();
}

Equipment UpgradeControl::focused() const {
    if (_checkPlayerOnUpgrade) return {Gear::ship, _idPlayerOnUpgrade};
    if (_checkSidekick) return {Gear::sidekick, _idSidekick};
    return {Gear::wingGun, _checkLeft ? _idMiniGunLeft : _idMiniGunRight};
}

// Of the slot that the open view fills.
const char* UpgradeControl::EquipKey() const {
    if (_checkPlayerOnUpgrade) return "IdPlayer";
    if (_checkSidekick) return "IdSidekick";
    return _checkLeft ? "IdMinigunLeft" : "IdMinigunRight";
}

// Compares ids alone, and with one slot alone, so the item must be of the open view's gear. A gun
// carried in the left slot does not count as equipped while the right slot is focused.
bool UpgradeControl::IsEquipped(Equipment item) const { return Prefs().GetInt(EquipKey()) == item.id; }

void UpgradeControl::CheckUpgrade(int idPlayer) { Focus({Gear::ship, idPlayer}, _idPlayerOnUpgrade); }

void UpgradeControl::CheckMiniGun(int _idMiniGun) {
    // The reference picks the slot's own field, so browsing guns for one slot leaves the other's
    // choice alone.
    Focus({Gear::wingGun, _idMiniGun}, _checkLeft ? _idMiniGunLeft : _idMiniGunRight);
}

void UpgradeControl::CheckSidekick(int idSidekick) { Focus({Gear::sidekick, idSidekick}, _idSidekick); }

void UpgradeControl::Focus(Equipment item, int& focusField) {
    // An id without a card is ignored, since storing it would leave Refresh with a null card.
    if (ViewOf(item.gear).Card(item.id) == nullptr) return;
    focusField = item.id;
    Refresh();
}

void UpgradeControl::ButtonFocusLeft() {
    if (!_checkLeft) FocusSlot(true);
}

void UpgradeControl::ButtonFocusRight() {
    if (!RightSlotLocked()) return FocusSlot(false);
    PlayClick();
    MenuControl::_instance->ShowNotice(CustomLocalization::Get(kSlotLockedText));
}

void UpgradeControl::FocusSlot(bool left) {
    MenuControl::_instance->PlayChangeTab();
    _checkLeft = left;
    Refresh();
}

// Redraws the open view from the stored state and keeps nothing between calls, so whatever changes
// ownership, level, equipment or focus must call it afterwards.
void UpgradeControl::Refresh() {
    const Equipment item = focused();
    const View& view = ViewOf(item.gear);
    const HangarCard& card = *view.Card(item.id);

    ShowHeading(card);
    // Row and figure are paired by position, so a card needs a figure for each row of its view.
    for (int row = 0; row < std::ssize(view.rows); ++row) view.rows[row]->Show(item, At(card.figures, row));
    for (const auto& each : view.cards) each->Show(each->item == item, IsEquipped(each->item));
    if (item.gear == Gear::wingGun) ShowSlots();
    ShowButtons(item);

    SlideTo(*view.strip, StripXFor(card));
    // Of the two wing-gun lists, the focused slot's is taken. The array follows the order of Gear,
    // as _views does.
    const std::array lists = {_scrollviewPlayer, _checkLeft ? _scrollviewMiniLeft : _scrollviewMiniRight,
                              _sidekickView};
    SlideList(*lists[static_cast<int>(item.gear)], item);
}

void UpgradeControl::CheckPositionMinigun(int idminigun) {
    SlideList(_checkLeft ? *_scrollviewMiniRight : *_scrollviewMiniLeft, {Gear::wingGun, idminigun});
}

void UpgradeControl::SlideList(Object& list, Equipment item) {
    const auto& previews = list.children();
    // The place is the distance from the first card's id, so item ids must run without gaps. With
    // ids from 1 and six previews, item 3 gets place 2, while a placeholder with id 9 gets 8, cut
    // to 5: the last preview, which the placeholders share.
    const std::size_t place = item.id - ViewOf(item.gear).cards.front()->item.id;
    SlideTo(list, -At(previews, std::min(place, previews.size() - 1))->localPosition().x);
}

void UpgradeControl::SlideTo(Object& row, float x) {
    // An earlier slide may still be running, and two tweens would pull the row to different
    // places.
    row.CancelTweens();
    TweenLocalPosition(row, {x, row.localPosition().y, 0}, kSlideSeconds);
}

void UpgradeControl::ShowHeading(const HangarCard& card) {
    _namePlayer->SetText(TitleOf(card.item));
    for (int i = 0; i < std::ssize(_starMain); ++i) _starMain[i]->SetPicture(_starSpr[i < card.stars ? 1 : 0]);
}

void UpgradeControl::ShowSlots() {
    _focusObj->SetLocalPosition(_checkLeft ? -kRightSlotMarker.x : kRightSlotMarker.x, kRightSlotMarker.y);
    _left->SetPicture(_mainShipSpr[_checkLeft ? 0 : 1]);
    _right->SetPicture(_mainShipSpr[_checkLeft ? 1 : 0]);
    _rightLock->SetActive(RightSlotLocked());
}

void UpgradeControl::ShowButtons(Equipment item) {
    const bool owned = item.owned();
    const bool equipped = IsEquipped(item);
    // Pictures go by state: 0 locked, 1 owned, 2 equipped.
    _btImg->SetPicture(_btSpr[!owned ? 0 : equipped ? 2 : 1]);
    _btUnLock->SetActive(!owned);
    _btOnwed->object().SetActive(owned);
    _btOnwed->color = _btInk[equipped ? 1 : 0];
    // SelectPlayer can take off a wing gun or sidekick but not a ship, so an equipped ship's label
    // states the fact where the others offer the action.
    const int equippedText = item.gear == Gear::ship ? kEquippedText : kUnequipText;
    _btOnwed->SetText(CustomLocalization::Get(equipped ? equippedText : kEquipText));

    const auto video = item.videoUnlock();
    if (video) _textVideo->SetText(Format("{}/{}", Prefs().GetInt(video->counterKey), video->videos));
    const bool byVideo = !owned && video;
    const bool byCoins = !owned && item.soldForCoins();
    const bool byPack = !owned && !item.pack().empty();
    _btUnlockVideo->SetActive(byVideo);
    _btCoin->SetActive(byCoins);
    _btPack->SetActive(byPack);
    // The main button gives way to a coin or pack offer, but stays beside a video offer that
    // stands alone.
    _btPurchase->SetActive(!byCoins && !byPack);
    // The scale is set on every call, so an area shrunk for three offers returns to full size for
    // the next item.
    _buttons->SetLocalScale(Vec3(byVideo && byCoins && byPack ? kThreeButtonScale : 1));
}
