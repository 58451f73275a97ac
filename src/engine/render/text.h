#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/type/text_layout.h"
#include "engine/scene/graphic.h"

namespace engine {

// Rich text in its object's rectangle, in canvas pixels. A side of length 0 sets no limit.
class Text final : public Graphic {
public:
    void Bind(Binder& bind) override;
    void Draw(Painter& painter) override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    std::string plainText() const;  // without its tags
    const TextLayout& layout();

private:
    void DrawLetter(Painter& painter, const PlacedLetter& placed, float outline) const;
    void DrawSprite(Painter& painter, const PlacedLetter& placed) const;
    Picture SpriteOf(const Letter& letter) const;

    std::string text_;
    float size_ = 28;
    TextBox box_;
    float outline_ = 0;
    std::array<Color, 2> gradient_{kWhite, kWhite};  // top and bottom
    std::vector<Picture> sprites_;

    TextLayout layout_;
    bool stale_ = true;
};

}  // namespace engine
