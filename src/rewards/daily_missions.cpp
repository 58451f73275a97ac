/*
 * Deals out the daily missions, counts their progress and fills the chest bar. Game code reports
 * progress through ScoreOnMission; CheckAchievement turns reached goals into claimable rows, and
 * Clapm pays a row and adds a point to the bar, where certain totals leave a chest waiting for
 * CompleteProcess. Nearly everything lives in the preferences, with the mission counters mirrored
 * in memory. CheckAchievement also notices a change of day, and StartNewDay then resets the daily
 * state of the login reward, bonus calendar, online rewards and videos too.
 */
#include "rewards/daily_missions.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/services.h"
#include "rewards/achievements.h"
#include "rewards/reward_popup.h"
#include "rewards/seven_day_login.h"
#include "shell/localisation.h"
#include "shell/menu_control.h"
#include "shell/video_offer.h"

using namespace engine;

ENGINE_COMPONENT(DailyMissionControl);

namespace {

// A mission's id is added to both bases: mission 4 has its description at 117 and its title at
// 162.
constexpr int kFirstDescriptionKey = 113;
constexpr int kFirstTitleKey = 158;
constexpr int kVideosPerDay = 3;
constexpr int kFullBar = 30;
constexpr float kMarkerY = -44.5f;

// These values are saved in the profile, and CheckAchievement compares them by order, so neither
// the numbers nor the order can change freely.
enum RowState { kOpen, kClaimable, kClaimed };

// The flag under waitingKey is 1 from the moment the bar reaches points until the chest is
// collected.
struct Chest {
    const char* waitingKey;
    int points;
    int boxes;
    bool epic;
};

// In the order in which they are paid.
constexpr Chest kChests[] = {
    {"IdReward3", kFullBar, 1, true},
    {"IdReward2", 22, 2, false},
    {"IdReward1", 15, 1, false},
    {"IdReward0", 10, 1, false},
};

std::string ScoreKey(int id) { return Format("ScoreOfMission{}", id); }
std::string MissionKey(std::size_t row) { return Format("IdMission{}", row); }
std::string StateKey(int row) { return Format("CheckCLaimMission{}", row); }

int ChestPoints() { return std::clamp(Prefs().GetInt("ScoreOnCrossBar"), 0, kFullBar); }

// Takes the first waiting chest in table order, so with those at 10 and 15 both waiting, the one
// at 15 comes first.
const Chest* WaitingChest() {
    for (const Chest& chest : kChests)
        if (Prefs().GetInt(chest.waitingKey) == 1) return &chest;
    return nullptr;
}

}  // namespace

void DailyMissionControl::Bind(Binder& bind) {
    // Bound first, because the number of missions sizes the goals, the coins and the counters.
    bind.Required("_AllAchievement", _AllAchievement);
    // GetIndex draws a different mission for each row from those with an emblem; with fewer than
    // kRows it would run out of candidates.
    if (std::ranges::count_if(_AllAchievement, &Picture::operator bool) < kRows)
        bind.Fault("needs a mission with an emblem for every row");
    bind.Required("_limitOfAchievement", _limitOfAchievement, _AllAchievement.size());
    bind.Required("_coinOfAchievenment", _coinOfAchievenment, _AllAchievement.size());
    _scoreOfAchievenment.resize(_AllAchievement.size());

    bind.Required("_achievementText", _achievementText);
    bind.Required("_nameText", _nameText);
    bind.Required("_scoreAchievenmentText", _scoreAchievenmentText);
    bind.Required("_coinOfAchievenmentText", _coinOfAchievenmentText);
    bind.Required("_emblem", _emblem);
    bind.Required("_scorePerMission", _scorePerMission);
    bind.Required("_btClamp", _btClamp);
    bind.Required("_claimed", _claimed);
    _claimLooks.Bind(bind);
    bind.Required("_resetMission", _resetMission);

    bind.Required("_crossBar", _crossBar);
    bind.Required("_claimProcess", _claimProcess);
    bind.Required("_tamGiac", _tamGiac);
    bind.Required("_points", _points);
    bind.Required("_panelReward", _panelReward);
    bind.Required("_boxSpr", _boxSpr);

    bind.Action("Clapm", &DailyMissionControl::Clapm);
    bind.Action("CompleteProcess", &DailyMissionControl::CompleteProcess);
    bind.Action("VideoReSerMission", &DailyMissionControl::VideoReSerMission);
}

void DailyMissionControl::OnEnabled() {
    DrawChestBar();
    CheckAchievement();
    if (AchievementControl::_instance) AchievementControl::_instance->CheckAchievement();
    _claimLooks.Show(*_claimProcess, WaitingChest() != nullptr);
}

