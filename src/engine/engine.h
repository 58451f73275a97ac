#pragma once

// What nearly every game class needs: components, binding, time and chance.

#include "engine/core/random.h"
#include "engine/data/binder.h"
#include "engine/scene/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/timing/time.h"
