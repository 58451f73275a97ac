/*
 * Turns the quads of graphics into batches of vertices in output pixels. Paint sets up the state
 * for one graphic and lets it draw; Add transforms, colours and culls a quad and appends it to the
 * batch, which goes to the device when texture or clip change. Flush reads the current texture and
 * clip, so it has to run before either is replaced, and once more after the last graphic, since
 * BeginPicture throws leftovers away.
 */
#include "engine/render/painter.h"

namespace engine {
namespace {

bool LiesOutside(const Vertex (&corners)[4], const PixelRect& clip) {
    Vec2 min = corners[0].position, max = min;
    for (const Vertex& corner : corners) {
        min = {std::min(min.x, corner.position.x), std::min(min.y, corner.position.y)};
        max = {std::max(max.x, corner.position.x), std::max(max.y, corner.position.y)};
    }
    // Compares bounding boxes, and merely touching the clip counts as outside. The negation makes
    // a pose of NaN, which fails each comparison, count as outside too.
    return !(max.x > clip.x && max.y > clip.y && min.x < clip.x + clip.width && min.y < clip.y + clip.height);
}

}  // namespace

Quad QuadOf(const Rect& area, const Rect& part, Color tint) {
    return {{{area.min, part.min, tint},
             {{area.max.x, area.min.y}, {part.max.x, part.min.y}, tint},
             {area.max, part.max, tint},
             {{area.min.x, area.max.y}, {part.min.x, part.max.y}, tint}}};
}

void Painter::SetPose(const Pose& pose) {
    // World y goes up, output y down: at 50 pixels a unit, y = 2 lies 100 pixels above the centre.
    const Vec2 toOutput(view_.pixelsPerUnit, -view_.pixelsPerUnit);
    pose_ = pose;
    xAxis_ = Vec2(pose.axes[0]) * toOutput;
    yAxis_ = Vec2(pose.axes[1]) * toOutput;
    origin_ = view_.centre + Vec2(pose.origin) * toOutput;
}

float Painter::pixelsPerLocalUnit() const { return std::max(Length(xAxis_), Length(yAxis_)); }

void Painter::SetColor(Color color) { color_ = {Vec3(color), color.a * opacity_}; }

void Painter::Draw(Skin& skin, const Quad& quad) {
    Add(skin.region, quad, color_);
    if (flash_ > 0) Add(gallery_.silhouette(skin), quad, {1, 1, 1, color_.a * flash_});
}

void Painter::Draw(Skin& skin, const Rect& area, const Rect& part) { Draw(skin, QuadOf(area, part)); }

void Painter::BeginPicture(float blend) {
    blend_ = blend;
    drawCalls_ = 0;
    texture_ = nullptr;
    vertices_.clear();
    device_.Clear();
}

void Painter::Paint(const DrawItem& item, const View& view) {
    if (item.opacity <= 0 || view.clip.width == 0 || view.clip.height == 0) return;
    // Centre and scale are already worked into the gathered vertices, so of the view just the clip
    // can end a batch.
    if (view.clip != view_.clip) Flush();
    Graphic& graphic = *item.graphic;
    view_ = view;
    // SetColor multiplies by the opacity and SetPose uses the view, so both have to be in place
    // first.
    opacity_ = item.opacity;
    flash_ = graphic.flash;
    additive_ = graphic.additive;
    SetColor(graphic.color);
    SetPose(graphic.DrawnPose(blend_));
    graphic.Draw(*this);
}

void Painter::Flush() {
    if (vertices_.empty()) return;
    device_.Draw(*texture_, view_.clip, vertices_);
    vertices_.clear();
    ++drawCalls_;
}

void Painter::Add(const Region& region, const Quad& quad, Color color) {
    if (region.texture == nullptr || color.a <= 0) return;
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const auto& [position, part, tint] = quad[i];
        corners[i] = {origin_ + xAxis_ * position.x + yAxis_ * position.y,
                      i > 0 && tint == quad[i - 1].tint ? corners[i - 1].color : Premultiplied(color * tint),
                      region.origin + region.extent * Vec2(part.x, 1 - part.y)};
    }
    // Before the textures are compared, so that an unseen quad breaks no batch.
    if (LiesOutside(corners, view_.clip)) return;
    if (region.texture != texture_) Flush();
    texture_ = region.texture;
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

// Light that hides nothing is added, so additive and ordinary quads share their draw calls.
Pixel Painter::Premultiplied(Color color) const {
    // Red 0.5 at alpha 0.5 gives 0.5 * 127.5 + 0.5, cut to 64, with an alpha byte of 128, or 0 if
    // additive.
    const float alpha = std::clamp(color.a, 0.f, 1.f) * 255;
    const auto byte = [&](float value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * alpha + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(additive_ ? 0 : 1)};
}

}  // namespace engine
