// Fill-pattern sample sheet: the reviewed golden print list, and the sheet with patterns off.
#include <gtest/gtest.h>

#include <string>

#include "drawing_capture.h"
#include "printlist/grafik.h"
#include "printlist/pattern_sheet.h"

namespace {

TEST(PatternSheet, MatchesTheReviewedPrintList) {
    Capture list;
    Grafik_Set_Colour_Mode(1);
    Grafik_Set_Patterns(1);
    Grafik_Pattern_Sheet(list.stream());
    EXPECT_EQ(list.text(), Read_Golden("pattern_sheet.oli"));
}

TEST(PatternSheet, AllCellsAlikeWithPatternsOff) {
    Capture list;
    Grafik_Set_Patterns(0);
    Grafik_Pattern_Sheet(list.stream());
    const std::string text = list.text();
    EXPECT_EQ(Count_Lines(text, " 20  0"), 2 * 65);
    EXPECT_EQ(Count_Lines(text, " 20  "), 2 * 65);
    Grafik_Set_Patterns(1);
}

}  // namespace
