#pragma once

#include "arsenal/escorts/sidekicks.h"
#include "arsenal/escorts/wing_guns.h"
#include "arsenal/quiet_battle.h"
#include "engine/data/parse.h"

// A quiet battle with one wing gun or sidekick, beside a ship whose own shots do no harm.
class EscortBattle : public QuietBattle {
protected:
    static constexpr bool kWingGun = false, kSidekick = true;

    struct Item {
        bool sidekick;
        int id;

        int topLevel() const { return (sidekick ? SlotMinigunBase::kLevels : MinigunBase::kLevels) - 1; }
        std::string name() const { return engine::Format("{}{}", sidekick ? "sidekick" : "wingGun", id); }
    };

    void Equip(Item item, int level) {
        if (!audioControl::Instance) playtest::EnterBattle(*this, 0);
        prefs().SetInt("IdMinigunLeft", item.sidekick ? 0 : item.id);
        prefs().SetInt("IdSidekick", item.sidekick ? item.id : 0);
        prefs().SetInt(engine::Format("{}{}", item.sidekick ? "AttackSidekick" : "AttackMinigun", item.id), level);
        Enter(1);
        ship()._damge = 0;
    }

    std::vector<float> Table(const std::string& constant) {
        std::vector<float> table;
        const std::string text = app().content().Constant(constant);
        for (const auto word : engine::Words(text)) table.push_back(std::stof(std::string(word)));
        return table;
    }
    // What the hangar shows: the items from the third on share a table.
    float ShownDamage(Item item, int level) {
        return Table(Item{item.sidekick, std::min(item.id, 3)}.name() + "Damage").at(level);
    }
};
