/*
 * Runs the scene tree frame by frame and changes scenes. Enlist puts a component into a list for
 * each phase it takes part in, and Step walks those lists in a fixed order, then removes doomed
 * objects and last of all loads a requested scene. A component's place_ is its index in the list,
 * so lists and places must change together. DrawOrder and RememberPoses walk the tree itself
 * instead and share one buffer.
 */
#include "engine/scene/world.h"

#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/data/parse.h"
#include "engine/physics/physics.h"
#include "engine/scene/pool.h"
#include "engine/timing/scheduler.h"
#include "engine/timing/time.h"
#include "platform/log.h"

namespace engine {
namespace {

World* current = nullptr;

// In document order; `visit` answers whether to go on below the object.
template <class Visit>
void ForEachObject(Object& object, const Visit& visit) {
    if (!visit(object)) return;
    for (const auto& child : object.children()) ForEachObject(*child, visit);
}

}  // namespace

World::World(Content& content)
    : content_(content),
      physics_(std::make_unique<Physics>()),
      scheduler_(std::make_unique<Scheduler>()),
      root_(std::make_unique<Object>(Name())) {
    // Thrown before `current` is set, so a failed second world leaves the first in charge.
    if (current != nullptr) throw std::logic_error("there is one world at a time");
    current = this;
    Time::Reset();
    // An object starts out inactive, and nothing below an inactive root could become active.
    root_->RefreshActive();
}

World::~World() {
    // Components are disabled while the tree is still whole. `current` is cleared last, since what
    // runs during the teardown may ask for the world.
    root_->Hide();
    root_.reset();
    current = nullptr;
}

World& World::Current() {
    if (current == nullptr) throw std::logic_error("there is no world");
    return *current;
}

void World::Step() {
    Time::Advance();
    RunFirstFrames();
    // When no time passes, physics steps and contacts are left out, but the frame, tasks and
    // animation still run.
    if (Time::delta() > 0) {
        RunPhase(Component::kPhysicsStep, &Component::OnPhysicsStep);
        physics_->ReportContacts();
        // Physics steps and contacts may have enabled new components, which get their first frame
        // before the frame phase.
        RunFirstFrames();
    }
    RunPhase(Component::kFrame, &Component::OnFrame);
    scheduler_->Run();
    RunPhase(Component::kAnimate, &Component::OnAnimate);
    RemoveDoomed();
    if (requestedScene_.empty()) return;
    Guarded([this] {
        try {
            // The request is cleared before loading, so that one made during the load is kept for
            // the next step.
            LoadSceneNow(std::exchange(requestedScene_, {}));
        } catch (const DataError& error) {
            throw Unplayable(error.what());
        }
    });
}

void World::AnimateFrontLayer() {
    RunFirstFrames();
    // Layers are numbered from 0 in the order of the setting, so of three names the front one is
    // 2.
    const int front = static_cast<int>(Words(content_.Setting("sortingLayers")).size()) - 1;
    const auto& list = listed_[Component::kAnimate];
    for (std::size_t index = 0, count = list.size(); index < count; ++index) {
        Component* component = list[index];
        if (component && component->object().sortingLayer() == front) Guarded([&] { component->OnAnimate(); });
    }
}

void World::Enlist(Component& component) {
    // Forgets the pose from before it was disabled, so that it appears in place instead of gliding
    // there.
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) graphic->previousFrame_ = -1;
    if (!component.started_) awaitingFirstFrame_.emplace_back(component);
    for (int phase = 0; phase < Component::kPhases; ++phase) {
        // Looks need not wait for the first frame: what has just appeared is drawn in this one.
        const bool due = component.started_ || phase == Component::kAnimate;
        // A place of 0 or more means that it is listed already. This matters because a component
        // can come here twice: before its first frame and again from RunFirstFrames.
        if (!due || component.idle_[phase] || component.place_[phase] >= 0) continue;
        component.place_[phase] = static_cast<int>(listed_[phase].size());
        listed_[phase].push_back(&component);
    }
}

