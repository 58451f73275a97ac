#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
}

// The three scenes before the hub: region check, splash and title.

// Keeps the first scene's health notice on screen for players in Vietnam, and skips it for all others.
class LoadRegion : public engine::Component {
public:
    void Bind(engine::Binder& bind) override { bind.Action("Skip", &LoadRegion::Skip); }

private:
    void OnFirstFrame() override;
    void Skip();
};

class splPageControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnCreated() override;
    engine::Routine OfferStart();

    engine::Ref<engine::Object> popupNetwork;
    engine::Ref<engine::Button> btnStartGame;
};

class TapToStartControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnFirstFrame() override;
    engine::Routine WatchNetwork();
    engine::Routine FireLasers();
    void StartBt();
    void Loading();

    engine::Template _fire;
    engine::Ref<engine::Object> _loading, _partical, _audioLoad, _notNetwork, _canvas, _e;
    bool _check = false;  // the network watch is over
};

// Offers the store page when the remote configuration names a newer version.
class checkVersionGame : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnCreated() override;

    engine::Ref<engine::Object> popUpdate;
    int version = 0;
};

void OpenStorePage();  // the game's own
void OpenStorePageOf(std::string_view appId);
