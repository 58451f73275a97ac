#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "engine/data/content.h"
#include "playtest/script.h"
#include "playtest/session.h"

// Boots the real game and its data on simulated services, with a fresh profile and no scene loaded yet:
//     prefs().SetInt("coin", 500);
//     Load("Menu");
//     Tap("Fight");
// An error in the game's log fails the test, unless the test has taken it out of `errors`.
class GameTest : public testing::Test, public playtest::Session {
protected:
    void TearDown() override { EXPECT_EQ(errors, std::vector<std::string>()); }

    // Loads a scene made of these elements, which can use all the game's templates.
    void LoadObjects(const std::string& xml) {
        const std::string scene = "Test" + std::to_string(world().scenesLoaded());
        app().content().Add(scene, "<data><scene name='" + scene + "'>" + xml + "</scene></data>");
        Load(scene);
    }

    template <class Component>
    Component& Get(std::string_view node) {
        return Find(node).Get<Component>();
    }

    // Plays steps of the playtest script language.
    void Play(const std::string& steps) {
        std::istringstream script(steps);
        playtest::PlayScript(*this, script, "script");
    }
};
