#include "engine/app/app.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/data/content.h"
#include "engine/data/parse.h"
#include "engine/render/catalogue.h"
#include "engine/scene/world.h"
#include "engine/timing/time.h"
#include "engine/ui/input.h"
#include "platform/ads.h"
#include "platform/audio_device.h"
#include "platform/paths.h"

namespace engine {

namespace {

using Calls = std::vector<std::function<void()>>;

Calls& FrameEnds() {
    static Calls calls;
    return calls;
}

Calls& AdFrames() {
    static Calls calls;
    return calls;
}

std::function<bool()>& QuitQuestion() {
    static std::function<bool()> ask;
    return ask;
}

void RunAll(const Calls& calls) {
    for (const auto& call : calls) Guarded(call);
}

}  // namespace

void App::AtFrameEnd(std::function<void()> call) { FrameEnds().push_back(std::move(call)); }

void App::UnderAd(std::function<void()> call) { AdFrames().push_back(std::move(call)); }

void App::AskAgainAtQuit(std::function<bool()> ask) { QuitQuestion() = std::move(ask); }

App::App(const platform::Services& services, const std::filesystem::path& dataFolder, std::uint64_t seed)
    : services_(services) {
    platform::RequireResources(dataFolder);
    GameFont();  // without it the game can show no word, so it must be there before anything is shown
    ResetProcessState();
    SeedRandom(seed);
    content_ = std::make_unique<Content>(dataFolder);
    content_->pictureExists = PictureExists;
    world_ = std::make_unique<World>(*content_);
}

App::~App() = default;

// A file that could not be read, or a scene that is not there, would leave the player waiting later on, so the game
// refuses to start: that costs nothing, since every file is parsed by now. The profile's notice is there from the
// first screen on, since the profile may have been begun anew.
void App::LoadFirstScene() {
    if (!content_->unreadable().empty()) throw Unplayable(content_->unreadable().front());
    const auto scenes = Words(content_->Setting("scenes"));
    if (scenes.empty()) throw Unplayable("data/settings.xml: the settings name no scenes");
    if (const auto missing = MissingScenes(*content_); !missing.empty()) throw Unplayable(missing.front());
    LoadScene(scenes.front());
}

void App::LoadScene(Name scene) {
    const bool first = world_->scenesLoaded() == 0;
    world_->LoadSceneNow(scene);
    if (first) Instantiate({content_->Setting("profileNotice")}).PersistAcrossScenes();
}

std::vector<std::string> App::MissingScenes(const Content& content) {
    const auto inSettings = Words(content.Setting("scenes"));
    std::vector<Name> needed(inSettings.begin(), inSettings.end());
    needed.insert(needed.end(), SceneName::All().begin(), SceneName::All().end());
    const std::vector<Name> known = content.SceneNames();
    std::vector<std::string> missing;
    for (const Name scene : needed)
        if (std::ranges::count(known, scene) == 0)
            missing.push_back(Format("data/scenes: there is no scene '{}', which the game loads", scene.str()));
    return missing;
}

void App::Handle(const platform::InputEvent& event) {
    using Type = platform::InputEvent::Type;
    if (hasQuit_) return;
    switch (event.type) {
        case Type::FocusLost: return GoToBackground();
        case Type::FocusGained: return Return();
        case Type::Quit: return Quit(false);
        case Type::Close: return Quit(true);
        default:
            if (!inBackground_) Input::Queue(event);
    }
}

bool App::standsStill() const { return inBackground_ || hasQuit_ || Services().ads.covering(); }

void App::Frame() {
    if (inBackground_ || hasQuit_) return;
    if (Services().ads.covering()) return PlayAd();
    Guarded(Input::Step);
    world_->Step();
    RunAll(FrameEnds());
    Prefs().Commit();
    if (world_->TakeQuitRequest()) Quit(true);
}

// The ad's card blocks the whole screen, so a press can only reach its own buttons. What the ad reports is acted on at
// once and committed, as the end of a frame would: a reward is the player's while its card still shows.
void App::PlayAd() {
    Guarded(Input::Step);
    Guarded([] {
        if (Input::backPressed()) Services().ads.Close();
        Services().ads.Advance(kFrameSeconds);
    });
    RunAll(AdFrames());
    RunAll(FrameEnds());
    Prefs().Commit();
    world_->AnimateFrontLayer();
}

void App::GoToBackground() {
    if (std::exchange(inBackground_, true)) return;
    Input::Interrupt();
    world_->NotifyBackground();
    RunAll(FrameEnds());  // after every notice, so that what one of them paid is held whoever heard first
    Services().audio.SetPaused(true);
    Prefs().Flush();
}

void App::Return() {
    if (!std::exchange(inBackground_, false)) return;
    world_->NotifyReturn();
    Services().audio.SetPaused(hasQuit_);
}

// The return comes first, so that the time away counts. A quit whose save failed stays, where it can, for the player
// to hear it before they leave; the next quit runs the save again.
void App::Quit(bool mayAsk) {
    hasQuit_ = true;
    Return();
    Input::Interrupt();
    world_->NotifyQuit();
    RunAll(FrameEnds());  // as for the background
    Prefs().Flush();
    if (!mayAsk || Prefs().saveFault() == platform::SaveFault::none || !QuitQuestion()) return;
    bool asked = false;
    Guarded([&] { asked = QuitQuestion()(); });
    hasQuit_ = !asked;
    if (asked) Services().audio.SetPaused(false);  // which a quit from the background left paused
}

}  // namespace engine
