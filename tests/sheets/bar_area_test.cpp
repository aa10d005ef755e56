// Reinforcing-bar calculations: the standard diameters (their indexes are stored by callers), counts,
// areas and spacings, and the searches that must end for any input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sheets/bar_area.h"

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The table of these functions, index by index: 6 … 32 mm without 18 and 22. Walking down from above
// the largest diameter visits every entry once.
TEST(BarDiameters, TableOfTheBarFunctions) {
    const double table[BAR_DIAMETER_COUNT] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032};
    double d = 1.0;
    for (int i = BAR_DIAMETER_COUNT - 1; i >= 0; --i) {
        d = Next_Smaller_Bar_Diameter(d);
        EXPECT_EQ(d, table[i]) << i;
    }
    EXPECT_EQ(Next_Smaller_Bar_Diameter(d), -1.0);
    // Index i: one bar of the i-th diameter covers exactly its own area (rounded to 1e-6 m²).
    for (int i = 0; i < BAR_DIAMETER_COUNT; ++i)
        EXPECT_EQ(Bar_Diameter_Index_for_Area(Bar_Area(1, table[i]), 1, 1), i) << i;
}

TEST(BarDiameters, Functions) {
    EXPECT_EQ(Next_Smaller_Bar_Diameter(0.032), 0.028);
    EXPECT_EQ(Next_Smaller_Bar_Diameter(0.040), 0.032);
    EXPECT_EQ(Next_Smaller_Bar_Diameter(0.0065), 0.006);
    EXPECT_EQ(Next_Smaller_Bar_Diameter(0.006), -1.0);
    EXPECT_EQ(Next_Smaller_Bar_Diameter(kNaN), -1.0);
    // 3.14 cm² with 10 mm bars: 3.14e-4·(4/π)/1e-4 = 3.998 → 4.
    EXPECT_EQ(Bar_Count_Needed_for_Area(3.14e-4, 0.010), 4);
    // 5 cm² less 1 cm² present in pairs of 12 mm: 4e-4·(4/π)/(1.44e-4·2) = 1.77 → 2 pairs.
    EXPECT_EQ(Bar_Group_Count_Needed(5e-4, 0.012, -2, 1e-4), 2);
    // 5.24 cm²/m with 10 mm: s = 0.7854e-4/5.24e-4 = 0.14989 m → 14.99 cm, down to 14.5 cm.
    EXPECT_DOUBLE_EQ(Bar_Spacing_for_Area(5.24e-4, 0.010), 0.145);
    // 3.93 cm²/m with 10 mm: s = 0.19985 m → 19.98 cm → 19.5 cm; 7.85 cm²/m: 0.10005 → 10.0 cm.
    EXPECT_DOUBLE_EQ(Bar_Spacing_for_Area(3.93e-4, 0.010), 0.195);
    EXPECT_DOUBLE_EQ(Bar_Spacing_for_Area(7.85e-4, 0.010), 0.10);
    EXPECT_EQ(Bar_Spacing_for_Area(0.0, 0.010), 0.0);
    // 3 bars of 12 mm: 3·π/4·1.44e-4 = 3.3929e-4 → 3.39e-4 (6 decimals).
    EXPECT_DOUBLE_EQ(Bar_Area(3, 0.012), 0.000339);
    // 2 groups of 2 bars of 16 mm: 2·π/4·2·2.56e-4 = 8.0425e-4, not rounded.
    EXPECT_NEAR(Grouped_Bar_Area(2, 2, 0.016), M_PI * 2.56e-4, 1e-15);
    EXPECT_EQ(Grouped_Bar_Area(-2, 2, 0.016), 0.0);
    // 10 mm at 0.15 m: 0.7854e-4/0.15 = 5.236e-4 → 0.000524.
    EXPECT_DOUBLE_EQ(Bar_Area_per_Length(0.15, 0.010), 0.000524);
    EXPECT_EQ(Bar_Area_per_Length(0.0, 0.010), 0.0);
    EXPECT_DOUBLE_EQ(Bar_Centre_Distance(0.03, 0.01, 1, 0.02), 0.05);
    EXPECT_DOUBLE_EQ(Bar_Centre_Distance(0.03, 0.01, 2, 0.02), 0.06);
}

