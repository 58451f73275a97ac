/*
 * Checks the functions that turn plain numbers into the hub's short amounts and clocks, with
 * tables of inputs at the edges of each range.
 */
#include "shell/figures.h"

#include <gtest/gtest.h>

TEST(Figures, LargeNumbersAreShortened) {
    // Below a thousand the fraction is cut off, not rounded. The exact ties go to the even digit:
    // 1.125 gives 1.12, 1.375 gives 1.38.
    const std::pair<float, const char*> cases[] = {{999.9f, "999"}, {1000, "1000"},    {1500, "1.5K"},
                                                   {1125, "1.12K"}, {1375, "1.38K"},   {1000000, "1000K"},
                                                   {2000000, "2M"}, {1234567, "1.23M"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortNumber(value, '.'), text);
}

TEST(Figures, OnlineClockRollsOverToTheHour) {
    const std::pair<float, const char*> cases[] = {
        {-5, "00:00:00"}, {61, "00:01:01"}, {3599, "00:59:59"}, {3600, "01:00:00"}, {1e30f, "01:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(OnlineClockText(seconds), text);
}

TEST(Figures, CountdownsStayWithinTheirPeriod) {
    // The text shows 3599 minus the progress, held between 0 and 3599: 1800 leaves 1799, which is
    // 29:59.
    const std::pair<float, const char*> boxes[] = {
        {-90, "00:59:59"}, {1, "00:59:58"}, {1800, "00:29:59"}, {3599, "00:00:00"}, {3602, "00:00:00"}};
    for (const auto& [progress, text] : boxes) EXPECT_EQ(BoxCountdownText(progress), text);

    EXPECT_EQ(StaminaText(7, 0), "7 <color=#00CAFFFF>(09:59)</color>");
    // 599 - 400 = 199 seconds, which is 03:19.
    EXPECT_EQ(StaminaText(7, 400), "7 <color=#00CAFFFF>(03:19)</color>");
    EXPECT_EQ(StaminaText(12, 400), "12 <color=#00CAFFFF>(00:00)</color>");
}
