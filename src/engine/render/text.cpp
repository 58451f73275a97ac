/*
 * Lays out rich text when it is needed and draws it letter by letter from glyphs in the gallery.
 * SetText only marks the layout as stale; layout() rebuilds it on the next call, and also when the
 * object's size has changed. Draw then makes an outline pass and a pass for letters and inline
 * sprites.
 */
#include "engine/render/text.h"

#include <cctype>

#include "engine/data/binder.h"
#include "engine/render/catalogue.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// Glyphs are rasterised at the first of these that is somewhat larger than they appear: sharp at any position, with
// few sizes in the atlas.
constexpr int kRasterSizes[] = {12, 17, 24, 32, 44, 60, 84, 116, 160, 224};
constexpr float kOversampling = 1.3f;
constexpr Color kOutlineColor = Rgba(7, 11, 28);
constexpr int kWidestOutline = 32;  // raster pixels

int RasterSize(float shownPixels) {
    for (int size : kRasterSizes) {
        // Text shown at 20 pixels asks for 26 and gets 32. Beyond the last size, the largest is
        // used and stretched.
        if (size >= shownPixels * kOversampling) return size;
    }
    return *std::rbegin(kRasterSizes);
}

}  // namespace

ENGINE_COMPONENT(Text);

void Text::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Optional("text", text_);
    bind.Optional("size", size_);
    int place = 4;
    bind.Choice("align", place,
                {"bottom-left", "bottom", "bottom-right", "left", "centre", "right", "top-left", "top", "top-right"});
    // The nine names run in rows of three from the bottom left, so "right", at place 5, becomes
    // (1, 0.5), and the default 4 is the centre.
    box_.align = Vec2(place % 3, place / 3) / 2.f;
    bind.Optional("wrap", box_.wrap);
    bind.Optional("spacing", box_.spacing);
    bind.Optional("outline", outline_);
    bind.Optional("gradient", gradient_);
    bind.Optional("sprites", sprites_);
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
}

std::string Text::plainText() const { return WithoutTags(text_); }

const TextLayout& Text::layout() {
    if (stale_ || box_.size != object().size()) {
        box_.size = object().size();
        layout_ = LayOutText(ParseRichText(text_, size_), box_, GameFont());
        stale_ = false;
    }
    return layout_;
}

void Text::Draw(Painter& painter) {
    const std::vector<PlacedLetter>& letters = layout().letters;
    // All outlines go down before the first letter, so that none covers the face of a neighbour.
    if (outline_ > 0) {
        painter.SetColor({Vec3(kOutlineColor), color.a});
        for (const PlacedLetter& placed : letters) {
            if (placed.letter.sprite.empty()) DrawLetter(painter, placed, outline_ * layout_.scale);
        }
    }
    for (const PlacedLetter& placed : letters) {
        if (placed.letter.sprite.empty()) {
            // A letter with its own colour takes only the alpha of the component, so the text
            // still fades as a whole.
            painter.SetColor(placed.letter.color ? *placed.letter.color * Color(1, 1, 1, color.a) : color);
            DrawLetter(painter, placed, 0);
        } else {
            painter.SetColor({1, 1, 1, color.a});
            DrawSprite(painter, placed);
        }
    }
}

void Text::DrawLetter(Painter& painter, const PlacedLetter& placed, float outline) const {
    const Letter& letter = placed.letter;
    if (letter.size <= 0) return;
    const int pixelsPerEm = RasterSize(letter.size * painter.pixelsPerLocalUnit());
    // The outline is converted from the letter's units to raster pixels and rounded: 2 at size 28,
    // rasterised at 44, gives 3.14 and so 3. The lower bound keeps a thin outline from vanishing.
    const int fattening =
        outline > 0 ? std::clamp<int>(outline / letter.size * pixelsPerEm + 0.5f, 1, kWidestOutline) : 0;
    const Glyph& glyph = painter.gallery().glyph(letter.code, pixelsPerEm, fattening);

    const Vec2 pen = object().rect().min + placed.pen;
    Quad quad = QuadOf({pen + glyph.bounds.min * letter.size, pen + glyph.bounds.max * letter.size});
    if (outline == 0 && !letter.color) {
        for (Corner& corner : quad) {
            // 0 at the baseline and 1 at the height of capitals. What hangs below or rises above
            // takes the end colour, so the gradient lines up across letters.
            const float height = (corner.position.y - pen.y) / (letter.size * kCapitalHeight);
            corner.tint = Lerp(gradient_[1], gradient_[0], std::clamp(height, 0.f, 1.f));
        }
    }
    painter.Draw(glyph.region, quad);
}

void Text::DrawSprite(Painter& painter, const PlacedLetter& placed) const {
    const Picture picture = SpriteOf(placed.letter);
    if (!picture) return;
    Skin& skin = painter.gallery().picture(picture.name);
    const float side = placed.letter.size * kInlineSpriteSide;
    const Vec2 centre = object().rect().min + placed.pen + Vec2(side, placed.letter.size * kCapitalHeight) / 2.f;
    const Vec2 size = skin.bounds.size();
    // Fits the longer side of the picture into the square and keeps its proportions; the 1 guards
    // against dividing by an empty size.
    const Vec2 half = size * (side / 2 / std::max({size.x, size.y, 1.f}));
    painter.Draw(skin, Rect{centre - half, centre + half});
}

// A number picks from the text's own list; anything else names a picture.
Picture Text::SpriteOf(const Letter& letter) const {
    // The name must not be empty here, since its first character is read. Draw ensures this by
    // sending letters without a sprite to DrawLetter.
    if (!std::isdigit(static_cast<unsigned char>(letter.sprite.front()))) return {letter.sprite};
    const std::size_t index = std::strtoul(letter.sprite.c_str(), nullptr, 10);
    return index < sprites_.size() ? sprites_[index] : Picture{};
}

}  // namespace engine