void World::Delist(Component& component) {
    for (int phase = 0; phase < Component::kPhases; ++phase) {
        const int place = std::exchange(component.place_[phase], -1);
        // Emptied and not erased, as a pass may be running over this list and the other places
        // must hold. RunPhase closes the gaps.
        if (place >= 0) listed_[phase][place] = nullptr;
    }
}

void World::RunFirstFrames() {
    // By index: a first frame may create more.
    for (std::size_t index = 0; index < awaitingFirstFrame_.size(); ++index) {
        Component* component = awaitingFirstFrame_[index].get();
        // Skips what is gone, disabled again or entered twice. One that was disabled is queued
        // anew by its next Enlist.
        if (component == nullptr || !component->running_ || component->started_) continue;
        // Set before Enlist, which otherwise would leave out the phases that wait for the first
        // frame.
        component->started_ = true;
        Enlist(*component);
        Guarded([component] { component->OnFirstFrame(); });
    }
    awaitingFirstFrame_.clear();
}

void World::RunPhase(Component::Phase phase, Component::Method notice) {
    auto& list = listed_[phase];
    // What is enabled during the pass waits for the next one.
    for (std::size_t index = 0, count = list.size(); index < count; ++index)
        if (Component* component = list[index]) Guarded([&] { (component->*notice)(); });

    // Closes the gaps and renumbers: from A, null, an idle B and C remain A at 0 and C at 1, while
    // B gets -1. Entries added during the pass are kept too.
    int kept = 0;
    for (Component* component : list) {
        if (component == nullptr) continue;
        component->place_[phase] = component->idle_[phase] ? -1 : kept;
        if (!component->idle_[phase]) list[kept++] = component;
    }
    list.resize(kept);
}

void World::NotifyAll(Component::Method notice) {
    // Gathered first because a notice may change the tree. Each component is checked again just
    // before its turn.
    std::vector<Ref<Component>> components;
    ForEachObject(*root_, [&](Object& object) {
        for (const auto& component : object.components()) components.emplace_back(component.get());
        return true;
    });
    for (const auto& component : components)
        if (component && component->running()) Guarded([&] { (component.get()->*notice)(); });
}

void World::NotifyBackground() { NotifyAll(&Component::OnBackground); }
void World::NotifyReturn() { NotifyAll(&Component::OnReturn); }
void World::NotifyQuit() { NotifyAll(&Component::OnQuit); }

void World::RemoveDoomed() {
    // The pointer that Detach returns is dropped at once, which destroys the branch. A doomed
    // object inside a branch already destroyed has an empty Ref by then.
    for (const auto& object : doomed_)
        if (object) object->Detach();
    doomed_.clear();
}

// Takes effect at the end of Step; of several requests in one frame the last one counts.
void World::RequestScene(Name scene) { requestedScene_ = scene; }
void World::RequestScene(int buildIndex) { requestedScene_ = content_.SceneAt(buildIndex); }

void World::UnloadScene() {
    // Persistent objects deeper in the tree are moved to the root, or they would go with their
    // branch. They are collected first, as moving them changes the lists being walked.
    std::vector<Object*> survivors;
    ForEachObject(*root_, [&](Object& object) {
        if (object.persistent_ && object.parent() != root_.get()) survivors.push_back(&object);
        return !object.persistent_;
    });
    for (Object* survivor : survivors) survivor->SetParent(nullptr);

    // Searched afresh each time, since the disabled notices may add or move objects.
    const auto& tops = root_->children();
    const auto mustGo = [](const auto& top) { return !top->persistent_ && !top->doomed_; };
    // Destroy dooms the object it is given, so each search finds another one and the loop comes to
    // an end.
    for (auto top = tops.end(); (top = std::ranges::find_if(tops, mustGo)) != tops.end();) (*top)->Destroy();
    RemoveDoomed();
}

