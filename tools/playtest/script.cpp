/*
 * Reads a script line by line and plays each line against the session. A line is cut into words
 * and held by a cursor; its first word picks a function from the table of steps, which takes the
 * words it needs from the same cursor. "until" and "expect" pick a second function from the table
 * of conditions, which reports what it found and what was wanted as two texts to compare. Words
 * left over are an error, and any exception leaves with the script's name and line number in
 * front.
 */
#include "playtest/script.h"

#include <algorithm>
#include <map>

#include "engine/core/format.h"
#include "engine/data/parse.h"
#include "playtest/autopilot.h"
#include "playtest/battle.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using engine::Format;
using AdMode = platform::SimulatedAds::Mode;

// The words of a step that have not been read yet.
class Line {
public:
    // The words are views, so the text has to outlive the line and stay unchanged.
    explicit Line(std::string_view text) {
        for (const std::string_view word : engine::Words(text)) {
            // A lone "#" starts a comment anywhere, but "#" stuck to a word does so only at the
            // start of the line. "text Rank #1 # first" keeps the words "text", "Rank" and "#1".
            if (word == "#" || (words_.empty() && word.starts_with('#'))) break;
            words_.push_back(word);
        }
    }

    bool empty() const { return next_ == words_.size(); }
    std::string_view Word() {
        if (empty()) throw Failure("a word is missing");
        return words_[next_++];
    }
    std::string Rest() {
        // Words come back joined by single spaces, however they were spaced in the script. With
        // none left the result is empty, which conditions take as wanting an empty text.
        std::string rest;
        while (!empty()) rest += Format("{}{}", rest.empty() ? "" : " ", Word());
        return rest;
    }
    int Int() { return engine::Parsed<int>(Word()); }
    float Number() { return engine::Parsed<float>(Word()); }
    engine::Vec2 Point() {
        const float x = Number();
        return {x, Number()};
    }
    template <class T>
    T Choice(const std::map<std::string_view, T>& choices) {
        // The word is used up whether or not it is known. An unknown one is answered with the
        // whole choice, in the map's order: "network maybe" gives "'maybe' is none of: off on".
        const std::string_view word = Word();
        if (const auto choice = choices.find(word); choice != choices.end()) return choice->second;
        std::string known;
        for (const auto& [name, value] : choices) known += Format(" {}", name);
        throw Failure(Format("'{}' is none of:{}", word, known));
    }
    bool Switch() { return Choice<bool>({{"on", true}, {"off", false}}); }

private:
    std::vector<std::string_view> words_;
    // The first unread word; never past the end, because Word throws first.
    std::size_t next_ = 0;
};

// What a condition finds in the game, and what it wants to find, both in words.
struct Finding {
    std::string actual;
    std::string wanted;

    bool holds() const { return actual == wanted; }
};

// The three answers exclude each other, so "hidden" fails for a node that does not exist and
// "gone" fails for one that is merely hidden.
std::string Presence(Session& game, std::string_view node) {
    if (game.Shown(node)) return "shown";
    return game.TryFind(node) ? "hidden" : "gone";
}

// The obstacle itself becomes the finding, so a failed wait says what was in the way.
std::string Tappability(Session& game, std::string_view node) {
    const engine::Object* target = game.TryFind(node);
    const std::string obstacle = target ? Session::Obstacle(*target) : "it is gone";
    return obstacle.empty() ? "tappable" : obstacle;
}

// A missing key reads as the game would read it: as 0 or as no text.
Finding Preference(Session& game, Line& line) {
    const auto& values = game.prefs().values();
    // The key must be taken before Rest, which uses up everything after it.
    const auto entry = values.find(line.Word());
    const std::string wanted = line.Rest();
    // The type of a missing value is unknown, so the wanted text decides: "0" and an empty text
    // both hold, while wanting "5" fails with "found '', not '5'".
    if (entry == values.end()) return {wanted == "0" ? "0" : "", wanted};
    // Whatever the stored type, the comparison is between texts: a stored whole number 5 is met by
    // "5" but not by "05".
    return {std::visit([](const auto& value) { return Format("{}", value); }, entry->second), wanted};
}

Finding TextShown(Session& game, Line& line) {
    const std::string_view node = line.Word();
    return {game.Shown(node) ? game.TextOf(node) : "no such text shown", line.Rest()};
}

Finding TimesHeard(Session& game, Line& line) {
    const int times = game.platform().audio.heard[std::string(line.Word())];
    // Without a count, once or more is enough; with one, the total has to match exactly.
    if (line.empty()) return {times > 0 ? "heard" : "not heard", "heard"};
    return {std::to_string(times), line.Rest()};
}

Finding AdsShown(Session& game, Line& line) {
    using platform::AdKind;
    const auto kind = line.Choice<AdKind>(
        {{"banner", AdKind::Banner}, {"interstitial", AdKind::Interstitial}, {"rewarded", AdKind::Rewarded}});
    return {std::to_string(game.platform().ads.shown[kind]), line.Rest()};
}

