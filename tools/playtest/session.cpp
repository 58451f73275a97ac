/*
 * Plays the game frame by frame on simulated services: a step moves the simulated clock on by one
 * frame and then has the app run it. Input reaches the app as events, and gestures such as Press
 * or Back end in a Step, so that the game acts on them before the caller goes on. Nodes are looked
 * up in the scene's tree by the end of their path, and Tap turns the one found into a point to
 * press. The platform outlives the app: a relaunch destroys the app first, then builds the next
 * one on the same platform.
 */
#include "playtest/session.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/format.h"
#include "engine/data/parse.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/timing/time.h"
#include "engine/ui/input.h"
#include "engine/ui/widget.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace playtest {

using engine::Format;
using engine::Object;
using engine::Vec2;
using Type = platform::InputEvent::Type;

namespace {

// The whole text has to be used up: "1.5" is no int, since reading stops at the point, and
// "3000000000" is none because it overflows a 32-bit one.
template <class Number>
bool ReadsAs(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end();
}

// Rounds up to whole frames, but forgives a hundredth of one, so that a rounding error adds no
// frame: a quotient of 60.001 gives 60, and 60.5 gives 61.
int FramesIn(double seconds) { return static_cast<int>(std::ceil(seconds / engine::kFrameSeconds - 0.01)); }

// Compares names from the last one upwards: for "Panel/Button" the object must be a Button and its
// parent a Panel. Without a slash left, rfind gives npos, and npos + 1 wraps to 0, so the whole
// rest is compared.
bool PathEndsIn(const Object* object, std::string_view path) {
    for (; object != nullptr; object = object->parent()) {
        const auto slash = path.rfind('/');
        if (object->name().str() != path.substr(slash + 1)) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
    }
    return false;
}

// Parents come before their children, and the parent passed in is not itself tested. Hidden
// objects are collected too, as callers tell them apart.
void CollectMatches(const Object& parent, std::string_view path, std::vector<Object*>& matches) {
    for (const auto& child : parent.children()) {
        if (child->alive() && PathEndsIn(child.get(), path)) matches.push_back(child.get());
        CollectMatches(*child, path, matches);
    }
}

// Depth first, passing over children that are switched off. The object asked about is read even if
// it is hidden itself.
const engine::Text* FirstText(const Object& object) {
    if (const auto* text = object.TryGet<engine::Text>()) return text;
    for (const auto& child : object.children()) {
        if (const auto* text = child->activeSelf() ? FirstText(*child) : nullptr) return text;
    }
    return nullptr;
}

// An object counts as within itself.
bool IsWithin(const Object* inner, const Object& outer) {
    while (inner != nullptr && inner != &outer) inner = inner->parent();
    return inner != nullptr;
}

Vec2 CentreOf(const Object& object) {
    const engine::Rect bounds = object.worldBounds();
    return (bounds.min + bounds.max) / 2.f;
}

}  // namespace

Session::Session(Options options) : options_(std::move(options)) {
    if (options_.data.empty()) options_.data = platform::DataFolder();
    platform_.preferences = options_.profile.empty() ? std::unique_ptr<platform::Preferences>(new MemoryProfile)
                                                     : std::make_unique<platform::ProfileFile>(options_.profile);
    // Stored before Launch, so that the app finds them as it starts. The first '=' splits, so a
    // value may hold others.
    for (const std::string_view setting : options_.settings) {
        const auto equals = setting.find('=');
        if (equals == std::string_view::npos) throw Failure(Format("expected KEY=VALUE, not '{}'", setting));
        Set(setting.substr(0, equals), setting.substr(equals + 1));
    }
    outerSink_ = platform::SetLogSink([this](platform::Severity severity, std::string_view message) {
        if (severity == platform::Severity::Error) errors.emplace_back(message);
        outerSink_(severity, message);
    });
    // A constructor that throws gets no destructor call, so the sink, which points at this
    // session, has to be taken out here.
    try {
        Launch();
    } catch (...) {
        platform::SetLogSink(outerSink_);
        throw;
    }
}

Session::~Session() {
    // The app goes first, while the sink still stands, so that errors logged during its teardown
    // are recorded and passed on.
    app_.reset();
    platform::SetLogSink(outerSink_);
}

