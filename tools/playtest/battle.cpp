/*
 * Starts a map, flies it to its end screen and gathers a report. A battle must be loaded before
 * the flight, which uses the live battle and ship without testing that they exist. While it lasts,
 * one callback given to session.Until does the measuring frame by frame; score, stars, health and
 * kills are read from the battle and the ship only after the end screen has settled.
 */
#include "playtest/battle.h"

#include <bit>

#include "arsenal/player_control.h"
#include "battle/game_manager.h"
#include "enemies/enemy_base.h"
#include "engine/core/format.h"
#include "engine/physics/collider.h"
#include "playtest/autopilot.h"
#include "playtest/session.h"
#include "shell/audio_control.h"
#include "shell/profile.h"

namespace playtest {
namespace {

using engine::Format;

constexpr int kFramesPerPicture = 250;
constexpr int kFramesPerCensus = 5;
constexpr double kEndScreenSeconds = 3;  // until its stars and coins stand still
constexpr engine::Vec2 kRestingFinger{360, 1000};

// Counts the object itself and enters only active children, so an inactive child hides its whole
// subtree: a root with one active and one inactive child gives 2 if the active one has no
// children.
int ActiveObjects(const engine::Object& object) {
    int count = 1;
    for (const auto& child : object.children())
        if (child->active()) count += ActiveObjects(*child);
    return count;
}

// Play is on, and yet there is neither an enemy nor a boss's warning to be seen.
bool InALull(const GameManager& battle) {
    if (battle.decided() || !PlayerControl::_instance->acceptAttack || battle._panelWaringBoss->active()) return false;
    return std::ranges::none_of(battle.ListEnemy, [](const engine::Ref<EnemyBase>& enemy) {
        constexpr engine::Vec2 kHalfScreen = engine::kCanvasSize / (2 * engine::kPixelsPerUnit);
        const engine::Rect body = enemy->object().Get<engine::Collider>().worldBounds();
        // Growing the body by half a screen and looking for the origin tells whether it meets a
        // screen centred there. With a half-width of 4, a body from 3 to 5 grows to -1 to 9 and
        // holds 0, so it is in sight.
        return engine::Rect{body.min - kHalfScreen, body.max + kHalfScreen}.Contains(engine::Vec2(0));
    });
}

// FNV-1a, a word at a time.
void HashFrame(std::uint64_t& hash) {
    const GameManager& battle = *GameManager::Instance;
    const PlayerControl& ship = *PlayerControl::_instance;
    const engine::Vec3 place = ship.object().position();
    // Takes the exact bits, so even a rounding difference counts, as does the order of the values.
    for (const float value : {place.x, place.y, ship._hp, float(battle._score), float(battle._countE)})
        hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3;
}

}  // namespace

std::string BattleReport::Json() const {
    // As text the hash stays whole in JSON readers that keep numbers as doubles, which are exact
    // only up to 2^53. CampaignBattle::Json relies on the closing brace being the last character.
    return Format(R"({{"map":{},"result":"{}","seconds":{:.1f},"score":{},"stars":{},"health":{:.2f},"kills":{},)"
                  R"("enemies":{},"peak_objects":{},"longest_lull":{:.1f},"hash":"{:016x}"}})",
                  map, result, seconds, score, stars, health, kills, enemies, peakObjects, longestLull, hash);
}

void EnterBattle(Session& session, int map) {
    if (!audioControl::Instance) {
        if (Profile::IsFirstRun()) Profile::EndFirstRun();
        session.Load("Menu");  // which brings the sound, the music, the ads and the profile
    }
    // Counted after the menu has loaded, so that only errors from the map itself fail it.
    const std::size_t errorsBefore = session.errors.size();
    GameManager::_idMap = map;
    session.Load(GameManager::SceneOfMap(map));
    session.Step();
    if (session.errors.size() > errorsBefore) throw Failure(Format("cannot play map {}", map));
}

void SettleBoxes(int count) {
    if (!GameManager::Instance) throw Failure("no battle is on");
    GameManager::Instance->_idBox.clear();
    GameManager::Instance->_countBoxSilver = count;
}

BattleReport FlyBattle(Session& session, bool idle) {
    const GameManager& battle = *GameManager::Instance;
    BattleReport report;
    report.map = GameManager::_idMap;
    EngageAutopilot(session, !idle);
    if (idle) session.Press(kRestingFinger);

    int frame = 0;
    double lull = 0;
    const bool ended = session.Until([&] {
        // Stands still once the battle is decided, though the callback runs on until the end
        // screen is up.
        if (!battle.decided()) report.seconds = frame * engine::kFrameSeconds;
        lull = InALull(battle) ? lull + engine::kFrameSeconds : 0;
        report.longestLull = std::max(report.longestLull, lull);
        HashFrame(report.hash);
        if (frame % kFramesPerCensus == 0)
            report.peakObjects = std::max(report.peakObjects, ActiveObjects(session.world().root()));
        if (++frame % kFramesPerPicture == 0)
            session.Shot(Format("map{}_{:03.0f}s", report.map, frame * engine::kFrameSeconds));
        return battle._scoreEndGame->active();
    });
    EngageAutopilot(session, false);
    session.Release();
    if (session.Shown("AdInterstitial")) session.CloseAd();  // which the end screen brings after the first map
    session.Wait(kEndScreenSeconds);
    session.Shot(Format("map{}_end", report.map));

    // Without an end screen the win flag is not asked: running out of time is neither a win nor a
    // loss.
    report.result = !ended ? "stuck" : battle._checkWin ? "win" : "loss";
    report.score = battle._score;
    report.stars = static_cast<int>(std::ranges::count(battle._checkStar, true));
    // Health can be below zero after the last hit, and the share must not be.
    report.health = std::max(PlayerControl::_instance->_hp, 0.f) / PlayerControl::_hpMax;
    report.kills = battle._countEnemyDie;
    report.enemies = battle._countEnemyAllMap;
    return report;
}

}  // namespace playtest
