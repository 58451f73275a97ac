/*
 * Carries play from the countdown into the battle and, in the first run, through the lessons on
 * the battle items. EndAnim starts the battle and defers CreateHitPoint, which stops time and
 * shows the marker; CreateTut then brings up the ready pause and the shield lesson. From there,
 * each item that ClickItem accepts moves the tutorial one step on.
 */
#include "battle/hud/panels.h"

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "battle/hud/tutorial.h"
#include "engine/core/format.h"
#include "engine/services.h"
#include "hangar/next_battle.h"
#include "shell/audio_control.h"
#include "shell/profile.h"

using namespace engine;

ENGINE_COMPONENT(PanelReady);
ENGINE_COMPONENT(ButtonPauseControl);
ENGINE_COMPONENT(Warining);

namespace {
constexpr double kLessonDelay = 1;  // seconds of play
}

void PanelReady::Bind(Binder& bind) {
    bind.Action("Tick", [] { audioControl::Instance->SoundEff(audioControl::kCountdown); });
    bind.Action("EndAnim", &PanelReady::EndAnim);
    bind.Action("CreateTut", &PanelReady::CreateTut);
    bind.Required("_hitPoint", _hitPoint);
}

void PanelReady::EndAnim() {
    GameManager::Instance->DoStart();
    PlayerControl::_instance->EnableTouch();
    // The delay is set in every battle; CreateHitPoint itself decides whether a lesson is due.
    Defer(kLessonDelay, &PanelReady::CreateHitPoint);
    object().Hide();
}

void PanelReady::CreateHitPoint() {
    if (!Profile::IsFirstRun() || GameManager::Instance->decided()) return;
    PlayerControl& ship = *PlayerControl::_instance;
    // With the scale at 0 no game time passes until CreateTut sets the scale of the ready pause.
    Time::scale = 0;
    ship.isMove = false;
    GameManager::Instance->OnReadyPause(false);  // up already if the finger was lifted
    _hitPoint->SetPosition(ship.object().position());
    _hitPoint->Show();
    SelectItem::Instance->_tut->ChangeButton(TutorialGamePlay::kHitPoint);
}

void PanelReady::CreateTut() {
    PlayClick();
    _hitPoint->Hide();
    GameManager::Instance->OnReadyPause(true);
    Time::scale = GameManager::kReadyPauseTimeScale;
    SelectItem::Instance->_tut->ChangeButton(TutorialGamePlay::kShield);
}

void ButtonPauseControl::Bind(Binder& bind) { bind.Action("ClickItem", &ButtonPauseControl::ClickItem); }

void ButtonPauseControl::ClickItem(int i) {
    audioControl::Instance->SoundEff(audioControl::kClaim);
    PlayerControl& ship = *PlayerControl::_instance;
    TutorialGamePlay& tutorial = *SelectItem::Instance->_tut;
    // In the first run, an item that is used early would be missing from its lesson.
    const auto lesson = static_cast<TutorialGamePlay::Step>(TutorialGamePlay::kShield + i - kShield);
    // Item 5, the bomb, gives lesson -1 + 5 - 4 = 0, which is TutorialGamePlay::kBomb, so in the
    // first run a button works only while its own lesson shows. In later runs the ship's
    // acceptAttack decides.
    const bool usable =
        (Profile::IsFirstRun() ? tutorial.Shows(lesson) : ship.acceptAttack) && !GameManager::Instance->lost();
    const std::string stock = Format("Item{}", i);
    if (!usable || Prefs().GetInt(stock) < 1) return;

    // Taken only after the check for at least one in stock, so the count cannot drop below zero
    // here.
    Prefs().AddInt(stock, -1);
    SelectItem::Instance->ShowBattleItems();
    if (i == kShield) ship.CreateShiel();
    if (i == kBomb) ship.CreateBom();
    if (i == kSuper) ship.ItemSuper();
    if (Profile::IsFirstRun()) tutorial.Advance();
}

void Warining::Bind(Binder& bind) { bind.Action("OpenSound", &Warining::OpenSound); }

void Warining::OpenSound() { audioControl::Instance->SoundEff(audioControl::kWarning); }
