/*
 * Connects battle panels to the controller and the ship through actions bound by name. EndAnim
 * starts the waves, lets the ship take touches and hides the ready panel, while ClickItem spends
 * one stored item and hands its effect to the ship.
 */
#include "battle/hud.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "engine/core/format.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "shell/audio_control.h"
#include "shell/profile.h"

using namespace engine;

ENGINE_COMPONENT(PanelReady);
ENGINE_COMPONENT(ButtonPauseControl);
ENGINE_COMPONENT(Warining);

void PanelReady::Bind(Binder& bind) {
    bind.Action("Tick", [] { audioControl::Instance->SoundEff(audioControl::kCountdown); });
    bind.Action("EndAnim", &PanelReady::EndAnim);
}

void PanelReady::EndAnim() {
    GameManager::Instance->DoStart();
    PlayerControl::_instance->EnableTouch();
    object().Hide();
}

void ButtonPauseControl::Bind(Binder& bind) { bind.Action("ClickItem", &ButtonPauseControl::ClickItem); }

void ButtonPauseControl::ClickItem(int i) {
    audioControl::Instance->SoundEff(audioControl::kClaim);
    PlayerControl& ship = *PlayerControl::_instance;
    // The first run lifts the acceptAttack condition, but a lost battle blocks items in either
    // case.
    const bool usable = (ship.acceptAttack || Profile::IsFirstRun()) && !GameManager::Instance->lost();
    const std::string stock = Format("Item{}", i);
    if (!usable || Prefs().GetInt(stock) < 1) return;

    // Taken before ShowBattleItems, so that the display can show the new stock. The test above
    // keeps it from falling below zero.
    Prefs().AddInt(stock, -1);
    SelectItem::Instance->ShowBattleItems();
    if (i == kShield) ship.CreateShiel();
    if (i == kBomb) ship.CreateBom();
    if (i == kSuper) ship.ItemSuper();
}

void Warining::Bind(Binder& bind) { bind.Action("OpenSound", &Warining::OpenSound); }

void Warining::OpenSound() { audioControl::Instance->SoundEff(audioControl::kWarning); }
