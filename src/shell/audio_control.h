#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

class TutControl;

// Plays the short sounds, and keeps the profile: loads it, drives its clocks and saves it. Persists from the first hub
// on.
class audioControl : public engine::Component {
public:
    enum Sound { kWarning, kCountdown, kUpgrade, kClick, kSoftClick, kClaim, kWin, kLose };
    enum Boost { kCoinDoubler, kPowerBoost, kMagnet, kHealthDoubler, kBoosts };

    static inline engine::Instance<audioControl> Instance;

    void Bind(engine::Binder& bind) override;

    // A sound cuts off the one that its source is still playing.
    void SoundEff(int i);
    void PlayerFire(int i);
    void PlayerDie();
    void PickItem();
    void EnemyDie();
    void BossDie();

    void BtClaim();  // the first run's gift

    std::array<bool, kBoosts> _checkItem{};  // the boost items armed for the coming battle
    bool _isMute = false;                    // the player's sound switch

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnBackground() override;
    void OnReturn() override;
    void OnQuit() override;
    static void GetPack();
    void Play(const engine::Ref<engine::AudioSource>& source, engine::AudioClip clip) const;

    engine::AudioClip _warningSound, _demNguoc /* countdown */, _upgradePlayer, _click, _click1, _claim, _win, _lose;
    std::vector<engine::AudioClip> _playerFire;
    engine::AudioClip _playerDie, _pickItem, _enemyDie, _BossDie;
    engine::Ref<engine::AudioSource> _soundEff, _player, _item, _eDie, _boss;
    engine::Ref<engine::Object> _firstReward;  // the first run's gift popup
    engine::Ref<TutControl> _tutorial;
    bool leftInFirstRun_ = false;
    bool _checkMute = false;  // the scene's sound switch
};

inline void PlayClick() { audioControl::Instance->SoundEff(audioControl::kClick); }
