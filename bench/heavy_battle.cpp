#include "heavy_battle.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "playtest/session.h"
#include "shell/profile.h"

void EquipHeavily(playtest::Session& session) {
    Profile::EndFirstRun();
    session.prefs().SetInt("IdPlayer", 5);
    session.prefs().SetInt("IdMinigunLeft", 5);
    session.prefs().SetInt("IdMinigunRight", 5);
    session.prefs().SetInt("IdSidekick", 3);
}

void KeepShipSuper() {
    PlayerControl& ship = *PlayerControl::_instance;
    if (!ship.acceptAttack || GameManager::Instance->decided()) return;
    ship._hp = PlayerControl::_hpMax;
    ship.UpPower();
    if (!ship.isSuper) ship.ItemSuper();
}

bool BattleIsOver() { return GameManager::Instance->_scoreEndGame->active(); }
