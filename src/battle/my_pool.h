#pragma once

#include "engine/scene/object.h"

// The game's one way into the named pools. An unknown pool or template is a data error.
class MyPool {
public:
    // Active, at the origin with no rotation.
    static engine::Object& Create(engine::Name namePool, engine::Name namePrefabs);
    static engine::Object& Create(engine::Name namePool, engine::Name namePrefabs, engine::Vec3 position);
    // Leaves an inactive object alone, so handing one back twice is harmless.
    static void DeActive(engine::Name namePool, engine::Object& trs);
    static void DeActiveAll(engine::Name namePool);
};
