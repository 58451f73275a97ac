#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/name.h"
#include "engine/services.h"
#include "platform/input_event.h"

namespace engine {

class Content;
class World;

// One run of the game, from launch to quit, on a given set of services. The window and the playtests both drive it.
class App {
public:
    // Starts the process afresh, with no scene loaded yet. Throws if the data or the assets are missing.
    App(const platform::Services& services, const std::filesystem::path& dataFolder, std::uint64_t seed);
    ~App();

    Content& content() const { return *content_; }
    World& world() const { return *world_; }

    // Throws Unplayable if a file of the data could not be read, or a scene is missing that the settings or the code
    // name (see SceneName).
    void LoadFirstScene();
    // Loads a scene now, as though the game had come to it; with the first comes the profile's notice.
    void LoadScene(Name scene);
    // One "data/scenes: there is no scene ..." for each.
    static std::vector<std::string> MissingScenes(const Content& content);
    // Focus and quit act at once; the rest is input for the coming frames.
    void Handle(const platform::InputEvent& event);
    // Does nothing in the background and after the quit. Under an ad, only the ad moves on.
    void Frame();

    // Each runs at the end of every frame, before the frame's writes are committed, in the order of their adding: the
    // place to write down what must outlive a kill. They stay for the life of the process.
    // They run too after the notices of the background and of the quit, before the flush.
    static void AtFrameEnd(std::function<void()> call);
    // Each runs on every frame that a covering ad stands in for, before the calls of the frame's end and the commit:
    // the place to act on what the ad has reported, since no scene runs until it is closed.
    static void UnderAd(std::function<void()> call);
    // Runs after the save of a quit that the player asked for, by a button or the window's close, if it failed: the
    // place to ask them again, where the words they answered no longer hold. It answers whether it asked, and if so
    // the game stays on, for the answer. The last one given counts.
    static void AskAgainAtQuit(std::function<bool()> ask);

    bool inBackground() const { return inBackground_; }
    bool standsStill() const;
    bool hasQuit() const { return hasQuit_; }

private:
    void PlayAd();
    void GoToBackground();
    void Return();
    void Quit(bool mayAsk);

    ServiceScope services_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<World> world_;
    bool inBackground_ = false;
    bool hasQuit_ = false;
};

}  // namespace engine