void Session::Launch() { app_ = std::make_unique<engine::App>(platform_.services(), options_.data, options_.seed); }

// Moves the prepared fault into force and clears it, so that it is applied once. With none
// prepared, a flush changes nothing here.
void MemoryProfile::Flush() {
    if (!atFlush) return;
    fault = atFlush->fault;
    onlyUnsynced = atFlush->onlyUnsynced;
    atFlush.reset();
}

// Goes by the profile now in use, not by the options: after StartAfresh this works even if the
// session began on a file.
MemoryProfile& Session::simulatedPrefs() {
    auto* simulated = dynamic_cast<MemoryProfile*>(platform_.preferences.get());
    if (simulated == nullptr) throw Failure("the profile is a file, whose saves only its disk can make fail");
    return *simulated;
}

// The order matters: "3" would also read as a float, so int is tried first. A whole number too
// large for an int ends up as a float, and "1.5x" as text.
void Session::Set(std::string_view key, std::string_view value) {
    if (int whole = 0; ReadsAs(value, whole)) return prefs().SetInt(key, whole);
    if (float real = 0; ReadsAs(value, real)) return prefs().SetFloat(key, real);
    prefs().SetString(key, value);
}

void Session::Load(engine::Name scene) {
    app_->LoadScene(scene);
    if (!InScene(scene)) throw Failure("cannot load the scene " + scene.str());
    Step();
}

// Step(0) plays no frame but still loads the first scene if none has been loaded, which the
// lookups rely on.
void Session::Step(int frames) {
    if (world().scenesLoaded() == 0) app_->LoadFirstScene();
    for (; frames > 0; --frames) {
        if (beforeFrame) beforeFrame();
        platform_.clock.Advance(engine::kFrameSeconds);
        app_->Frame();
        ++framesPlayed_;
        if (afterFrame) afterFrame();
    }
}

double Session::secondsPlayed() const { return framesPlayed_ * static_cast<double>(engine::kFrameSeconds); }

void Session::Wait(double seconds) { Step(FramesIn(seconds)); }

// The condition is tested before the first frame and again after the last, so with 0 seconds it is
// tested once and nothing is played. It is asked before hasQuit, so it may still come true in the
// frame that quits.
bool Session::Until(const std::function<bool()>& condition, double seconds) {
    for (int frames = FramesIn(seconds); !condition(); --frames) {
        if (frames <= 0 || app_->hasQuit()) return false;
        Step();
    }
    return true;
}

void Session::Send(const platform::InputEvent& event) { app_->Handle(event); }

void Session::Point(Type type, Vec2 point) {
    // Kept for Release, which is given no point and lifts the finger where it last was.
    pointer_ = point;
    Send({type, point.x, point.y});
    Step();
}

void Session::Press(Vec2 point) { Point(Type::PointerDown, point); }

void Session::Move(Vec2 point) { Point(Type::PointerMove, point); }

void Session::Release() { Point(Type::PointerUp, pointer_); }

void Session::Wheel(float notches) {
    Send({.type = Type::Wheel, .wheel = notches});
    Step();
}

void Session::Back() {
    Send({Type::Back});
    Step();
}

std::string Session::Obstacle(const Object& target) {
    if (!target.active()) return "it is hidden";
    const Vec2 centre = CentreOf(target);
    if (!engine::Rect{Vec2(0), engine::kCanvasSize}.Contains(engine::WorldToCanvas(centre))) return "it is off screen";
    const engine::Widget* taker = engine::Widget::At(centre);
    if (taker == nullptr) return "nothing there takes a press";
    // A node that is no widget itself stands for the button around it, or the one inside it.
    const Object& taken = taker->object();
    const bool related = IsWithin(&taken, target) || IsWithin(&target, taken);
    // A target with a widget of its own has to take the press itself. A bare label inside a button
    // passes, because the button that takes the press is around it.
    if (&taken == &target || (related && !target.TryGet<engine::Widget>())) return "";
    return "it is covered by " + taken.path();
}

void Session::Tap(std::string_view node) {
    const Object& target = Find(node);
    if (const std::string why = Obstacle(target); !why.empty()) throw Failure(Format("cannot tap {}: {}", node, why));
    // Bounds are in world units and events in canvas pixels, hence the conversion. Release works
    // from the stored pointer, so the target is not touched after the press's frame, in which the
    // game may have destroyed it.
    Press(engine::WorldToCanvas(CentreOf(target)));
    Release();
}

