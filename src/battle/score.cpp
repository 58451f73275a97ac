/*
 * Keeps the score and coins of a battle, and shows them on the HUD together with mission banners
 * and item words. The totals change at once while the coin text counts up behind them, so the
 * number on screen is for show and is not read back. Sums saturate: a huge gain stops at the limit
 * of the type instead of wrapping round.
 */
#include "battle/game_manager.h"
#include "battle/hud/combo.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "rewards/daily_missions.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"
#include "shell/menu/banner.h"
#include "shell/profile.h"

using namespace engine;

namespace {

std::optional<std::string> BannerLine(int i) {
    if (i == 13) return "Upgrade 1 time";
    if (i == 14) return "Upgrade 2 times";
    if (i == NotificationBanner::kPack) return CustomLocalization::Get("208");
    return NotificationBanner::MissionLine(i);
}

}  // namespace

void GameManager::BindBanners(Binder& bind) {
    bind.Required("_animTransformItem", _animTransformItem);
    bind.Required("_textAnim", _textAnim);
    bind.Required("_power", _power);
    bind.Required("_powerVN", _powerVN);
    bind.Required("_powerJP", _powerJP);
    bind.Required("_super", _super);
    bind.Required("_superVN", _superVN);
    bind.Required("_superJP", _superJP);
    bind.Required("_notiMission", _notiMission);
}

void GameManager::ScorePlus(int score, bool isScale) {
    // With a combo of 4, a scaled score of 50 adds 200.
    if (isScale) score = SaturatingMul(score, ComboControl::_comboControl->CountCombo());
    _score = SaturatingAdd(_score, score);
    _scorePlayText->SetText(std::to_string(_score));
}

void GameManager::CongCoin(int coin, float t) {
    Bank(coin);
    CountUp(coin, t);
}

void GameManager::Bank(int coin) {
    _coinWinGame = SaturatingAdd(_coinWinGame, coin);
    DailyMissionControl::ScoreCoinsGained(coin);
    Profile::_coin = SaturatingAdd(Profile::_coin, coin);
}

void GameManager::CountUp(int coin, float t) {
    if (coinCountUp_) coinCountUp_->Cancel();
    // Starts from the last goal, not from the number on screen: if 100 is still counting up to 150
    // when 30 more arrive, the text jumps to 150 and runs on to 180.
    const int from = coinShown_;
    coinShown_ = SaturatingAdd(from, coin);
    coinCountUp_ = TweenValue(from, coinShown_, t, [this](float value) { SetCoin(value); });
}

void GameManager::SetCoin(float obj) {
    _coinText->SetText(Format("<sprite={}> {}", CoinsDoubled() ? 1 : 0, Truncate(obj)));
}

void GameManager::CallNotiMission(int i, const std::string& name) { _notiMission->Announce(name, BannerLine(i)); }

void GameManager::TransformItem(Name mode, int id) {
    const Picture words = id == 0 ? CustomLocalization::ByLanguage(_power, _powerVN, _powerJP)
                                  : CustomLocalization::ByLanguage(_super, _superVN, _superJP);
    for (const Ref<Image>& image : _textAnim) {
        image->SetPicture(words);
        // Has to follow SetPicture, as the size is taken from the picture just set and the
        // language variants may differ.
        image->SetNativeSize();
    }
    _animTransformItem->Restart(mode);
}
