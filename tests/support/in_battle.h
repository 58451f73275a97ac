#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "playtest/session.h"

// What the fixtures that fire shots or fight battles share.
class InBattle {
protected:
    static GameManager& battle() { return *GameManager::Instance; }
    static PlayerControl& ship() { return *PlayerControl::_instance; }

    // Lets the ship fly in, and stops the countdown: no waves come, and its guns stay silent.
    static void HoldAtTheStart(playtest::Session& session) {
        ASSERT_TRUE(session.Until([] { return battle()._panelStart->active(); }, 5));
        battle()._panelStart->Hide();
        session.Wait(0.6);
    }

    // The copies of a pool's item that are in play, oldest first.
    static std::vector<engine::Object*> Out(engine::Name item, engine::Name pool = "enemy") {
        std::vector<engine::Object*> copies;
        for (const auto& copy : engine::World::Current().FindPool(pool).object().children())
            if (copy->name() == item && copy->active()) copies.push_back(copy.get());
        return copies;
    }
};