Finding LastLink(Session& game, Line& line) {
    const auto& opened = game.platform().links.opened;
    // "none" lets a script expect that no link has been opened.
    return {opened.empty() ? "none" : opened.back(), line.Rest()};
}

using Condition = Finding (*)(Session&, Line&);

const std::map<std::string_view, Condition> kConditions = {
    {"scene",
     [](Session& game, Line& line) {
         return Finding{game.world().sceneName().str(), line.Rest()};
     }},
    {"shown",
     [](Session& game, Line& line) {
         return Finding{Presence(game, line.Word()), "shown"};
     }},
    {"hidden",
     [](Session& game, Line& line) {
         return Finding{Presence(game, line.Word()), "hidden"};
     }},
    {"gone",
     [](Session& game, Line& line) {
         return Finding{Presence(game, line.Word()), "gone"};
     }},
    {"tappable",
     [](Session& game, Line& line) {
         return Finding{Tappability(game, line.Word()), "tappable"};
     }},
    {"quit",
     [](Session& game, Line&) {
         return Finding{game.app().hasQuit() ? "quit" : "running", "quit"};
     }},
    {"text", TextShown},
    {"pref", Preference},
    {"heard", TimesHeard},
    {"ads", AdsShown},
    {"link", LastLink},
};

void Await(Session& game, Line& line, double seconds) {
    const Condition condition = line.Choice(kConditions);
    // Each try uses up the condition's words, so each has to start again from this copy. For
    // "until scene Hub" it stands at "Hub". After the last try `line` is left where the condition
    // stopped reading, which is what lets PlayStep notice surplus words.
    const Line arguments = line;
    // Kept outside the lambda so that the message can quote the last try.
    Finding finding;
    const auto holds = [&] {
        line = arguments;
        finding = condition(game, line);
        return finding.holds();
    };
    game.Step(0);
    if (!game.Until(holds, seconds)) throw Failure(Format("found '{}', not '{}'", finding.actual, finding.wanted));
}

void SetPreference(Session& game, Line& line) {
    const std::string_view key = line.Word();
    game.Set(key, line.Rest());
}

void SetUtc(Session& game, Line& line) {
    const auto moment = platform::ParseStamp(line.Word());
    if (!moment) throw Failure("expected a stamp like 2026-03-10T12:00:00");
    game.platform().clock.Set(*moment);
}

void SetLocale(Session& game, Line& line) {
    game.platform().locale.tag = line.Word();
    // Without a second word the offset stays as it was.
    if (!line.empty()) game.platform().locale.offsetMinutes = line.Int();
}

void SetRemoteValue(Session& game, Line& line) {
    const std::string key(line.Word());
    game.platform().remoteConfig.values[key] = line.Int();
}

void SetAdMode(Session& game, Line& line) {
    game.platform().ads.mode = line.Choice<AdMode>({{"watched", AdMode::Watched},
                                                    {"skipped", AdMode::ClosedEarly},
                                                    {"off", AdMode::Unavailable},
                                                    {"cards", AdMode::Cards}});
}

// "saves fail [at quit] KIND [unsynced]": from now on, or from the next flush on, as the quit's own save.
void SetSaves(Session& game, Line& line) {
    using platform::SaveFault;
    MemoryProfile& prefs = game.simulatedPrefs();
    // "work" ends here, and reads no further words.
    if (!line.Choice<bool>({{"fail", true}, {"work", false}})) {
        prefs.fault = SaveFault::none;
        prefs.onlyUnsynced = false;
        return;
    }
    std::string_view word = line.Word();
    // "at quit" is two words in front of the kind, so the kind may be the first word after "fail"
    // or the third. "saves fail at quit full unsynced" lays diskFull, for unsynced saves only, on
    // the next flush; "saves fail full" sets it from now on for all.
    const bool atQuit = word == "at";
    if (atQuit) {
        if (line.Word() != "quit") throw Failure("expected 'at quit'");
        word = line.Word();
    }
    static const std::map<std::string_view, SaveFault> kKinds = {
        {"full", SaveFault::diskFull},      {"limit", SaveFault::sizeLimit},   {"files", SaveFault::tooManyFiles},
        {"refused", SaveFault::notAllowed}, {"immutable", SaveFault::refused}, {"busy", SaveFault::inUse},
        {"broken", SaveFault::diskError},   {"stalled", SaveFault::waiting}};
    // Looked up by hand because the word has already been taken from the line to test it for "at".
    const auto kind = kKinds.find(word);
    if (kind == kKinds.end()) throw Failure(Format("'{}' is no way for saves to fail", word));
    // With a single choice on offer, any other word here is an error and not a silent false.
    const bool unsynced = !line.empty() && line.Choice<bool>({{"unsynced", true}});
    const MemoryProfile::Fault fault{kind->second, unsynced};
    if (atQuit) {
        prefs.atFlush = fault;
    } else {
        prefs.fault = fault.fault;
        prefs.onlyUnsynced = fault.onlyUnsynced;
    }
}

