#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"
#include "engine/data/node.h"

namespace engine {

class Collider;
class Component;
class Task;

// A node of the scene tree: a transform, a rectangle for interface elements, components and children.
class Object final : public Tracked {
public:
    explicit Object(Name name);
    ~Object();

    // The tree
    Name name() const { return name_; }
    std::string path() const;
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // The shallowest descendant whose path ends in `path` ("Label", "Header/Label"), or null.
    Object* Find(std::string_view path) const;
    // Becomes the last child of `parent` (null: the scene's root), staying where it is in the world.
    void SetParent(Object* parent);
    void PersistAcrossScenes();
    // Disables it now, and removes it at the end of the frame.
    void Destroy();

    bool activeSelf() const { return activeSelf_; }
    bool active() const { return active_; }  // it and all its ancestors
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    // Components
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* TryGet() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    T& Get() const {
        T* found = TryGet<T>();
        if (found == nullptr) ThrowMissingComponent();
        return *found;
    }

    // The transform. Angles are degrees, applied about z, then x, then y, and read back within [0, 360).
    Vec3 localPosition() const { return localPosition_; }  // from the anchor: an interface element's anchored position
    Vec3 localAngles() const { return localAngles_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(float x, float y) { SetLocalPosition({x, y, localPosition_.z}); }
    void SetLocalAngles(Vec3 angles);
    void SetLocalScale(Vec3 scale);

    const Pose& pose() const {
        if (moved_) UpdatePose();
        return pose_;
    }
    Vec3 position() const { return pose().origin; }
    Vec3 angles() const;
    float heading() const { return angles().z; }
    Vec3 up() const { return rotation()[1]; }
    Vec3 right() const { return rotation()[0]; }
    void SetPosition(Vec3 position);
    void Move(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
    void SetAngles(Vec3 angles);
    void SetHeading(float degrees);  // keeps the other two angles

    // The rectangle, in the object's own units (canvas pixels under a Canvas). It has no size on other objects.
    Vec2 size() const { return size_; }
    Vec2 pivot() const { return pivot_; }  // the origin's place in the rectangle: (0, 0) bottom left, (1, 1) top right
    Vec2 anchor() const { return anchor_; }  // likewise, the point of the parent's rectangle that it is placed from
    Rect rect() const { return {-pivot_ * size_, (1.f - pivot_) * size_}; }
    Rect worldBounds() const;
    bool Covers(Vec2 worldPoint) const;
    void SetSize(Vec2 size);
    void SetAnchorAndPivot(Vec2 anchor, Vec2 pivot);

    // Drawing order: sorting layer, then smaller z, then later in the document.
    int sortingLayer() const;
    bool IsInFrontOf(const Object& other) const;

    void CancelTweens();
    // Cancels the tasks living on this object that `which` picks.
    void CancelTasks(const std::function<bool(const Task&)>& which);

    Name tag;
    int layer = 0;        // of its colliders
    int ownSorting = -1;  // index of its sorting layer; negative takes the parent's
    float opacity = 1;    // multiplies into all that is drawn on it and below it
    bool clips = false;   // nothing below it is drawn or pressed outside its rectangle
    Location placedAt;    // where the data sizes or moves it, or else its element: for reports

private:
    friend class Collider;
    friend class Component;
    friend class Loader;
    friend class Pool;
    friend class Task;
    friend class World;

    Object& Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    void RefreshActive();
    void MarkActive();
    void ForEachComponent(void (Component::*step)());
    void Doom();
    void MarkMoved(bool turned);
    void UpdatePose() const;
    const Mat3& rotation() const;
    Vec3 anchorOffset() const;
    [[noreturn]] void ThrowMissingComponent() const;

    mutable Pose pose_;
    mutable bool moved_ = true;
    mutable bool turned_ = true;  // the axes are stale too
    mutable bool flat_ = true;    // it and its ancestors turn about z only
    mutable float flatHeading_ = 0;
    mutable Mat3 rotation_{1};
    Vec3 localPosition_{0};
    Vec3 localAngles_{0};
    Vec3 localScale_{1};
    Vec2 size_{0};
    Vec2 pivot_{0.5f};
    Vec2 anchor_{0.5f};

    Name name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<Collider*> colliders_;  // those in play
    std::vector<Task*> tasks_;
    int poolSlot_ = -1;
    bool activeSelf_ = true;
    bool active_ = false;
    bool doomed_ = false;
    bool persistent_ = false;
};

}  // namespace engine
