/*
 * Keeps the lifetime counters and pays their tiers. Game code adds to a counter through
 * ScoreOnAchievement, which saves it to the preferences. CheckAchievement reads the counters and
 * claimed tiers back, decides which rows can be claimed and redraws them; Clamp pays a row and
 * runs it again. The claimable flags are therefore as old as the last CheckAchievement, and
 * AnyClaimable reports those.
 */
#include "rewards/achievements.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/daily_missions.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"

using namespace engine;

ENGINE_COMPONENT(AchievementControl);

namespace {

constexpr int kNoUnit = 0;

struct Wording {
    int leadKey;
    int unitKey;
    bool shortNumbers;
};

// Indexed by Kind, so the rows must stay in the order of that enum. The numbers are localisation
// keys.
constexpr Wording kWordings[AchievementControl::kKinds] = {
    {30, 31, true},  {32, kNoUnit, false}, {33, 34, false}, {35, 34, false},
    {36, 34, false}, {37, 55, true},       {38, 112, true},
};

std::string TierKey(int kind) { return Format("IdOfAchievement{}", kind); }
std::string ScoreKey(int kind) { return Format("ScoreOfAchievement{}", kind); }

std::string Number(int value, bool inShort) {
    return inShort ? MenuControl::xxx(static_cast<float>(value)) : std::to_string(value);
}

std::string Describe(const Wording& wording, const std::string& goal) {
    const std::string lead = CustomLocalization::Get(wording.leadKey) + goal;
    return wording.unitKey == kNoUnit ? lead : lead + " " + CustomLocalization::Get(wording.unitKey);
}

}  // namespace

void AchievementControl::Bind(Binder& bind) {
    for (int kind = 0; kind < kKinds; ++kind) {
        // The goals are bound before the prices because their count is passed on as the size for
        // the prices.
        std::vector<int>& goals = _limitOfAchievement[kind];
        bind.Required(Format("_limitOfAchievement{}", kind), goals, 1);
        bind.Required(Format("_priceOfAchievement{}", kind), _priceOfAchievement[kind], goals.size());
    }
    bind.Required("_achievement", _achievement);
    bind.Required("_scoreOfAchievement", _scoreOfAchievement);
    bind.Required("_price", _price);
    bind.Required("_processBar", _processBar);
    bind.Required("_btClamp", _btClamp);
    bind.Required("_btTich", _btTich);
    _claimLooks.Bind(bind);
    bind.Action("Clamp", &AchievementControl::Clamp);
}

// The counter runs on across tiers and stops at the last goal. With goals of 10 and 50, a score of
// 60 is kept as 50, and both tiers can be claimed one after the other.
void AchievementControl::ScoreOnAchievement(int i, int score) {
    AchievementControl* self = _instance.data();
    if (self == nullptr || i < 0 || i >= kKinds || self->AllClaimed(i)) return;
    self->_score[i] = std::min(SaturatingAdd(self->_score[i], score), self->_limitOfAchievement[i].back());
    Prefs().SetInt(ScoreKey(i), self->_score[i]);
}

bool AchievementControl::AnyClaimable() { return _instance && std::ranges::count(_instance->_checkClamp, true) > 0; }

// The saved tier is the number of tiers claimed so far, which is also the index of the next one.
bool AchievementControl::AllClaimed(int kind) const {
    return Prefs().GetInt(TierKey(kind)) >= std::ssize(_limitOfAchievement[kind]);
}

// A finished ladder goes on showing its last tier.
int AchievementControl::ShownTier(int kind) const {
    const int lastTier = static_cast<int>(_limitOfAchievement[kind].size()) - 1;
    // With three tiers, a saved 3 shows tier 2; a negative value shows tier 0.
    return std::max(std::min(Prefs().GetInt(TierKey(kind)), lastTier), 0);
}

void AchievementControl::CheckAchievement() {
    for (int kind = 0; kind < kKinds; ++kind) {
        const int goal = At(_limitOfAchievement[kind], ShownTier(kind));
        // A finished ladder shows its last goal as its score, which keeps the bar full whatever
        // counter was saved.
        _score[kind] = AllClaimed(kind) ? goal : std::max(Prefs().GetInt(ScoreKey(kind)), 0);
        _checkClamp[kind] = !AllClaimed(kind) && _score[kind] >= goal;
        DrawRow(kind);
    }
}

void AchievementControl::DrawRow(int kind) {
    const Wording& wording = kWordings[kind];
    const bool inShort = wording.shortNumbers;
    const bool done = AllClaimed(kind);
    const int tier = ShownTier(kind);
    const int goal = _limitOfAchievement[kind][tier];

    // Once its ladder is done, kItemsUsed has its goal written out in full here, while the score
    // line below keeps the short form.
    _achievement[kind]->SetText(Describe(wording, Number(goal, inShort && !(done && kind == kItemsUsed))));
    _scoreOfAchievement[kind]->SetText(Number(_score[kind], inShort) + "/" + Number(goal, inShort));
    _price[kind]->SetText(Format("<size=11>x</size>{}", At(_priceOfAchievement[kind], tier)));
    _processBar[kind]->SetFill(std::min(static_cast<float>(_score[kind]) / static_cast<float>(goal), 1.f));
    _claimLooks.Show(*_btClamp[kind], _checkClamp[kind]);
    _btTich[kind]->SetActive(done);
}

void AchievementControl::Clamp(int i) {
    PlayClaimSound();
    if (!At(_checkClamp, i)) return;
    const int tier = ShownTier(i);
    // Tier and coins are read before the saved tier moves on, since ShownTier would then give the
    // next one. CheckAchievement then refreshes the flag that guards this method, so a second tap
    // is judged against the next tier.
    const int coins = At(_priceOfAchievement[i], tier);
    Prefs().SetInt(TierKey(i), tier + 1);
    CheckAchievement();
    MenuControl::_instance->CongCoin(coins);
    DailyMissionControl::ScoreCoinsGained(coins);
}
