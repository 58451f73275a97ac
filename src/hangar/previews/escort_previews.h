#pragma once

#include "hangar/previews/showcase.h"

class Escort;
class EscortBeam;

// A wing gun or a sidekick on its hangar card: the very one that flies in battle, fired at the level of the stage.
class EscortPreview : public Showcase {
public:
    void Bind(engine::Binder& bind) override;

protected:
    EscortPreview(int lowLevel, int middleLevel, float gate = kNoGate);
    void OnEnabled() override;
    virtual void Shoot();

    engine::Ref<Escort> _escort;  // on the same object

private:
    void Fire() final;
};

// The first three wing guns show a high level in place of super mode.
class LevelsOnlyPreview : public EscortPreview {
protected:
    LevelsOnlyPreview() : EscortPreview(0, 4) {}
    void Shoot() override;

private:
    void BeginSuper() override;
};

class Minigun1Main final : public LevelsOnlyPreview {
    void Shoot() override;
};
class Minigun2Main final : public LevelsOnlyPreview {};
class Minigun3Main final : public LevelsOnlyPreview {};

class Minigun5Menu final : public EscortPreview {
public:
    Minigun5Menu() : EscortPreview(1, 5) {}
};

class Minigun6Menu final : public EscortPreview {
public:
    Minigun6Menu() : EscortPreview(1, 5) {}
};

class Minigun7Menu final : public EscortPreview {
public:
    Minigun7Menu() : EscortPreview(1, 5) {}
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;

    bool _checkRight = false;  // the shots swerve to the right
};

class Sidekick1Menu final : public EscortPreview {
public:
    Sidekick1Menu();

private:
    void Shoot() override;
};

class Sidekick2Menu final : public EscortPreview {
public:
    Sidekick2Menu();

private:
    void Shoot() override;
};

class Sidekick3Menu final : public EscortPreview {
public:
    Sidekick3Menu();
};

// Its bombs would hang about, so they go as soon as the card leaves the middle.
class Sidekick5Menu final : public EscortPreview {
public:
    Sidekick5Menu();

private:
    void Rest() override;
};

class Sidekick6Menu final : public EscortPreview {
public:
    Sidekick6Menu();
};

// A beam that hits nothing, and is seen only inside the gate.
class BeamPreview : public Showcase {
public:
    void Bind(engine::Binder& bind) override;

protected:
    BeamPreview(float holdSeconds, float restSeconds, float gate);

    engine::Ref<EscortBeam> _beam;

private:
    void OnEnabled() override;
    void Fire() override;
    void Rest() override;

    float _holdSeconds;
    float _restSeconds;
    bool _pulsing = false;
};

class Minigun4Main final : public BeamPreview {
public:
    Minigun4Main();

private:
    void BeginSuper() override;
};

class Sidekick4Menu final : public BeamPreview {
public:
    Sidekick4Menu();
};
