// From the choice of a map to the start of its battle.

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "hangar/item_picker.h"
#include "rewards/achievements.h"
#include "shell/audio_control.h"
#include "shell/first_run/overlay.h"
#include "shell/level_select/level_select.h"
#include "shell/localisation.h"
#include "shell/profile.h"
#include "shell/start_up/loading_screen.h"

using namespace engine;

namespace {

constexpr Color kEarnedLabel = Rgba(255, 221, 39);

}  // namespace

void SelectMapControll::BindMapPopup(Binder& bind) {
    bind.Required("_popupSelectMap", _popupSelectMap);
    bind.Required("_textMapinPopup", _textMapinPopup);
    bind.Required("_starOnPopup", _starOnPopup, kStars);
    bind.Required("_textStarOnPopup", _textStarOnPopup, kStars);
    bind.Required("_items", _items);
    bind.Required("_popupOutOfCoin", _popupOutOfCoin);

    bind.Action("SelectLv", &SelectMapControll::SelectLv);
    bind.Action("ClickItem", &SelectMapControll::ClickItem);
    bind.Action("BuyItem", &SelectMapControll::BuyItem);
    bind.Action("ClickFight", &SelectMapControll::ClickFight);
}

// _idMap has to be set before ClickMap, which reads the choice from there and takes no argument. A
// locked map leaves the earlier choice as it was.
void SelectMapControll::SelectLv(int i) {
    if (!IsUnlocked(i)) return ShowLockNotice(i);
    GameManager::_idMap = i;
    ClickMap();
    if (_tutorial->shown()) _tutorial->Advance();
}

void SelectMapControll::ShowLockNotice(int map) {
    PlayClick();
    // What is still locked at the last map lies beyond the campaign: no win will open it.
    if (id == GameManager::kLastMap) return ShowNotice(CustomLocalization::Get(61));
    // The notice names the map before the unlocking one, as that is the one to win: a locked map 7
    // names map 6, and the third bonus map, unlocked by 4 + 5 * 2 = 14, names map 13.
    ShowNotice(Format("{}{}\n{}", CustomLocalization::Get(62), GameManager::WorldAndLevel(UnlockingMap(map) - 1),
                      CustomLocalization::Get(63)));
}

void SelectMapControll::ClickMap() {
    PlayClick();
    const int map = GameManager::_idMap;
    // Get ends its text with a blank, so world and level can follow directly.
    _textMapinPopup->SetText(GameManager::OnBonusMap()
                                 ? CustomLocalization::Get(264)
                                 : CustomLocalization::Get(100) + GameManager::WorldAndLevel(map));
    for (int star = 0; star < kStars; ++star) {
        const bool earned = HasStar(map, star);
        // The flag serves as the index: picture 0 is the missing star, picture 1 the earned one.
        _starOnPopup[star]->SetPicture(_starSpr[earned]);
        _textStarOnPopup[star]->color = earned ? kEarnedLabel : kWhite;
    }
    _items->Reset();
    _popupSelectMap->Show();
}

// While the overlay is up, the tap goes to Pick instead of the picker's own ClickItem, and moves
// the lesson on by one step.
void SelectMapControll::ClickItem(int item) {
    if (!_tutorial->shown()) return _items->ClickItem(item);
    PlayClick();
    _items->Pick(item);
    _tutorial->Advance();
}

void SelectMapControll::BuyItem() {
    PlayClick();
    // A purse that matches the cost exactly is enough. On a shortage nothing is charged, and the
    // map's popups make way for the notice.
    if (Profile::_coin < _items->cost()) {
        CloseMapPopup();
        _popupOutOfCoin->Show();
        return;
    }
    // The cost is read before CompletePurchase runs, so nothing that call does to the selection
    // can change the charge.
    CongCoin(-_items->cost());
    _items->CompletePurchase();
}

void SelectMapControll::ClickFight() {
    PlayClick();
    ++Profile::_countTutorial;
    _tutorial->Hide();
    // This check precedes the boosts and the charge, so a player without stamina loses neither.
    // With 1 left the battle starts and leaves 0; the next press ends here.
    if (Profile::_stamina <= 0) return _panelStamina->Show();
    if (const int used = _items->ArmBoosts(); used > 0)
        AchievementControl::ScoreOnAchievement(AchievementControl::kItemsUsed, used);
    --Profile::_stamina;
    CloseMapPopup();
    _loadingTest->Open(LoadingTest::kBattle);
}

// The item popup belongs to the picker and is no part of the map popup, so it has to be hidden by
// itself.
void SelectMapControll::CloseMapPopup() {
    _items->_popupItem->Hide();
    _popupSelectMap->Hide();
}
