/*
 * Keeps the scene tree: ownership, activity, removal and the order in front. A parent owns its
 * children, and Detach and Adopt hand that ownership over when a branch moves. MarkActive and Doom
 * set flags down a branch, and ForEachComponent then tells its components. Destroy only puts the
 * object on the world's doomed list, so it stays in the tree until the world detaches it.
 */
#include "engine/scene/object.h"

#include "engine/data/parse.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Walks the names from the last one and the parents upwards together. A path with more names than
// there are ancestors runs into null and fails.
bool PathEndsIn(const Object* object, const std::vector<std::string_view>& names) {
    for (auto name = names.rbegin(); name != names.rend(); ++name, object = object->parent())
        if (object == nullptr || object->name().str() != *name) return false;
    return true;
}

// From the root down.
std::vector<const Object*> Lineage(const Object& object) {
    std::vector<const Object*> lineage;
    for (const Object* step = &object; step != nullptr; step = step->parent()) lineage.insert(lineage.begin(), step);
    return lineage;
}

bool ComesLater(const Object& a, const Object& b) {
    const auto toA = Lineage(a);
    const auto toB = Lineage(b);
    // At the first difference the two branches are siblings. If one line runs out first, that
    // object is an ancestor of the other and counts as the earlier one.
    const auto [branchA, branchB] = std::mismatch(toA.begin(), toA.end(), toB.begin(), toB.end());
    if (branchA == toA.end()) return false;
    if (branchB == toB.end()) return true;
    for (const auto& sibling : (*branchA)->parent()->children()) {
        if (sibling.get() == *branchA) return false;
        if (sibling.get() == *branchB) return true;
    }
    return false;
}

}  // namespace

Object::Object(Name name) : name_(name) {}

Object::~Object() {
    CancelTasks([](const Task&) { return true; });
    for (const auto& component : components_) {
        // A component is shared and may outlive its object, so its pointer back is cleared here.
        component->Expire();
        component->object_ = nullptr;
    }
}

std::string Object::path() const {
    // The scene's root has an empty name and is left out: Label in Panel gives "Panel/Label",
    // without a leading slash.
    const bool top = parent_ == nullptr || parent_->name_.empty();
    return top ? name_.str() : parent_->path() + '/' + name_.str();
}

Object* Object::Find(std::string_view path) const {
    const auto names = Split(path, '/');
    // The queue grows while it is read, level by level, hence the index. A match may climb past
    // this object, so Panel finds its own child by "Panel/Label".
    std::vector<const Object*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const auto& child : queue[next]->children_) {
            if (PathEndsIn(child.get(), names)) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Object::ThrowMissingComponent() const { throw DataError(path() + " lacks a component of the class asked for"); }

Object& Object::Adopt(std::unique_ptr<Object> child) {
    child->parent_ = this;
    child->MarkMoved(true);
    return *children_.emplace_back(std::move(child));
}

// Needs a parent. The caller owns the result, and letting go of it destroys the whole branch.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Object>::get);
    auto self = std::move(*place);
    siblings.erase(place);
    parent_ = nullptr;
    return self;
}

void Object::SetParent(Object* parent) {
    if (doomed_) return;  // it is removed with the branch that it is in
    if (parent == nullptr) parent = &World::Current().root();
    for (const Object* above = parent; above != nullptr; above = above->parent_)
        if (above == this) throw DataError(path() + " cannot become its own descendant");

    const Vec3 worldPosition = position();
    const Vec3 worldAngles = angles();
    Vec3 scale = localScale_;
    // Keeps the size in the world: a scale of 3 under a parent axis of length 2 becomes 1.5 under
    // one of length 4. An axis of no length leaves the scale as it is, and z is not adjusted.
    for (int axis = 0; axis < 2; ++axis) {
        const float parentScale = Length(parent->pose().axes[axis]);
        if (parentScale > 0) scale[axis] *= Length(parent_->pose().axes[axis]) / parentScale;
    }
    parent->Adopt(Detach());
    SetLocalScale(scale);
    SetAngles(worldAngles);
    SetPosition(worldPosition);

    // Even if its state stays the same: it may have left a branch whose notices had yet to reach it.
    MarkActive();
    ForEachComponent(&Component::Create);
    ForEachComponent(&Component::Refresh);
}

void Object::PersistAcrossScenes() { persistent_ = true; }

void Object::Destroy() {
    // This also ends a call on anything inside a doomed branch, which goes when the top of the
    // branch goes.
    if (doomed_) return;
    World::Current().doomed_.emplace_back(this);
    Doom();
    RefreshActive();
}

void Object::Doom() {
    doomed_ = true;
    CancelTasks([](const Task&) { return true; });
    for (const auto& child : children_) child->Doom();
}

void Object::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActive();
}

// The whole branch changes state before any notice runs, and all of it is created before any of it is enabled.
void Object::RefreshActive() {
    const bool before = active_;
    MarkActive();
    if (active_ == before) return;
    if (active_) ForEachComponent(&Component::Create);
    ForEachComponent(&Component::Refresh);
}

void Object::MarkActive() {
    const bool active = activeSelf_ && !doomed_ && (parent_ == nullptr || parent_->active_);
    if (active == active_) return;
    active_ = active;
    // Tweens are not cancelled by hiding. On Destroy, Doom has already cancelled the tasks of
    // every kind.
    if (!active) CancelTasks([](const Task& task) { return task.kind() == Task::Kind::routine; });
    for (const auto& child : children_) child->MarkActive();
}

void Object::ForEachComponent(void (Component::*step)()) {
    for (const auto& component : components_) (component.get()->*step)();
    for (std::size_t index = 0; index < children_.size();) {
        Object* child = children_[index].get();
        child->ForEachComponent(step);
        // If a notice has moved children away, start again: a step that has been taken does nothing the second time.
        index = index < children_.size() && children_[index].get() == child ? index + 1 : 0;
    }
}

void Object::CancelTasks(const std::function<bool(const Task&)>& which) {
    // From the back, so that a task that leaves the list when cancelled does not shift those still
    // to be visited.
    for (std::size_t index = tasks_.size(); index-- > 0;)
        if (which(*tasks_[index])) tasks_[index]->Cancel();
}

void Object::CancelTweens() {
    CancelTasks([](const Task& task) { return task.kind() == Task::Kind::tween; });
}

int Object::sortingLayer() const {
    if (ownSorting >= 0) return ownSorting;
    return parent_ != nullptr ? parent_->sortingLayer() : 0;
}

bool Object::IsInFrontOf(const Object& other) const {
    if (sortingLayer() != other.sortingLayer()) return sortingLayer() > other.sortingLayer();
    if (position().z != other.position().z) return position().z < other.position().z;
    return ComesLater(*this, other);
}

}  // namespace engine
