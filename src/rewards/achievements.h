#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "rewards/claim_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Seven lifetime counters, each with a ladder of tiers that pay coins. Its panel is in the hub; its tables and
// counters serve every later scene.
class AchievementControl : public engine::Component {
public:
    enum Kind { kEnemies, kWorldsWon, kBosses, kMissionSets, kUpgrades, kCoinsSpent, kItemsUsed, kKinds };

    static inline engine::Instance<AchievementControl> _instance;

    // Adds to kind i. Dropped before the first hub.
    static void ScoreOnAchievement(int i, int score);
    static bool AnyClaimable();  // as of the last redraw

    void Bind(engine::Binder& bind) override;

    void CheckAchievement();  // reloads the counters and redraws
    void Clamp(int i);        // claims row i's tier

private:
    template <class T>
    using PerKind = std::array<T, kKinds>;

    void OnCreated() override { _instance = this; }
    void OnEnabled() override { CheckAchievement(); }

    bool AllClaimed(int kind) const;
    int ShownTier(int kind) const;
    void DrawRow(int kind);

    PerKind<std::vector<int>> _limitOfAchievement, _priceOfAchievement;  // goals and coins, by tier
    PerKind<int> _score{};
    PerKind<bool> _checkClamp{};  // can be claimed

    PerKind<engine::Ref<engine::Text>> _achievement, _scoreOfAchievement, _price;
    PerKind<engine::Ref<engine::Image>> _processBar, _btClamp;
    PerKind<engine::Ref<engine::Object>> _btTich;  // the done marks
    ClaimLooks _claimLooks;
};
