#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/graphic.h"
#include "engine/scene/scene_name.h"

namespace engine {

class Content;
class Physics;
class Pool;
class Scheduler;

// The name of a template, as a field of a component; binding checks that it exists.
struct Template {
    Name id;

    explicit operator bool() const { return !id.empty(); }
};

// The loaded scene and what persists beside it. There is one world at a time.
class World {
public:
    explicit World(Content& content);
    ~World();
    static World& Current();

    // One frame, from the first-frame notices to destruction and a requested scene load.
    void Step();
    // While frames stand still: moves on the animators and widgets of the front sorting layer alone.
    void AnimateFrontLayer();

    // Requests take effect at the end of the frame. A scene that cannot be loaded then makes the game Unplayable,
    // since the player would wait for it for good.
    void RequestScene(Name scene);
    void RequestScene(int buildIndex);
    void LoadSceneNow(Name scene);  // between frames only
    Name sceneName() const { return sceneName_; }
    int scenesLoaded() const { return scenesLoaded_; }

    // A new copy of a template, under `parent` or the scene's root; `prepare` runs before any of its notices.
    Object& Instantiate(Template source, Object* parent = nullptr, const std::function<void(Object&)>& prepare = {});
    Object& root() const { return *root_; }
    bool HasPool(Name name) const;
    Pool& FindPool(Name name) const;

    void NotifyBackground();
    void NotifyReturn();
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool TakeQuitRequest() { return std::exchange(quitRequested_, false); }

    // For drawing: the running graphics, back to front.
    const std::vector<DrawItem>& DrawOrder();
    // Before a Step whose result will be drawn: keeps the poses to interpolate from.
    void RememberPoses();
    // Every picture named by the scene and by the templates that it can make.
    std::unordered_set<Name> NamedPictures() const;

    Content& content() const { return content_; }
    Physics& physics() const { return *physics_; }
    Scheduler& scheduler() const { return *scheduler_; }

private:
    friend class Component;
    friend class Object;
    friend class Pool;

    void Enlist(Component& component);
    void Delist(Component& component);
    void RunFirstFrames();
    void RunPhase(Component::Phase phase, Component::Method notice);
    void NotifyAll(Component::Method notice);
    void UnloadScene();
    void RemoveDoomed();
    void CollectGraphics(const Object& object, int sortingLayer, float opacity, const Object* clip);

    Content& content_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Object> root_;
    std::vector<Component*> listed_[Component::kPhases];  // with gaps where one has left
    std::vector<Ref<Component>> awaitingFirstFrame_;
    std::vector<Ref<Object>> doomed_;
    std::unordered_map<Name, Ref<Pool>> pools_;
    std::vector<DrawItem> drawOrder_;
    Name sceneName_;
    Name requestedScene_;
    int scenesLoaded_ = 0;
    bool quitRequested_ = false;
};

inline void LoadScene(const SceneName& scene) { World::Current().RequestScene(scene); }
inline void LoadScene(int buildIndex) { World::Current().RequestScene(buildIndex); }
inline void Quit() { World::Current().RequestQuit(); }
inline Object& Instantiate(Template source, Object* parent = nullptr) {
    return World::Current().Instantiate(source, parent);
}
// Stands at `position` before its first notice.
Object& Instantiate(Template source, Vec3 position);

}  // namespace engine