// A relaunch "anew" finds the profile's file unreadable, as far as the game can tell, and it says it began anew.
void Relaunch(Session& game, Line& line) {
    // Both words are optional: "relaunch" passes 0, "relaunch 30" passes 30 and "relaunch anew 5"
    // marks the profile and passes 5.
    std::string_view word = line.empty() ? "0" : line.Word();
    const bool anew = word == "anew";
    if (anew) word = line.empty() ? "0" : line.Word();
    // Without a profile in the options the mark is written on every relaunch, so an earlier "anew"
    // does not last into a plain one. With a profile, the simulated one is touched only for
    // "anew".
    if (anew || game.options().profile.empty()) game.simulatedPrefs().startedAnew = anew;
    game.Relaunch(engine::Parsed<float>(word));
}

void Spawn(Session& game, Line& line) {
    const engine::Template source{line.Word()};
    game.Step(0);
    // A second word names the parent; without it the parent is null.
    game.world().Instantiate(source, line.empty() ? nullptr : &game.Find(line.Word()));
}

using Step = void (*)(Session&, Line&);

// A step must take all the words meant for it, and has to test for the end of the line itself
// before reading an optional one. The entries are plain function pointers, so a lambda here cannot
// capture.
const std::map<std::string_view, Step> kSteps = {
    {"set", SetPreference},
    {"utc", SetUtc},
    {"locale", SetLocale},
    {"remote", SetRemoteValue},
    {"ads", SetAdMode},
    {"network", [](Session& game, Line& line) { game.platform().network.reachable = line.Switch(); }},
    {"saves", SetSaves},

    {"tap", [](Session& game, Line& line) { game.Tap(line.Word()); }},
    {"press", [](Session& game, Line& line) { game.Press(line.Point()); }},
    {"move", [](Session& game, Line& line) { game.Move(line.Point()); }},
    {"release", [](Session& game, Line&) { game.Release(); }},
    {"wheel", [](Session& game, Line& line) { game.Wheel(line.Number()); }},
    {"back", [](Session& game, Line&) { game.Back(); }},
    {"wait", [](Session& game, Line& line) { game.Wait(line.Number()); }},
    {"background", [](Session& game, Line& line) { game.Background(line.Number()); }},
    {"relaunch", Relaunch},
    {"kill", [](Session& game, Line& line) { game.Kill(line.empty() ? 0 : line.Number()); }},
    {"quit", [](Session& game, Line&) { game.Quit(); }},
    {"close", [](Session& game, Line&) { game.Close(); }},

    {"until", [](Session& game, Line& line) { Await(game, line, Session::kPatienceSeconds); }},
    {"expect", [](Session& game, Line& line) { Await(game, line, 0); }},
    {"shot", [](Session& game, Line& line) { game.Shot(line.Word()); }},
    {"layout",
     [](Session& game, Line& line) {
         // The screen's name may have several words; with none, the scene's name stands in.
         const std::string screen = line.Rest();
         LookAtLayout(game, screen.empty() ? game.world().sceneName().str() : screen);
     }},

    {"load", [](Session& game, Line& line) { game.Load(line.Word()); }},
    {"battle", [](Session& game, Line& line) { EnterBattle(game, line.Int()); }},
    {"boxes", [](Session&, Line& line) { SettleBoxes(line.Int()); }},
    {"autopilot", [](Session& game, Line& line) { EngageAutopilot(game, line.Word() == "on"); }},
    {"show", [](Session& game, Line& line) { game.Find(line.Word()).Show(); }},
    {"hide", [](Session& game, Line& line) { game.Find(line.Word()).Hide(); }},
    {"spawn", Spawn},
};

// Blank lines and comments have no words and do nothing.
void PlayStep(Session& game, Line line) {
    if (line.empty()) return;
    line.Choice(kSteps)(game, line);
    // Surplus words are noticed only after the step has been played: "wait 1 2" waits first, then
    // fails with "'2' is too much".
    if (!line.empty()) throw Failure(Format("'{}' is too much", line.Rest()));
}

}  // namespace

void PlayScript(Session& session, std::istream& script, const std::string& name) {
    std::string text;
    // Counting takes in blank lines and comments, so the number is the one that an editor shows.
    for (int number = 1; std::getline(script, text); ++number) {
        try {
            PlayStep(session, Line(text));
        } catch (const std::exception& failure) {
            // Errors other than a Failure are turned into one here as well. A bare "tap" on the
            // fourth line of "a.txt" reads "a.txt:4: tap: a word is missing".
            throw Failure(Format("{}:{}: {}: {}", name, number, engine::Trim(text), failure.what()));
        }
    }
}

}  // namespace playtest