void Session::WatchAd() {
    const double clip = platform::Ads::kClipSeconds;
    // The extra second leaves the button time to appear after the clip.
    if (!Until([this] { return Tappable("AdCollect"); }, clip + 1)) throw Failure("no clip plays to its end");
    Tap("AdCollect");
    Step();  // in which the reward is paid
}

void Session::Background(double secondsAway) {
    Step(0);
    Send({Type::FocusLost});
    // Moves the clock without playing frames, so the time away does not count in secondsPlayed.
    platform_.clock.Advance(secondsAway);
    Send({Type::FocusGained});
    Step();
}

void Session::Quit() { Send({Type::Quit}); }

void Session::Close() { Send({Type::Close}); }

void Session::Relaunch(double secondsAway) {
    Quit();
    app_.reset();
    Restart(secondsAway);
}

// The old app is gone before its preferences are replaced. The settings from the options are not
// stored again in the new profile.
void Session::StartAfresh() {
    Quit();
    app_.reset();
    platform_.preferences = std::make_unique<MemoryProfile>();
    Restart(0);
}

void Session::Kill(double secondsAway) {
    // A copy, taken before the teardown can write. If the teardown changes a value from 5 to 7 and
    // adds a key, the key is deleted and the 5 put back.
    const platform::Preferences::Values committed = prefs().values();
    app_.reset();
    // What the scene's teardown wrote never reached the disk.
    std::vector<std::string> written;
    // Keys are gathered first and deleted afterwards, since deleting while iterating could
    // invalidate the loop's place in the map.
    for (const auto& [key, value] : prefs().values())
        if (!committed.contains(key)) written.push_back(key);
    for (const std::string& key : written) prefs().DeleteKey(key);
    for (const auto& [key, value] : committed) prefs().Set(key, value);
    Restart(secondsAway);
}

// The app must already be destroyed. Ads and a paused sound belong to the platform and would
// otherwise carry over into the new launch.
void Session::Restart(double secondsAway) {
    platform_.ads.Reset();
    platform_.audio.SetPaused(false);
    platform_.clock.Advance(secondsAway);
    Launch();
}

Object* Session::TryFind(std::string_view node) {
    Step(0);
    std::vector<Object*> matches;
    CollectMatches(world().root(), node, matches);
    if (matches.empty()) return nullptr;
    // Puts the active matches first, keeping tree order, and returns the range of hidden ones. Of
    // three matches with two hidden, one is active and comes to the front; if all are hidden, the
    // first in the tree is returned.
    const auto hidden = std::ranges::stable_partition(matches, &Object::active);
    if (matches.size() - hidden.size() > 1) {
        throw Failure(Format("{} could be {} or {}", node, matches[0]->path(), matches[1]->path()));
    }
    return matches.front();
}

Object& Session::Find(std::string_view node) {
    Object* found = TryFind(node);
    if (found == nullptr) throw Failure(Format("there is no {} in the scene {}", node, world().sceneName().str()));
    return *found;
}

// Unlike TryFind, this accepts several active matches.
bool Session::Shown(std::string_view node) {
    Step(0);
    std::vector<Object*> matches;
    CollectMatches(world().root(), node, matches);
    return std::ranges::any_of(matches, &Object::active);
}

bool Session::Tappable(std::string_view node) {
    const Object* target = TryFind(node);
    return target != nullptr && Obstacle(*target).empty();
}

std::string Session::TextOf(std::string_view node) {
    const engine::Text* text = FirstText(Find(node));
    if (text == nullptr) throw Failure(Format("{} has no text", node));
    const std::string plain = text->plainText();
    std::string words;
    for (const std::string_view word : engine::Words(plain)) words += Format("{}{}", words.empty() ? "" : " ", word);
    return words;
}

void Session::Shot(std::string_view name) {
    // Comes before the test of the folder, so that the first scene is loaded whether or not
    // pictures are taken.
    Step(0);
    if (options_.out.empty()) return;
    std::filesystem::create_directories(options_.out);
    engine::SaveScreenshot(world(), Format("{}/{}.png", options_.out, name));
}

}  // namespace playtest
