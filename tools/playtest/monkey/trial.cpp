/*
 * Runs a monkey against a live session for a set time, with the checks hung on the session's
 * after-frame hook and not on the monkey's moves. The hook tests the error log and the balances on
 * each frame, and on some frames also feeds the coverage tally or reads the texts on screen. A
 * Failure cuts the run short and is caught in one place, where it gains the seed, the time and the
 * scene.
 */
#include "playtest/monkey/trial.h"

#include <fnmatch.h>

#include <algorithm>

#include "engine/core/format.h"
#include "engine/render/text.h"
#include "playtest/monkey/coverage.h"
#include "playtest/monkey/monkey.h"
#include "playtest/session.h"
#include "shell/profile.h"

namespace playtest {
namespace {

using engine::Format;

constexpr double kSecondsBetweenWaysHome = 100;
constexpr double kSecondsAfterStint = 15;  // a stint mostly runs out in a flight, whose end screen is worth a visit
constexpr int kFramesPerLook = 5;
constexpr int kFramesPerReading = 25;
constexpr const char* kStocks[] = {"coin",  "Stamina", "CountSpin", "NormalBox", "EpicBox", "VideoOpenBox", "Item0",
                                   "Item1", "Item2",   "Item3",     "Item4",     "Item5",   "Item6"};

void CheckInvariants(Session& session) {
    const auto requireNoDebt = [](const char* what, int amount) {
        if (amount < 0) throw Failure(Format("{} is {}", what, amount));
    };
    if (!session.errors.empty()) throw Failure("the game logged an error");
    requireNoDebt("the wallet", Profile::_coin);
    requireNoDebt("the stamina", Profile::_stamina);
    for (const char* key : kStocks) requireNoDebt(key, session.prefs().GetInt(key));
}

bool ShowsSenselessFigure(const std::string& text) {
    // The padding lets a figure at either end of the text match: "-5" becomes " -5 " and is
    // caught, while "10-5" is not, since a digit stands before its minus.
    constexpr const char* kPatterns[] = {"*[ :/(+x]-[0-9]*", "*[ -]nan *", "*[ -]inf *"};
    const std::string padded = ' ' + text + ' ';
    return std::ranges::any_of(kPatterns,
                               [&](const char* pattern) { return fnmatch(pattern, padded.c_str(), 0) == 0; });
}

void CheckFigures(const engine::Object& parent) {
    for (const auto& child : parent.children()) {
        // Skipping a child skips its whole subtree, so texts under an inactive parent go unread.
        if (!child->active() || child->name() == "Fare") continue;  // a battle's price in stamina reads "-1"
        const auto* text = child->TryGet<engine::Text>();
        if (text != nullptr && ShowsSenselessFigure(text->text()))
            throw Failure(Format("{} reads '{}'", child->path(), text->text()));
        CheckFigures(*child);
    }
}

// Packs are free, so the monkey soon grows rich; debts are made at the bottom of the purse.
void Impoverish(Session& session, engine::RandomStream& chance) {
    // Int leaves out its upper bound, so each stock becomes 0 or 1.
    for (const char* key : kStocks) session.prefs().SetInt(key, chance.Int(0, 2));
    // Half the time the first factor is 0 and the wallet is empty; otherwise it holds 0 to 5999.
    Profile::_coin = chance.Int(0, 2) * chance.Int(0, 6000);
    Profile::_stamina = chance.Int(0, 2);
}

}  // namespace

void RunMonkeyTrial(Session& session, double minutes, std::ostream& report) {
    Coverage coverage(session.app().content());
    session.Step(0);
    coverage.Look(session.world());
    session.afterFrame = [&, frame = 0]() mutable {
        CheckInvariants(session);
        if (++frame % kFramesPerLook == 0) coverage.Look(session.world());
        if (frame % kFramesPerReading == 0) CheckFigures(session.world().root());
    };
    try {
        Monkey monkey(session);
        engine::RandomStream chance(session.options().seed);
        for (const double end = minutes * 60; session.secondsPlayed() < end;) {
            // For 3 minutes the first stint is 100 s. The last is cut to what remains, but the 15
            // s after it and the way home run past the end.
            const double stint = std::min(kSecondsBetweenWaysHome, end - session.secondsPlayed());
            monkey.Roam(stint);
            monkey.Roam(kSecondsAfterStint);
            monkey.GoHome();
            if (chance.Int(0, 2) == 0) Impoverish(session, chance);
            if (Profile::_stamina == 1) monkey.GoToBattle();  // before the hub's gifts have made up for it
        }
    } catch (const Failure& failure) {
        // With the hook off, no check can throw again while the shot is taken.
        session.afterFrame = nullptr;
        session.Shot("failure");
        throw Failure(Format("seed {}, at {:.2f} s in {}: {}", session.options().seed, session.secondsPlayed(),
                             session.world().sceneName().str(), failure.what()));
    }
    session.afterFrame = nullptr;
    coverage.Print(report);
}

}  // namespace playtest
