#include "battle/my_pool.h"
#include "enemies/hostile.h"
#include "engine/engine.h"

using namespace engine;

// From an animation event on, releases a pool item again and again. The item must place and run itself.
class UltimateBoss6 : public Component {
public:
    void Bind(Binder& bind) override {
        bind.Required("waitTurn", waitTurn);
        bind.Required("_nameBullet", _nameBullet);
        bind.Action("CallTurn", [this] { Start(CallTurn()); });
    }

private:
    void OnEnabled() override { StopRoutines(); }

    Routine CallTurn() {
        for (;;) {
            MyPool::Create(kEnemyPool, _nameBullet);
            co_await Wait(waitTurn);
        }
    }

    float waitTurn = 0;  // seconds
    Name _nameBullet;
};

ENGINE_COMPONENT(UltimateBoss6);
