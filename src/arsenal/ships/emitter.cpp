/*
 * Runs an endless routine that waits before each shot, the first included; the wait is also what
 * hands control back between shots.
 */
#include "arsenal/ships/emitter.h"

#include "arsenal/gunnery.h"
#include "engine/data/binder.h"

using namespace engine;

ENGINE_COMPONENT(Player7Control);

void Player7Control::Bind(Binder& bind) {
    bind.Required("_nameBullet", _nameBullet);
    bind.Required("_namePool", _namePool);
    bind.Required("_wait", _wait);
}

Routine Player7Control::Create() {
    for (;;) {
        co_await Wait(_wait);
        FireBullet(_namePool, _nameBullet, object(), 0);
    }
}
