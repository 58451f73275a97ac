/*
 * Draw looks up the picture's measures and takes one of three ways: a clockwise sector, nine
 * slices, or one stretched rectangle. Area decides where the whole picture lies, and the fill then
 * cuts off part of it without squeezing the rest. Areas are in the object's units, while parts of
 * the picture run from 0 to 1.
 */
#include "engine/render/image.h"

#include <glm/common.hpp>

#include "engine/data/binder.h"
#include "engine/render/catalogue.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// Draws as much of `part`, stretched over `area`, as lies within `crop`.
void DrawCropped(Painter& painter, Skin& skin, const Rect& area, const Rect& part, const Rect& crop) {
    const Rect shown{glm::max(area.min, crop.min), glm::min(area.max, crop.max)};
    // This also drops an area without width or height, which would divide by zero below.
    if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) return;
    // The picture is cut in proportion: an area from 0 to 100 cropped at 50 shows the part from 0
    // to 0.5.
    const auto partAt = [&](Vec2 point) { return part.min + (point - area.min) / area.size() * part.size(); };
    painter.Draw(skin, shown, {partAt(shown.min), partAt(shown.max)});
}

}  // namespace

ENGINE_COMPONENT(Image);

void Image::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Optional("picture", picture_);
    bind.Optional("keepAspect", keepAspect_);
    bind.Optional("border", border_);
    // SetFill brings the bound value into 0 to 1, so 2 becomes 1.
    if (bind.Optional("fill", fill_)) SetFill(fill_);
    bind.Choice("fillFrom", fillFrom_, {"left", "clockwise"});
}

void Image::SetNativeSize() {
    if (const PictureInfo* info = FindPicture(picture_.name)) object().SetSize(info->size);
}

Rect Image::area() const {
    static const PictureInfo kPlain;
    const PictureInfo* found = FindPicture(picture_.name);
    return Area(found != nullptr ? *found : kPlain);
}

void Image::Draw(Painter& painter) {
    static const PictureInfo kPlain;
    const PictureInfo* found = FindPicture(picture_.name);
    const PictureInfo& info = found != nullptr ? *found : kPlain;
    // The plain skin is held in a local so that the reference below can bind to either.
    Skin plain = picture_ ? Skin{} : painter.PlainSkin();
    Skin& skin = picture_ ? painter.gallery().picture(picture_.name) : plain;

    if (fillFrom_ == FillFrom::kClockwise) {
        DrawSector(painter, skin, Area(info));
    } else if (info.sliceMin + info.sliceMax != Vec2(0)) {
        DrawSliced(painter, skin, info);
    } else {
        DrawCropped(painter, skin, Area(info), kWholePicture, FilledPart(Area(info)));
    }
}

Rect Image::Area(const PictureInfo& info) const {
    const Rect area = object().rect();
    // Without a size, the picture lies around the object's origin by its pivot: 40 by 20 with the
    // pivot (0.5, 0.5) runs from (-20, -10) to (20, 10).
    if (area.size() == Vec2(0)) return {-object().pivot() * info.size, (1.f - object().pivot()) * info.size};
    if (!keepAspect_ || info.size == Vec2(0)) return area;
    // The tighter side decides: a 50 by 50 picture in 200 by 100 has room (4, 2), is scaled by 2,
    // and lies centred as 100 by 100.
    const Vec2 room = area.size() / info.size;
    const Vec2 half = info.size * std::min(room.x, room.y) / 2.f;
    return {area.centre() - half, area.centre() + half};
}

Rect Image::FilledPart(Rect area) const {
    // Only the right edge moves: a fill of 0.25 on a width of 200 takes off 150.
    area.max.x -= area.size().x * (1 - fill_);
    return area;
}

void Image::DrawSliced(Painter& painter, Skin& skin, const PictureInfo& info) const {
    const Rect area = Area(info), crop = FilledPart(area);
    // Borders that would overlap shrink alike on all sides, so that corners keep their shape.
    const Vec2 room = area.size() / glm::max(info.sliceMin + info.sliceMax, 1.f);
    // Borders of 20 and 20 in a width of 30 give a room of 0.75 and become 15 each. The middle
    // column is then empty, and DrawCropped skips it.
    const float scale = std::min({border_, room.x, room.y});
    // Four lines each way bound the three rows and columns; the same index in `cuts` and `parts`
    // means the same line, on the object and in the picture.
    const Vec2 cuts[] = {area.min, area.min + info.sliceMin * scale, area.max - info.sliceMax * scale, area.max};
    const Vec2 parts[] = {Vec2(0), info.sliceMin / info.size, 1.f - info.sliceMax / info.size, Vec2(1)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vec2* lines) {
                return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
            };
            DrawCropped(painter, skin, cell(cuts), cell(parts), crop);
        }
    }
}

// A fan from the top, one quad to each quarter.
void Image::DrawSector(Painter& painter, Skin& skin, const Rect& area) const {
    const auto corner = [&](Vec2 part) { return Corner{area.min + part * area.size(), part}; };
    const auto rim = [&](float degrees) {
        // The angle stops at the fill, and is negated to run clockwise.
        const Vec2 ray = DirectionOf(-std::min(degrees, fill_ * 360));
        // Dividing by the larger component moves the point from the circle out to the rectangle's
        // edge: at 45 degrees the ray becomes (1, 1), the corner.
        return corner(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    // The middle point of each full quad is a corner of the rectangle, so a quad covers its
    // quarter exactly. A fill of 0.3 ends at 108 degrees: the second quad runs from 90 and its
    // last two points coincide.
    for (float from = 0; from < fill_ * 360; from += 90) {
        painter.Draw(skin, Quad{corner(Vec2(0.5f)), rim(from), rim(from + 45), rim(from + 90)});
    }
}

}  // namespace engine
