#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "rewards/claim_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class RewardPopup;

// The daily reset, the day's three missions and their chest bar. Its panel is in the hub; its table and counters
// serve every later scene.
class DailyMissionControl : public engine::Component {
public:
    static constexpr int kRows = 3;
    static constexpr int kFirstDescriptionKey = 113;  // plus a mission's id

    static inline engine::Instance<DailyMissionControl> _instance;

    // Adds to the missions from `_min` up to, but without, `_max`. Dropped before the first hub.
    static void ScoreOnMission(int _min, int _max, int score);
    static void ScoreCoinsGained(int coins) { ScoreOnMission(15, 21, coins); }

    void Bind(engine::Binder& bind) override;

    void CheckAchievement();  // starts a new day if one has come, and redraws
    void ResetMission();
    void VideoReSerMission();  // a new set for a video
    void Clapm(int i);         // claims row i
    void CompleteProcess();    // pays the best waiting chest

private:
    template <class T>
    using PerRow = std::array<engine::Ref<T>, kRows>;

    void OnCreated() override { _instance = this; }
    void OnEnabled() override;

    void Advance(int id, int score);
    void Announce(int id);
    void StartNewDay();
    void GetIndex(std::vector<int>& listx) const;
    int MissionInRow(int row) const;
    void DrawRow(int row);
    void GetProcess();
    void DrawChestBar();

    // By mission id
    std::vector<engine::Picture> _AllAchievement;  // its emblem; one without is fed by nothing, and never drawn
    std::vector<int> _limitOfAchievement;
    std::vector<int> _coinOfAchievenment;
    std::vector<int> _scoreOfAchievenment;

    PerRow<engine::Text> _achievementText, _nameText, _scoreAchievenmentText, _coinOfAchievenmentText;
    PerRow<engine::Image> _emblem, _scorePerMission, _btClamp;
    PerRow<engine::Object> _claimed;
    ClaimLooks _claimLooks;
    engine::Ref<engine::Image> _resetMission;

    engine::Ref<engine::Image> _crossBar, _claimProcess;  // the chest bar and its button
    engine::Ref<engine::Object> _tamGiac;                 // the bar's marker
    engine::Ref<engine::Text> _points;
    engine::Ref<RewardPopup> _panelReward;
    std::array<engine::Picture, 2> _boxSpr;  // normal, epic
};