void DailyMissionControl::ScoreOnMission(int _min, int _max, int score) {
    DailyMissionControl* missions = _instance.data();
    if (missions == nullptr) return;
    // The range excludes _max: 2 and 5 advance missions 2, 3 and 4.
    for (int id = _min; id < _max; ++id) missions->Advance(id, score);
}

// A counter that has reached its goal is left alone, so the announcement comes once, on the step
// that crosses it. With a goal of 50, 48 plus 5 is saved as 53 and announced, and later scores are
// dropped. Missions that are in no row are counted as well, but silently.
void DailyMissionControl::Advance(int id, int score) {
    int& counter = At(_scoreOfAchievenment, id);
    const int goal = At(_limitOfAchievement, id);
    if (counter >= goal) return;
    counter = SaturatingAdd(counter, score);
    Prefs().SetInt(ScoreKey(id), counter);
    if (counter < goal) return;
    for (int row = 0; row < kRows; ++row)
        if (MissionInRow(row) == id) return Announce(id);
}

void DailyMissionControl::Announce(int id) {
    if (GameManager::Instance) {
        GameManager::Instance->CallNotiMission(id, "");
    } else if (MenuControl::_instance) {
        MenuControl::_instance->CallNotiMission(id, "");
        // In the hub the rows are brought up to date at once. During a battle they wait until this
        // panel is next enabled.
        CheckAchievement();
    }
}

void DailyMissionControl::CheckAchievement() {
    // A different day of the month, forwards or backwards, starts a new day. That path ends in
    // another call of this method, which does the drawing, hence the return.
    if (Prefs().GetInt("Day") != WallClock().DayOfMonth()) return StartNewDay();

    for (int id = 0; id < std::ssize(_scoreOfAchievenment); ++id)
        _scoreOfAchievenment[id] = std::max(Prefs().GetInt(ScoreKey(id)), 0);
    for (int row = 0; row < kRows; ++row) {
        const int id = MissionInRow(row);
        const bool reached = _scoreOfAchievenment[id] >= At(_limitOfAchievement, id);
        // The comparison leaves a claimed row as it is; without it, a reached goal would become
        // claimable again on the next redraw.
        if (reached && Prefs().GetInt(StateKey(row)) <= kClaimable) Prefs().SetInt(StateKey(row), kClaimable);
        DrawRow(row);
    }
    _resetMission->color = HasVideosLeft() ? kWhite : kSpentTint;
}

void DailyMissionControl::StartNewDay() {
    // The day is saved first because ResetMission ends in CheckAchievement, which would otherwise
    // find the old day and start over without end.
    Prefs().SetInt("Day", WallClock().DayOfMonth());
    Prefs().SetInt("Check7DaysReward", 0);
    // The count stops one past kDays, which tells a finished week from its last day.
    if (Prefs().GetInt("Login7Days") <= Longin7Days::kDays) Prefs().AddInt("Login7Days", 1);
    Prefs().SetInt("CheckBonus", 0);
    MenuControl::_time = 0;
    MenuControl::_instance->ResetOnlineRewards();
    Prefs().DeleteKey("CountVideo");
    Prefs().AddInt("CountSpin", 1);
    Prefs().SetInt("CountReset", -1);  // the day's own set is no reroll
    ResetMission();
}

// Used for a new day and for a reroll alike, so it clears mission progress and row states but
// leaves the chest bar and waiting chests as they are.
void DailyMissionControl::ResetMission() {
    Prefs().DeleteKey("CountMission");
    for (int id = 0; id < std::ssize(_AllAchievement); ++id) Prefs().DeleteKey(ScoreKey(id));
    std::vector<int> drawn;
    for (int row = 0; row < kRows; ++row) {
        Prefs().SetInt(StateKey(row), kOpen);
        // GetIndex saves its pick under the row equal to the length of the list, so it has to run
        // once per row, in order.
        GetIndex(drawn);
    }
    // A new day arrives here with -1 and leaves with 0, so three videos remain. Rerolls and
    // doubled bonuses each add one, and at 3 HasVideosLeft turns false.
    Prefs().AddInt("CountReset", 1);
    CheckAchievement();
}

void DailyMissionControl::GetIndex(std::vector<int>& listx) const {
    std::vector<int> candidates;
    // Skips missions without an emblem and those already drawn, so no mission fills two rows.
    for (int id = 0; id < std::ssize(_AllAchievement); ++id)
        if (_AllAchievement[id] && std::ranges::count(listx, id) == 0) candidates.push_back(id);
    const int id = At(candidates, Random().Int(0, static_cast<int>(candidates.size())));
    Prefs().SetInt(MissionKey(listx.size()), id);
    listx.push_back(id);
}

