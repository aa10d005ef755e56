// Lists of integers as German text: ranges of consecutive values, the last value joined with
// "und", extreme values, and a long list in the module buffer.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "itools/int_lists.h"

namespace {

TEST(IntList, RangesAndTheLastValue) {
    struct Case {
        std::vector<int> values;
        const char *text;
    };
    const Case cases[] = {
        {{4, 5}, "4 und 5"},
        {{1, 3, 4, 5, 8}, "1, 3 bis 5 und 8"},
        {{1, 2, 3, 7, 9}, "1 bis 3, 7 und 9"},
        {{1, 2, 3, 4}, "1 bis 3 und 4"},   // the last value never ends a range
        {{7}, "7"},
        {{-2, -1, 0, 9}, "-2 bis 0 und 9"},
        {{INT_MAX, INT_MIN, INT_MIN + 1}, "2147483647, -2147483648 und -2147483647"},
        {{5, 4, 3}, "5, 4 und 3"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(Int_List_Text(static_cast<int>(c.values.size()), c.values.data()), c.text);
    EXPECT_STREQ(Int_List_Text(0, nullptr), "");
    const int one = 1;
    EXPECT_STREQ(Int_List_Text(0, &one), "");
    EXPECT_STREQ(Int_List_Text(1, nullptr), "");
}

TEST(IntList, LongListsFitTheirBuffer) {
    // The widest entries: ten digits and a sign each, none joined into a range.
    std::vector<int> values(2000);
    for (int i = 0; i < 2000; ++i) values[i] = i % 2 == 0 ? INT_MIN : -1000000000;
    const std::string text = Int_List_Text(2000, values.data());
    EXPECT_EQ(text.size(), 2000u * 11 + 1998 * 2 + 5);   // values, ", " and one " und "
    EXPECT_EQ(text.substr(text.size() - 16), " und -1000000000");

    std::vector<int> run(500);
    for (int i = 0; i < 500; ++i) run[i] = i + 1;
    EXPECT_STREQ(Int_List_Text(500, run.data()), "1 bis 499 und 500");
}

}  // namespace
