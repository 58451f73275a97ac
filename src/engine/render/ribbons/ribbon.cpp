/*
 * Turns a row of points into a strip of quads, with rounded caps when there is no picture.
 * DrawAlong draws the coloured band and then, if wanted, a narrower white core over it; DrawBand
 * does the geometry for both.
 */
#include "engine/render/ribbons/ribbon.h"

#include "engine/data/binder.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// Rounds the end of a soft band with the upper half of the dot.
void DrawCap(Painter& painter, Skin& dot, const Corner& left, const Corner& right, Vec2 outwards) {
    // Half the band's width, so that the half dot comes out round.
    const Vec2 reach = outwards * (Length(right.position - left.position) / 2);
    const auto beyond = [&](const Corner& end) { return Corner{end.position + reach, {end.part.x, 1}, end.tint}; };
    painter.Draw(dot, Quad{left, right, beyond(right), beyond(left)});
}

}  // namespace

void Ribbon::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Optional("picture", picture_);
    bind.Optional("width", width_);
    bind.Optional("core", core_);
}

void Ribbon::DrawAlong(Painter& painter, std::span<const Vec2> points) const {
    if (points.size() < 2 || width_ <= 0) return;
    painter.UseWorldSpace();
    DrawBand(painter, points, picture_, width_);
    if (core_ <= 0) return;
    // The core ignores the ribbon's hue but keeps its alpha, so both fade together.
    painter.SetColor({1, 1, 1, color.a});
    DrawBand(painter, points, {}, width_ * core_);
}

void Ribbon::DrawBand(Painter& painter, std::span<const Vec2> points, Picture picture, float width) const {
    Skin& skin = painter.SkinOrDot(picture);
    const std::size_t last = points.size() - 1;
    Corner left{}, right{};
    for (std::size_t i = 0; i <= last; ++i) {
        const float progress = float(i) / last;
        // The direction runs from the previous point to the next, which splits the angle at a
        // bend: for (0, 0), (1, 0), (1, 1) the middle one faces diagonally. The first and last
        // points use their only neighbour.
        const Vec2 ahead = Normalized(points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0]);
        const Vec2 toRight = Vec2(ahead.y, -ahead.x) * (width / 2 * Lerp(1.f, taper_, progress));
        const float row = picture ? progress : 0.5f;  // the dot's middle row is a soft cross-section
        const Color tint = Lerp(kWhite, endTint_, progress);
        const Corner nextLeft{points[i] - toRight, {0, row}, tint}, nextRight{points[i] + toRight, {1, row}, tint};
        // Starts from the corners where the last quad ended, so no gap opens at a bend.
        if (i > 0) painter.Draw(skin, Quad{left, right, nextRight, nextLeft});
        if (!picture && i == 0) DrawCap(painter, skin, nextLeft, nextRight, -ahead);
        if (!picture && i == last) DrawCap(painter, skin, nextLeft, nextRight, ahead);
        left = nextLeft;
        right = nextRight;
    }
}

}  // namespace engine
