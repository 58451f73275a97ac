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

    // The missions that an event feeds.
    struct Group {
        int first;
        int end;
    };
    static constexpr Group kKills{0, 5};
    static constexpr Group kMiniBosses{5, 10};
    static constexpr Group kBosses{10, 12};
    static constexpr Group kBattlesFinished{12, 13};
    static constexpr Group kUpgrades{13, 15};
    static constexpr Group kCoinsGained{15, 21};
    static constexpr Group kCoinVideos{21, 24};
    static constexpr Group kBattlesStarted{25, 30};
    static constexpr Group kShopVisits{31, 34};
    static constexpr Group kSpins{35, 38};
    static constexpr Group kWingGunUpgradePresses{39, 41};
    static constexpr Group kSidekickUpgradePresses{42, 44};

    static inline engine::Instance<DailyMissionControl> _instance;

    // Adds to the missions from `_min` up to, but without, `_max`. Dropped before the first hub.
    static void ScoreOnMission(int _min, int _max, int score);
    static void ScoreOnMission(Group group, int score = 1) { ScoreOnMission(group.first, group.end, score); }
    static void ScoreCoinsGained(int coins) { ScoreOnMission(kCoinsGained, coins); }
    static bool HasVideosLeft();  // new missions and the doubled daily bonus share a few a day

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
