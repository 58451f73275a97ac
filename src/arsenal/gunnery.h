#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/timing/time.h"

class BulletPlayerBase;

// The upgrade level stored under `key`. A damaged profile gets the nearest of the `levels` that there are.
int StoredLevel(const std::string& key, int levels);

// Takes a bullet from a pool and sends it off from a muzzle.
BulletPlayerBase& FireBullet(engine::Name pool, engine::Name bullet, engine::Object& muzzle, float damage,
                             engine::Object* target = nullptr);

// A gun's rate of fire, in game time. It is due at once the first time, and never makes up for missed shots.
class GunClock {
public:
    // True, and the next shot is `interval` away, once the time of the next shot has come.
    bool Due(float interval) { return Rewind(engine::Time::Reached(next_), interval); }
    // The same for a gun that waits until that time has passed.
    bool Overdue(float interval) { return Rewind(Passed(next_), interval); }
    // For a gun that counts from its last shot, so that a new interval applies to the wait in progress.
    bool Elapsed(float interval) { return Rewind(Passed(last_ + interval), interval); }

private:
    static constexpr double kLongAgo = -1e6;

    static bool Passed(double moment) { return engine::Time::now() > moment + engine::Time::kTolerance; }
    bool Rewind(bool fires, float interval) {
        if (fires) {
            last_ = engine::Time::now();
            next_ = last_ + interval;
        }
        return fires;
    }

    double last_ = kLongAgo;
    double next_ = kLongAgo;
};
