// Bar diameter list and the 5/9 rounding of printed values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "material/bar_diameters.h"

namespace {

TEST(BarDiameters, ListUserEntryAndOutOfList) {
    struct Case { unsigned idx; double user_mm; int mm; double cm; const char *text; } cases[] = {
        {0, 0, 6, 0.6, "6"},
        {7, 0, 16, 1.6, "16"},
        {11, 0, 32, 3.2, "32"},
        {12, 7.45, 8, 0.745, "8"},     // typed in: rounded with 5/9 for mm, kept for cm
        {12, 7.44, 7, 0.744, "7"},
        {12, 0.01, 0, 0, "0"},         // not above 0.01: no diameter
        {12, -8, 0, 0, "0"},
        {13, 20, 0, 0, "0"},           // beyond the list
        {static_cast<unsigned>(-1), 20, 0, 0, "0"},  // a negative index passed as unsigned
        {12, 1e300, 0, 0, "0"},        // an absurd typed value gives no diameter, not an overflow
        {12, std::numeric_limits<double>::infinity(), 0, 0, "0"},
        {12, std::numeric_limits<double>::quiet_NaN(), 0, 0, "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Bar_Diameter_mm(c.idx, c.user_mm), c.mm) << "idx " << c.idx << " user " << c.user_mm;
        EXPECT_NEAR(Bar_Diameter_cm(c.idx, c.user_mm), c.cm, 1e-12) << "idx " << c.idx;
        EXPECT_STREQ(Bar_Diameter_Text(c.idx, c.user_mm), c.text) << "idx " << c.idx;
    }
}

TEST(BarDiameters, RoundingWithFiveNinths) {
    struct Case { double x, tenth, half, whole; } cases[] = {
        {0.04, 0.0, 0.0, 0.0},
        {0.045, 0.1, 0.0, 0.0},   // 0.45 + 5/9 passes 1
        {-1.26, -1.3, -1.5, -1.0},
        {2.94, 2.9, 3.0, 3.0},
        {2.945, 3.0, 3.0, 3.0},
        {2.44, 2.4, 2.5, 2.0},
        {2.45, 2.5, 2.5, 3.0},    // 2.45 + 5/9 passes 3
        {-2.45, -2.5, -2.5, -3.0},
        {2.2, 2.2, 2.0, 2.0},
        {2.25, 2.3, 2.5, 2.0},
        {2.74, 2.7, 2.5, 3.0},
        {2.75, 2.8, 3.0, 3.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(Round_To_Tenth(c.x), c.tenth, 1e-12) << "x " << c.x;
        EXPECT_NEAR(Round_To_Half(c.x), c.half, 1e-12) << "x " << c.x;
        EXPECT_NEAR(Round_To_Whole(c.x), c.whole, 1e-12) << "x " << c.x;
    }
    EXPECT_NEAR(Circle_Area(1.6), 2.0106192982974678, 1e-12);
}

}  // namespace
