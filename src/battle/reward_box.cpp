/*
 * Draws and pays out what a box on the end screen holds. ClickMe draws one number up to 10,
 * BoxPrize looks it up in the silver or golden odds, and Open pays the row it finds, as coins or
 * as one boost item. A golden box whose entry in _checkVideos is not set shows the video panel
 * instead and drops the draw.
 */
#include "battle/reward_box.h"

#include <span>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "shell/audio_control.h"

using namespace engine;

ENGINE_COMPONENT(BoxInGame);

namespace {

constexpr BoxPrize Coins(float below, int least, int most) { return {below, BoxPrize::kCoins, least, most}; }

// The limits are cumulative, so a row's chance is the gap to the row before it: the second covers
// 1.5 to 8.5, or 70 percent. Rows have to stay in rising order for LookUp to find the right one.
constexpr BoxPrize kSilverOdds[] = {
    Coins(1.5f, 1, 99),
    Coins(8.5f, 100, 200),
    Coins(9.5f, 200, 400),
    Coins(10, 400, 500),
};
// The top coin row covers only 7.9 to 8, or 1 percent, and each boost 5 percent.
constexpr BoxPrize kGoldenOdds[] = {
    Coins(2, 300, 600),
    Coins(4, 600, 999),
    Coins(7.8f, 1000, 1500),
    Coins(7.9f, 1500, 5000),
    Coins(8, 5000, 10000),
    {8.5f, audioControl::kCoinDoubler},
    {9, audioControl::kMagnet},
    {9.5f, audioControl::kPowerBoost},
    {10, audioControl::kHealthDoubler},
};
constexpr BoxPrize kTenthGoldenOdds[] = {
    Coins(2, 1500, 5000),
    Coins(4, 5000, 10000),
    {5.5f, audioControl::kCoinDoubler},
    {7, audioControl::kMagnet},
    {8.5f, audioControl::kPowerBoost},
    {10, audioControl::kHealthDoubler},
};

BoxPrize LookUp(std::span<const BoxPrize> odds, float draw) {
    for (const BoxPrize& prize : odds)
        if (draw < prize.below) return prize;
    // The comparison is strict, so a draw of exactly 10 passes every row and gets the last one.
    return odds.back();
}

}  // namespace

BoxPrize BoxPrize::Silver(float draw) { return LookUp(kSilverOdds, draw); }

BoxPrize BoxPrize::Golden(float draw, int goldenBoxesEver) {
    return goldenBoxesEver % 10 == 0 ? LookUp(kTenthGoldenOdds, draw) : LookUp(kGoldenOdds, draw);
}

void BoxInGame::Bind(Binder& bind) {
    bind.Required("index", index);
    bind.Required("_coinText", _coinText);
    bind.Required("_itemImg", _itemImg);
    bind.Required("_itemSpr", _itemSpr, audioControl::kBoosts);
    bind.Required("_partical", _partical);
    bind.Action("ClickMe", &BoxInGame::ClickMe);
}

void BoxInGame::ClickMe() {
    if (_check) return;
    _check = true;
    const float ratio = Random().Float(0, BoxPrize::kHighestDraw);
    if (!_isGold)
        Open(BoxPrize::Silver(ratio));
    else if (At(SelectItem::Instance->_checkVideos, index))
        ClickGoldenBox(ratio);
    else
        SelectItem::Instance->_panelVideos->Show();

    GameManager& battle = *GameManager::Instance;
    // The flag is cleared for a golden box that still waits for its video as well, so
    // GameManager::TryToLeave does not count that box as unopened.
    At(battle._checkOpen, index) = false;
    battle.DimOpenAllWhenDone();
}

// The count rises here and not in ClickMe, so a box that only brought up the video panel does not
// bring the richer tenth one closer.
void BoxInGame::ClickGoldenBox(float ratio) { Open(BoxPrize::Golden(ratio, Prefs().AddInt("CountGoldenBox", 1))); }

void BoxInGame::Open(const BoxPrize& prize) {
    GameManager& battle = *GameManager::Instance;
    At(battle._listBoxEndGame, index)->Destroy();
    _partical->Show();
    audioControl::Instance->PickItem();

    const bool paysCoins = prize.item == BoxPrize::kCoins;
    _coinText->object().SetActive(paysCoins);
    _itemImg->object().SetActive(!paysCoins);
    if (paysCoins) {
        const int coins = Random().Int(prize.leastCoins, prize.mostCoins + 1);
        _coinText->SetText(std::to_string(coins));
        battle.CongCoin(coins, 1.5f);
    } else {
        // The same number picks the picture and names the stock entry, so _itemSpr has to follow
        // the order of audioControl's boosts.
        _itemImg->SetPicture(At(_itemSpr, prize.item));
        Prefs().AddInt(Format("Item{}", prize.item), 1);
    }
}
