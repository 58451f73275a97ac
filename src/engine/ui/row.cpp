/*
 * Measures the shown children line by line into one block, then walks the same lines again to set
 * positions. It does so on enabling and in each OnAnimate, so a child that was resized, shown or
 * hidden is picked up without being announced. Both walks cut their lines as views of shown_,
 * which must not change while they run.
 */
#include "engine/ui/row.h"

#include "engine/data/binder.h"
#include "engine/render/text.h"

namespace engine {

ENGINE_COMPONENT(Row);

namespace {

float WidthOf(const Object& child) {
    // A text whose object has no width counts with the width of its laid-out text.
    Text* text = child.size().x == 0 ? child.TryGet<Text>() : nullptr;
    return text != nullptr ? text->layout().size.x : child.size().x;
}

}  // namespace

void Row::Bind(Binder& bind) {
    bind.Optional("columns", columns_);
    bind.Optional("spacing", spacing_);
    bind.Optional("padding", padding_);
    bind.Optional("fit", fit_);

    // In the order of the names below, since the choice is an index into this table.
    constexpr Vec2 kAlignments[] = {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0}, {0, 1}};
    int alignment = 0;
    bind.Choice("align", alignment, {"centre", "left", "right", "top", "bottom", "top-left"});
    align_ = kAlignments[alignment];
}

void Row::Arrange() {
    shown_.clear();
    for (const auto& child : object().children())
        if (child->activeSelf()) shown_.push_back(child.get());

    Vec2 block{0};
    for (std::size_t first = 0; first < shown_.size(); first += LineFrom(first).size()) {
        const Vec2 line = SizeOf(LineFrom(first));
        block = {std::max(block.x, line.x), block.y + line.y + (first > 0 ? spacing_.y : 0)};
    }
    // Comes before corner and room are read, because both depend on the object's size.
    if (fit_ && object().size() != block + 2.f * padding_) object().SetSize(block + 2.f * padding_);

    const Vec2 corner = object().rect().min + padding_;
    const Vec2 room = object().size() - 2.f * padding_;
    // y grows upwards. With 100 of room and a block of 40, top lies 100 above the corner for an
    // align_.y of 1, 70 for 0.5 and 40 for 0.
    float top = corner.y + (room.y - block.y) * align_.y + block.y;
    for (std::size_t first = 0; first < shown_.size(); first += LineFrom(first).size()) {
        const Vec2 line = SizeOf(LineFrom(first));
        float left = corner.x + (room.x - line.x) * align_.x;
        for (Object* child : LineFrom(first)) {
            Place(*child, {left + WidthOf(*child) / 2, top - line.y / 2});
            left += WidthOf(*child) + spacing_.x;
        }
        top -= line.y + spacing_.y;
    }
}

Row::Line Row::LineFrom(std::size_t first) const {
    const Line rest = Line(shown_).subspan(first);
    return columns_ > 0 ? rest.first(std::min<std::size_t>(columns_, rest.size())) : rest;
}

Vec2 Row::SizeOf(Line line) const {
    // Starts one gap short, so that n children get n - 1 gaps: widths 10 and 20 with spacing 5
    // give -5 + 15 + 25 = 35.
    Vec2 size{-spacing_.x, 0};
    for (const Object* child : line) size = {size.x + spacing_.x + WidthOf(*child), std::max(size.y, child->size().y)};
    return size;
}

void Row::Place(Object& child, Vec2 centre) const {
    const Vec2 anchor = object().rect().min + child.anchor() * object().size();
    const Vec2 position = centre - anchor - child.rect().centre();
    // A child that is already in place is not written to again.
    if (Vec2(child.localPosition()) != position) child.SetLocalPosition(position.x, position.y);
}

}  // namespace engine
