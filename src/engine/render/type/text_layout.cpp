/*
 * Breaks letters into lines, shrinks them until they fit a box, and gives each visible letter its
 * pen. LayOutText tries ever smaller scales, and for each one the typesetter breaks the text anew
 * and tests the result. Lines keep their measures at full size, and Fits and Place multiply by the
 * scale. Break must run before either, since both read the lines and size it leaves. The lines are
 * spans into the caller's letters, which must outlive the typesetter.
 */
#include "engine/render/type/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/render/type/font.h"

namespace engine {
namespace {

constexpr float kShrinkStep = 0.96f;
constexpr float kLineHeight = 1.3f;  // ems
constexpr float kSmallestScale = 0.3f;
constexpr std::u32string_view kNeverStartsLine =
    U"、。，．・：；？！ー〜…）」』】々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)%";
constexpr std::u32string_view kNeverEndsLine = U"（「『【(";

bool IsBlank(const Letter& letter) { return letter.code == ' ' || letter.code == '\t' || letter.code == U'\u3000'; }

bool IsJapanese(char32_t code) { return (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF); }

// The middle dot lies inside the range but parts words, so a line may break after it.
bool IsKatakana(char32_t code) { return code >= U'ァ' && code <= U'ー' && code != U'・'; }

// The first rule that applies decides. Blanks stay with the line before them, where AddLine trims
// them, and a break after a blank is allowed even before a mark that otherwise starts no line. Two
// Latin letters stay together, while a Latin and a Japanese one may part.
bool CanBreakBetween(const Letter& before, const Letter& after) {
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (kNeverStartsLine.find(after.code) != kNeverStartsLine.npos) return false;
    if (kNeverEndsLine.find(before.code) != kNeverEndsLine.npos) return false;
    if (IsKatakana(before.code) && IsKatakana(after.code)) return false;  // one loan word
    return IsJapanese(before.code) || IsJapanese(after.code);
}

struct TextLine {
    std::span<const Letter> letters;
    float width = 0;
    float size = 0;      // of its largest letter
    float baseline = 0;  // below the top of the text
};

// Measures at full size: shrinking the text is the same as enlarging its box.
class Typesetter {
public:
    Typesetter(std::span<const Letter> letters, const TextBox& box, Font& font)
        : letters_(letters), box_(box), font_(font) {}

    void Break(float scale) {
        // A box 300 wide at scale 0.5 holds 600 at full size. Without wrapping or a width, only
        // newlines end a line.
        const float limit = box_.wrap && box_.size.x > 0 ? box_.size.x / scale : std::numeric_limits<float>::max();
        lines_.clear();
        size_ = {0, 0};
        for (auto rest = letters_; !rest.empty();) {
            // The length is at least 1, which is what ends this loop.
            const std::size_t length = LineLength(rest, limit);
            AddLine(rest.first(length));
            rest = rest.subspan(length);
        }
    }

    bool Fits(float scale) const {
        // The small allowance keeps a rounding error from costing another shrinking step.
        const auto within = [&](float needed, float room) { return room <= 0 || needed * scale <= room + 0.01f; };
        return within(size_.x, box_.size.x) && within(size_.y, box_.size.y);
    }

    TextLayout Place(float scale) const {
        TextLayout layout{{}, size_ * scale, scale, int(lines_.size())};
        // Heights count up from the box's bottom: text 40 high, centred in a box of 100, has its
        // top at 40 + 60 * 0.5 = 70. With no height given, the same sum centres it on 0.
        const float top = layout.size.y + (box_.size.y - layout.size.y) * box_.align.y;
        for (const TextLine& line : lines_) {
            glm::vec2 pen((box_.size.x - line.width * scale) * box_.align.x, top - line.baseline * scale);
            // For a size of 50 the box starts 50 * 0.26 / 2 = 6.5 below the baseline.
            const float below = line.size * scale * (1 - kCapitalHeight) / 2;
            layout.lineBoxes.emplace_back(pen.x, pen.y - below, pen.x + line.width * scale,
                                          pen.y - below + line.size * scale);
            for (const Letter& letter : line.letters) {
                // Blanks are left out but still move the pen. Only the placed copy is scaled, so
                // Advance below works on the full size.
                if (!IsBlank(letter)) layout.letters.emplace_back(PlacedLetter{letter, pen}).letter.size *= scale;
                pen.x += Advance(letter) * scale;
            }
        }
        return layout;
    }

private:
    float Advance(const Letter& letter) const {
        // Spacing follows every letter, so a line's width includes the gap after its last one.
        return letter.size * (box_.spacing + (letter.sprite.empty() ? font_.Advance(letter.code) : kInlineSpriteSide));
    }

    // A word that is too long for a line stays whole, and the text shrinks instead.
    std::size_t LineLength(std::span<const Letter> letters, float limit) const {
        std::size_t lastBreak = 0;
        float width = 0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // The newline belongs to the line it ends.
            if (letters[i].code == '\n') return i + 1;
            if (i > 0 && CanBreakBetween(letters[i - 1], letters[i])) lastBreak = i;
            width += Advance(letters[i]);
            // Blanks may hang over the limit, since they are trimmed from the line's end. With a
            // limit of 3 and letters 1 wide, "ab cd" overflows at c and breaks before it, at index
            // 3.
            if (width <= limit || IsBlank(letters[i])) continue;
            // With no break so far the line runs on past the limit, up to the first place that
            // allows one.
            if (lastBreak > 0) return lastBreak;
        }
        return letters.size();
    }

    void AddLine(std::span<const Letter> letters) {
        TextLine line{letters};
        // Taken before trimming, so that an empty line gets the height of its newline.
        for (const Letter& letter : letters) line.size = std::max(line.size, letter.size);
        while (!line.letters.empty() && (IsBlank(line.letters.back()) || line.letters.back().code == '\n')) {
            line.letters = line.letters.first(line.letters.size() - 1);
        }
        for (const Letter& letter : line.letters) line.width += Advance(letter);

        // A line is one em high, with its capitals in the middle.
        size_.y += line.size * (lines_.empty() ? 1 : kLineHeight);
        size_.x = std::max(size_.x, line.width);
        // Two lines of size 10 have their baselines at 8.7 and 21.7, 13 apart.
        line.baseline = size_.y - line.size * (1 - kCapitalHeight) / 2;
        lines_.push_back(line);
    }

    std::span<const Letter> letters_;
    const TextBox& box_;
    Font& font_;
    std::vector<TextLine> lines_;
    glm::vec2 size_{0};
};

}  // namespace

TextLayout LayOutText(std::span<const Letter> letters, const TextBox& box, Font& font) {
    // Trailing blanks and newlines would otherwise add empty lines and shift the alignment. If
    // nothing is left, the layout has no lines and keeps scale 1.
    while (!letters.empty() && (IsBlank(letters.back()) || letters.back().code == '\n')) {
        letters = letters.first(letters.size() - 1);
    }
    Typesetter typesetter(letters, box, font);
    for (float scale = 1;; scale *= kShrinkStep) {
        typesetter.Break(scale);
        // Below the smallest scale the text is placed whether it fits or not, which ends the loop,
        // at about 0.294 after thirty steps.
        if (scale < kSmallestScale || typesetter.Fits(scale)) return typesetter.Place(scale);
    }
}

}  // namespace engine