void World::LoadSceneNow(Name scene) {
    // Looked up before anything is unloaded: if this throws, the old scene still stands.
    const Node& source = content_.Scene(scene);
    UnloadScene();
    // A living pool points into the content's nodes to build further copies, so nothing is
    // forgotten while there is one.
    const bool poolPersists = std::ranges::any_of(pools_, [](const auto& entry) { return bool(entry.second); });
    if (!poolPersists) content_.ForgetAllBut(scene);
    sceneName_ = scene;
    ++scenesLoaded_;
    platform::LogInfo("Loaded the scene " + scene.str());
    root_->Adopt(Loader(content_, &content_.NotesOn(source)).Build(source)).RefreshActive();
    // So that the first picture of the scene already shows it set up.
    RunFirstFrames();
    RunPhase(Component::kAnimate, &Component::OnAnimate);
}

Object& World::Instantiate(Template source, Object* parent, const std::function<void(Object&)>& prepare) {
    if (parent == nullptr) parent = root_.get();
    Object& object = parent->Adopt(Loader(content_).Build(content_.Prepared(source.id), parent->size()));
    // Runs when the object has its parent but before its components are told of anything, so they
    // start with what `prepare` has set.
    if (prepare) prepare(object);
    object.RefreshActive();
    return object;
}

Object& Instantiate(Template source, Vec3 position) {
    return World::Current().Instantiate(source, nullptr, [position](Object& object) { object.SetPosition(position); });
}

// The entry of a pool outlives the pool, so the Ref in it must be checked as well.
bool World::HasPool(Name name) const { return pools_.contains(name) && pools_.at(name); }

Pool& World::FindPool(Name name) const {
    const auto found = pools_.find(name);
    if (found == pools_.end() || !found->second) throw DataError("there is no pool named '" + name.str() + "'");
    return *found->second;
}

void World::CollectGraphics(const Object& object, int sortingLayer, float opacity, const Object* clip) {
    if (object.ownSorting >= 0) sortingLayer = object.ownSorting;
    // Multiplies on the way down: 0.5 inside 0.5 draws at 0.25.
    opacity *= object.opacity;
    for (const auto& component : object.components()) {
        auto* graphic = component->running() ? dynamic_cast<Graphic*>(component.get()) : nullptr;
        if (graphic != nullptr) drawOrder_.push_back({graphic, sortingLayer, object.position().z, opacity, clip});
    }
    // An object that clips does so for its children, not for its own graphics, and replaces a clip
    // from further up.
    for (const auto& child : object.children())
        if (child->active()) CollectGraphics(*child, sortingLayer, opacity, object.clips ? &object : clip);
}

const std::vector<DrawItem>& World::DrawOrder() {
    drawOrder_.clear();
    CollectGraphics(*root_, 0, 1, nullptr);
    // Back to front: lower layers first, then larger z. The sort is stable, so equal items stay in
    // document order. The result holds until the next DrawOrder or RememberPoses.
    std::ranges::stable_sort(drawOrder_, [](const DrawItem& a, const DrawItem& b) {
        return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer : a.z > b.z;
    });
    return drawOrder_;
}

void World::RememberPoses() {
    drawOrder_.clear();
    CollectGraphics(*root_, 0, 1, nullptr);
    for (const DrawItem& item : drawOrder_) {
        item.graphic->previous_ = item.graphic->object().pose();
        // DrawnPose compares this number. A graphic that was not running here keeps an older one
        // and is drawn without blending.
        item.graphic->previousFrame_ = Time::frame();
    }
}

std::unordered_set<Name> World::NamedPictures() const {
    Content::Needs needs;
    // Before the first scene there is nothing to survey.
    if (!sceneName_.empty()) content_.Survey(content_.Scene(sceneName_), needs);
    return std::move(needs.pictures);
}

}  // namespace engine
