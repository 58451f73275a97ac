#pragma once

#include "arsenal/firing_range.h"
#include "enemies/enemy_base.h"
#include "engine/core/format.h"
#include "playtest/battle.h"
#include "shell/audio_control.h"

// A real battle whose waves never start: the ship stands at (0, -3), and meets only the dummies that the test places.
class QuietBattle : public FiringRange {
protected:
    static constexpr float kDummyHealth = 100000;

    // `objects` stand in the scene, and `items` join the dummies in the pool "range".
    void Enter(int shipNumber, const std::string& objects = "", const std::string& items = "") {
        if (!audioControl::Instance) playtest::EnterBattle(*this, 0);  // by way of the hub, which brings the services
        prefs().SetInt("IdPlayer", shipNumber - 1);
        LoadObjects(R"(<let world="1" pool="range"><use template="battle"/>
                       <object name="Range"><Pool name="range">
                         <use template="enemy_unit" name="Dummy" hull="dart" radius="0.4"/>
                         <use template="enemy_unit" name="Giant" hull="dart" radius="1" lockOns="0 0, -1 0, 1 0"/>)" +
                    items + "</Pool></object>" + objects + "</let>");
        HoldAtTheStart(*this);
    }
    void Begin(int shipNumber, const std::string& objects = "") {
        Enter(shipNumber, objects);
        ship().EnableTouch();
    }

    EnemyBase& Place(engine::Vec2 at, engine::Name kind = "Dummy") {
        auto& dummy = MyPool::Create("range", kind).Get<EnemyBase>();
        dummy.Init({.position = {at, 0}, .hp = kDummyHealth}, 0);
        return dummy;
    }
    static float Taken(const EnemyBase& dummy) { return kDummyHealth - dummy.hp; }
};
