#pragma once

#include <vector>

#include "engine/engine.h"

namespace engine {
class Text;
}

// The screen between scenes: shows a tip, and loads the scene when its animation ends.
class LoadingTest : public engine::Component {
public:
    enum Scene { kMenu, kBattle, kSplash, kLevelSelect };

    void Bind(engine::Binder& bind) override;
    void Open(Scene scene);

private:
    void OnFirstFrame() override;
    void LoadScence();

    int idScene = kMenu;
    engine::Ref<engine::Text> _tip;
    std::vector<int> _allTip;  // text keys
};

// Loads a scene five seconds of real time after it is shown.
class LoadingScenesControll : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;
    engine::Routine CountDown();
    void Next() { engine::World::Current().RequestScene(NextScenes); }

    engine::Name NextScenes;
};
