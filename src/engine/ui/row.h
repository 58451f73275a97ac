#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// Lays out its object's active children by their sizes: left to right, and with `columns` in lines from the top down.
class Row final : public Component {
public:
    void Bind(Binder& bind) override;

private:
    using Line = std::span<Object* const>;

    void OnEnabled() override { Arrange(); }
    void OnAnimate() override { Arrange(); }

    void Arrange();
    Line LineFrom(std::size_t first) const;
    Vec2 SizeOf(Line line) const;
    void Place(Object& child, Vec2 centre) const;

    int columns_ = 0;  // 0: all in one line
    Vec2 spacing_{0};
    Vec2 padding_{0};
    Vec2 align_{0.5f};  // like an anchor
    bool fit_ = false;  // the object takes the size of what it holds
    std::vector<Object*> shown_;
};

}  // namespace engine
