/*
 * Looks the named pool up in the current world on every call and passes the request on to it, so
 * no pool is remembered from one scene to the next.
 */
#include "battle/my_pool.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"

using engine::Name;
using engine::Object;
using engine::World;

Object& MyPool::Create(Name namePool, Name namePrefabs) {
    return World::Current().FindPool(namePool).Spawn(namePrefabs);
}

// The object is already active when it gets its position.
Object& MyPool::Create(Name namePool, Name namePrefabs, engine::Vec3 position) {
    Object& instance = Create(namePool, namePrefabs);
    instance.SetPosition(position);
    return instance;
}

void MyPool::DeActive(Name namePool, Object& trs) {
    if (trs.active()) World::Current().FindPool(namePool).Despawn(trs);
}

void MyPool::DeActiveAll(Name namePool) { World::Current().FindPool(namePool).DespawnAll(); }