bool DailyMissionControl::HasVideosLeft() { return Prefs().GetInt("CountReset") < kVideosPerDay; }

void DailyMissionControl::VideoReSerMission() {
    if (!HasVideosLeft()) return;
    PlayVideo(*this, [this] { ResetMission(); });
}

int DailyMissionControl::MissionInRow(int row) const {
    // Clamped so that a saved id beyond the table, or a negative one, still gives a valid index.
    return std::clamp(Prefs().GetInt(MissionKey(row)), 0, static_cast<int>(_AllAchievement.size()) - 1);
}

void DailyMissionControl::DrawRow(int row) {
    const int id = MissionInRow(row);
    const auto goal = static_cast<float>(At(_limitOfAchievement, id));
    // The counter can overshoot, so it is capped for display: 53 of 50 shows as 50 with a full
    // bar.
    const float done = std::min(static_cast<float>(_scoreOfAchievenment[id]), goal);
    const int state = Prefs().GetInt(StateKey(row));

    _emblem[row]->SetPicture(_AllAchievement[id]);
    _nameText[row]->SetText(CustomLocalization::Get(kFirstTitleKey + id));
    _achievementText[row]->SetText(CustomLocalization::Get(kFirstDescriptionKey + id));
    _coinOfAchievenmentText[row]->SetText(Format("<size=10>x</size>{}", At(_coinOfAchievenment, id)));
    _scoreAchievenmentText[row]->SetText(MenuControl::xxx(done) + "/" + MenuControl::xxx(goal));
    _scorePerMission[row]->SetFill(done / goal);
    _claimLooks.Show(*_btClamp[row], state == kClaimable);
    _claimed[row]->SetActive(state == kClaimed);
}

void DailyMissionControl::Clapm(int i) {
    PlayClaimSound();
    if (Prefs().GetInt(StateKey(i)) != kClaimable) return;
    // The row is saved as claimed before the coins are paid, so another tap is turned away by the
    // check above.
    Prefs().SetInt(StateKey(i), kClaimed);
    DrawRow(i);
    MenuControl::_instance->CongCoin(At(_coinOfAchievenment, MissionInRow(i)));
    // The exact match credits a set once, on the claim that completes it. ResetMission clears the
    // count for the next set.
    if (Prefs().AddInt("CountMission", 1) == kRows)
        AchievementControl::ScoreOnAchievement(AchievementControl::kMissionSets, 1);
    GetProcess();
}

void DailyMissionControl::GetProcess() {
    // Each claimed mission is worth one point. At 30 the bar stays full until its chest is
    // collected, and further claims merely set the same flag again.
    const int points = std::min(ChestPoints() + 1, kFullBar);
    Prefs().SetInt("ScoreOnCrossBar", points);
    DrawChestBar();
    for (const Chest& chest : kChests) {
        // Points rise one at a time, so an exact match can't step over a chest: going from 9 to 10
        // sets IdReward0.
        if (chest.points != points) continue;
        Prefs().SetInt(chest.waitingKey, 1);
        _claimLooks.Show(*_claimProcess, true);
    }
}

void DailyMissionControl::DrawChestBar() {
    const float fill = static_cast<float>(ChestPoints()) / kFullBar;
    _crossBar->SetFill(fill);
    // The offset is taken from the bar's middle: 15 points give 0, an empty bar minus half the
    // width, and a full one plus half.
    _tamGiac->SetLocalPosition((fill - 0.5f) * _crossBar->object().size().x, kMarkerY);
    _points->SetText(Format("{}/{}", ChestPoints(), kFullBar));
}

void DailyMissionControl::CompleteProcess() {
    PlayClaimSound();
    const Chest* chest = WaitingChest();
    if (chest == nullptr) return;
    Prefs().SetInt(chest->waitingKey, 0);
    Prefs().AddInt(chest->epic ? "EpicBox" : "NormalBox", chest->boxes);
    // Collecting the full bar's chest starts the bar again from 0. The smaller chests leave the
    // points standing, so the bar goes on towards the next one.
    if (chest->points == kFullBar) Prefs().SetInt("ScoreOnCrossBar", 0);
    DrawChestBar();
    _claimLooks.Show(*_claimProcess, false);
    _panelReward->Present(_boxSpr[chest->epic ? 1 : 0], chest->boxes, RewardPopup::kSmallPicture);
}
