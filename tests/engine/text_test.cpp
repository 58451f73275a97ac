/*
 * Checks how marked-up text becomes letters and how those are broken into lines, shrunk and
 * aligned in a box. Parsing is tested on its own; the layout tests send text through the parser
 * and the game's font. Widths depend on that font, so the tests measure a sample text first and
 * derive the box from it.
 */
#include <gmock/gmock.h>

#include "engine/render/catalogue.h"
#include "engine/render/type/text_layout.h"

using namespace engine;
using testing::ElementsAreArray;

namespace {

constexpr float kSize = 20;

// Without a box the text takes its natural size, which the tests use as a measure.
TextLayout LaidOut(std::string_view text, const TextBox& box = {}) {
    return LayOutText(ParseRichText(text, kSize), box, GameFont());
}

// Without the blanks.
std::vector<std::u32string> LinesOf(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
        // A new line begins where the pen's height differs from that of the letter before.
        if (i == 0 || layout.letters[i].pen.y != layout.letters[i - 1].pen.y) lines.emplace_back();
        lines.back() += layout.letters[i].letter.code;
    }
    return lines;
}

TEST(RichText, TagsNestInEitherKindOfBracket) {
    for (const char* text : {"a<color=#ff000080>ế<size=10>あ</size></color><sprite=1>b",
                             "a[color=#ff000080]ế[size=10]あ[/size][/color][sprite=1]b"}) {
        const std::vector<Letter> letters = ParseRichText(text, kSize);
        // The sprite counts as one letter, so there are five, although the plain text has only
        // four.
        ASSERT_EQ(letters.size(), 5u) << text;
        EXPECT_FALSE(letters[0].color);
        EXPECT_EQ(letters[1].code, U'ế');
        EXPECT_EQ(letters[1].size, kSize);
        EXPECT_EQ(letters[2].code, U'あ');
        EXPECT_EQ(letters[2].size, 10);
        // The last two digits are the opacity: hexadecimal 80 is 128.
        EXPECT_EQ(letters[2].color, Rgba(255, 0, 0, 128));
        EXPECT_EQ(letters[3].sprite, "1");
        EXPECT_FALSE(letters[4].color);
        EXPECT_EQ(letters[4].size, kSize);
        EXPECT_EQ(WithoutTags(text), "aếあb");
    }
}

TEST(RichText, WhatIsNoTagIsShownAsItStands) {
    // A tag with a missing, malformed or oversized value counts as ordinary text.
    for (const char* text : {"1 < 2 > 0", "[Boss]", "<color=red>", "<size=>", "<size=99999999999>", "<sprite=>", "<"}) {
        EXPECT_EQ(WithoutTags(text), text);
    }
    EXPECT_EQ(ParseRichText("</size></color>a", kSize).at(0).size, kSize);
}

TEST(RichText, BrokenUtf8LosesOnlyItsOwnLetter) {
    // Both E3 bytes open a sequence of three bytes that is never completed. Each broken piece
    // becomes one letter, and z survives between them. A hexadecimal digit in place of z would be
    // read as part of the escape before it.
    const std::vector<Letter> letters = ParseRichText("\xE3\x81z\xE3", kSize);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[1].code, U'z');
}

TEST(TextLayout, WrapsByTheRulesOfEachScript) {
    const struct {
        const char* text;
        const char* room;  // the box is just wider than this
        std::vector<std::u32string> lines;
    } kCases[] = {
        {"lift your finger", "lift your fin", {U"liftyour", U"finger"}},
        {"nhấc ngón tay", "nhấc ngón", {U"nhấcngón", U"tay"}},
        {"one\ntwo", "one two three", {U"one", U"two"}},
        {"敵を倒せ", "敵を倒", {U"敵を倒", U"せ"}},
        {"敵を倒す。次", "敵を倒す", {U"敵を倒", U"す。次"}},
        {"敵の「弾」", "敵の「", {U"敵の", U"「弾」"}},
        {"敵のシールド", "敵のシール", {U"敵の", U"シールド"}},
    };
    for (const auto& [text, room, lines] : kCases) {
        // The extra 1 keeps rounding from deciding the break. A height of 0 sets no limit, so the
        // text wraps at full scale.
        const TextLayout layout = LaidOut(text, {.size = {LaidOut(room).size.x + 1, 0}});
        EXPECT_THAT(LinesOf(layout), ElementsAreArray(lines)) << text;
        EXPECT_EQ(layout.scale, 1) << text;
    }
}

TEST(TextLayout, ShrinksNoMoreThanItMustToFit) {
    for (const char* text : {"Achievements", "Nhiệm vụ hằng ngày", "デイリーミッション"}) {
        // The box is 70 percent of the natural width and one line high, so the text must shrink
        // rather than wrap, and still fill over 90 percent of the room.
        const float room = LaidOut(text).size.x * 0.7f;
        const TextLayout layout = LaidOut(text, {.size = {room, kSize}});
        EXPECT_EQ(layout.lines, 1) << text;
        EXPECT_LE(layout.size.x, room) << text;
        EXPECT_GT(layout.size.x, room * 0.9f) << text;
    }
}

TEST(TextLayout, TrailingBlanksDoNotShiftAlignedText) {
    const TextBox box{.size = {200, 50}, .align = {1, 0.5f}};
    // Comparing the whole pen position also shows that the trailing newline does not add a line
    // and lift the centred text.
    EXPECT_EQ(LaidOut("12  \n", box).letters[0].pen, LaidOut("12", box).letters[0].pen);
    EXPECT_FLOAT_EQ(LaidOut("12", box).letters[0].pen.x, 200 - LaidOut("12").size.x);
}

TEST(Font, NamesTheCharactersThatItLacks) {
    EXPECT_EQ(MissingGlyphs("Stage Chiến thắng 勝利ステージ\n[sprite=0]×"), U"");
    // A character that is missing twice is named once.
    EXPECT_EQ(MissingGlyphs("aกbก"), U"ก");
}

}  // namespace