// Counts along lengths, widths and circles, with the guards where the quotient is no count.
TEST(BarDiameters, CountsAndSpacings) {
    struct Case {
        const char *what;
        int got, expected;
    } cases[] = {
        {"spacing: 1.0/0.15 + 1 = 7.67", Bar_Count_for_Spacing(1.0, 0.15), 7},
        {"spacing: never fewer than 2", Bar_Count_for_Spacing(0.1, 0.15), 2},
        {"spacing 0", Bar_Count_for_Spacing(1.0, 0.0), -1},
        {"width: (0.30 − 0.02 − 0.06)/(0.02 + 0.03) = 4.4", Bar_Gaps_in_Width(0.30, 0.03, 0.03, 0.02), 4},
        {"width too small", Bar_Gaps_in_Width(0.10, 0.03, 0.03, 0.02), 0},
        {"width with d + gap 0", Bar_Gaps_in_Width(0.10, 0.0, 0.0, 0.0), -1},
        {"circle: chord r: π/asin(0.5) = 6", Bar_Count_on_Circle(0.1001, 0.1), 5},
        {"circle: chord 0.05 on r 0.1: π/asin(0.25) = 12.4", Bar_Count_on_Circle(0.05, 0.1), 12},
        {"circle: chord beyond the diameter", Bar_Count_on_Circle(0.3, 0.1), -1},
        {"circle: chord 0", Bar_Count_on_Circle(0.0, 0.1), -1},
        {"area with d 0", Bar_Count_Needed_for_Area(1e-4, 0.0), -1},
        {"area not a number", Bar_Count_Needed_for_Area(kNaN, 0.01), -1},
        {"groups of 0 bars", Bar_Group_Count_Needed(1e-4, 0.01, 0, 0.0), -1},
        {"area beyond int", Bar_Count_Needed_for_Area(1e10, 0.006), -1},
    };
    for (const Case &c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // 6 bars on r = 0.1: 2·0.1·sin(30°) = 0.1.
    EXPECT_NEAR(Bar_Spacing_on_Circle(6, 0.1), 0.1, 1e-15);
    EXPECT_EQ(Bar_Spacing_on_Circle(0, 0.1), 1e100);
    EXPECT_DOUBLE_EQ(Bar_Spacing_in_Length(5, 2.0), 0.5);
    EXPECT_EQ(Bar_Spacing_in_Length(1, 2.0), 1e100);
}

// The search for count and diameter: the first count, then the first diameter that gives the area.
//   10 cm² from 2 bars upward, 12 … 25 mm: 2 × 25 mm = 9.82 cm² too little; 3 bars: 12 … 20 mm give
//   3.39, 4.62, 6.03, 9.42 cm², 3 × 25 mm = 14.73 cm² ≥ 10 → (3, index 7).
//   The same in 2 groups: 5 cm² per group: 2 × 20 mm = 6.28 cm² → (2, index 6).
//   Inputs that would never end the search, or reach past the table, answer -1.
TEST(BarDiameters, CountAndDiameterSearch) {
    int n = 0, i = 0;
    EXPECT_EQ(Bar_Count_and_Diameter_for_Area(10e-4, 2, 3, 7, 1, &n, &i), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(Bar_Count_and_Diameter_for_Area(10e-4, 2, 3, 7, 2, &n, &i), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(i, 6);
    // A large area starts the search near its answer: 1 m² with 32 mm bars: 1/8.04e-4 = 1243.4 → 1244.
    EXPECT_EQ(Bar_Count_and_Diameter_for_Area(1.0, 1, 9, 9, 1, &n, &i), 0);
    EXPECT_EQ(n, 1244);
    struct Case {
        const char *what;
        double area;
        int i_first, i_last, groups;
    } bad[] = {
        {"NaN", kNaN, 0, 9, 1},         {"infinite", kInf, 0, 9, 1},       {"groups 0", 1e-4, 0, 9, 0},
        {"groups negative", 1e-4, 0, 9, -1}, {"first after last", 1e-4, 5, 4, 1}, {"past the table", 1e-4, 0, 10, 1},
        {"count beyond int", 1e10, 0, 0, 1},
    };
    for (const Case &c : bad) {
        n = i = 5;
        EXPECT_EQ(Bar_Count_and_Diameter_for_Area(c.area, 1, c.i_first, c.i_last, c.groups, &n, &i), -1) << c.what;
        EXPECT_EQ(n, -1) << c.what;
        EXPECT_EQ(i, -1) << c.what;
    }
}
