// Dimension lines: the drawn parts, the numbers in units, metres and tenths with their raised
// digits, placement beside the ends and the staggering of numbers that do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_capture.h"
#include "printlist/dimensions.h"
#include "printlist/grafik.h"

namespace {

// The texts of the rotated text commands (" 10 ..." numbers and " 3 ..." raised digits).
struct Texts {
    std::vector<std::string> numbers, raised;
    std::vector<double> number_x, number_y;
};

Texts Texts_Of(const std::string &text) {
    Texts t;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('\xAE'), close = line.find('\xAF');
        if (open == std::string::npos) continue;
        const std::string inner = line.substr(open + 1, close - open - 1);
        if (line.rfind(" 10 ", 0) == 0) {
            double x, y;
            sscanf(line.c_str(), " 10 %lf %lf", &x, &y);
            t.numbers.push_back(inner);
            t.number_x.push_back(x);
            t.number_y.push_back(y);
        } else if (line.rfind(" 3 ", 0) == 0) {
            t.raised.push_back(inner);
        }
    }
    return t;
}

class Dimensions : public ::testing::Test {
protected:
    void SetUp() override {
        Grafik_Begin(list.stream(), 0, 0, 30, 10, 1, 1, 0, nullptr);
        Grafik_Set_Colour_Mode(1);
        Grafik_Set_Patterns(1);
        Grafik_Dimension_Switch_On();
        start = list.text().size();
    }
    std::string Written() { return list.text().substr(start); }
    Capture list;
    size_t start = 0;
};

TEST_F(Dimensions, TenthsWithDotsDrawnPartByPart) {
    Grafik_Set_Dimension_Style(24);
    EXPECT_EQ(Grafik_Dimension_Tenths(0, 0, 25.3, 0, 0.1, 0), 0);
    const std::string text = Written();
    const std::string head = " 30\n 52\n 4 1\n 38 0   0\n"
                             " 1  -0.100000 0.000000 25.400000 0.000000\n"   // overshoots by e
                             " 1  0.000000 0.400000 0.000000 -0.200000\n"    // 4e left, 2e right
                             " 1  25.300000 0.400000 25.300000 -0.200000\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(" 20  0\n 18 32 0.037500 0.000000 "), std::string::npos);  // dot 0.075
    EXPECT_EQ(Count_Lines(text, " 18 32 "), 2);
    EXPECT_EQ(text.substr(text.find(" 13 ")),
              " 13 0.210000\n 8 6\n 14 0.000000 0\n"
              " 10 12.650000 0.160000 12.650000 0.160000 210 \xAE" "25\xAF\n"
              " 13 0.157500\n 14 0.000000 0\n 3 12.818000 0.212500 \xAE" "3\xAF\n 31\n 53\n");
}

TEST_F(Dimensions, TicksWithoutDotsAndTheStyleBits) {
    Grafik_Set_Dimension_Style(0);
    Grafik_Dimension_Tenths(0, 0, 25.3, 0, 0.1, 0);
    EXPECT_NE(Written().find(" 1  -0.060000 -0.060000 0.060000 0.060000\n"), std::string::npos);
    const size_t before = list.text().size();
    Grafik_Set_Dimension_Style(DIM_NO_FIRST | DIM_NO_SECOND);
    Grafik_Dimension_Tenths(0, 0, 25.3, 0, 0.1, 0);
    EXPECT_EQ(Count_Lines(list.text().substr(before), " 1  "), 1);  // only the dimension line
}

TEST_F(Dimensions, NumbersInUnits) {
    const struct {
        double length, divisor;
        int style;
        const char *number, *raised;
    } cases[] = {
        {25.3, 1, 8, "25", "5"},   {25.1, 1, 8, "25", ""},   {25.8, 1, 8, "26", ""},
        {125.0, 1, 8, "1.25", ""}, {125.0, 1, 24, "125", ""}, {25.3, 2, 8, "12", "5"},
        {25.3, -1, 8, "25", "3"},
    };
    for (const auto &c : cases) {
        Capture one;
        Grafik_Begin(one.stream(), 0, 0, 200, 10, 1, 1, 0, nullptr);
        Grafik_Set_Dimension_Style(c.style);
        Grafik_Dimension(0, 0, c.length, 0, 0.1, c.divisor, 0);
        const Texts t = Texts_Of(one.text());
        ASSERT_EQ(t.numbers.size(), 1u) << c.length;
        EXPECT_EQ(t.numbers[0], c.number) << c.length << " / " << c.divisor;
        EXPECT_EQ(t.raised.empty() ? "" : t.raised[0], std::string(c.raised)) << c.length;
    }
}

TEST_F(Dimensions, NumbersInMetres) {
    const struct {
        double length;
        const char *number, *raised;
    } cases[] = {{0.253, "25", "5"}, {0.258, "26", ""},   {0.999, "100", ""},
                 {1.0, "1.00", ""},  {1.253, "1.25", "5"}, {1.258, "1.26", ""}};
    Grafik_Set_Dimension_Style(8);
    for (const auto &c : cases) {
        Capture one;
        Grafik_Begin(one.stream(), 0, 0, 3, 1, 10, 10, 0, nullptr);
        Grafik_Dimension_Metric(0, 0, c.length, 0, 0.1);
        const Texts t = Texts_Of(one.text());
        ASSERT_EQ(t.numbers.size(), 1u) << c.length;
        EXPECT_EQ(t.numbers[0], c.number) << c.length;
        EXPECT_EQ(t.raised.empty() ? "" : t.raised[0], std::string(c.raised)) << c.length;
    }
    // Below 0.01 after rounding: nothing at all.
    Capture none;
    Grafik_Begin(none.stream(), 0, 0, 3, 1, 10, 10, 0, nullptr);
    const size_t header = none.text().size();
    EXPECT_EQ(Grafik_Dimension_Metric(0, 0, 0.004, 0, 0.1), 0);
    EXPECT_EQ(none.text().size(), header);
}

TEST_F(Dimensions, NumbersThatDoNotFitAreStaggered) {
    Grafik_Set_Dimension_Style(24);
    // Length 0.15: the number "0" (0.2 wide) does not fit between the ends.
    EXPECT_EQ(Grafik_Dimension(0, 0, 0.15, 0, 0.1, 1, 0), 2.0);
    EXPECT_EQ(Grafik_Dimension(0, 0, 0.15, 0, 0.1, 1, 0), 3.2);
    EXPECT_EQ(Grafik_Dimension(0, 0, 0.15, 0, 0.1, 1, 0), 2.0);
    Grafik_Dimension_Switch_Off();
    Grafik_Dimension(0, 0, 0.15, 0, 0.1, 1, 0);
    Grafik_Dimension(0, 0, 0.15, 0, 0.1, 1, 0);
    const Texts t = Texts_Of(Written());
    ASSERT_EQ(t.numbers.size(), 5u);
    const double expected[] = {0.56, 0.8, 0.56, 0.56, 0.56};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(t.number_y[i], expected[i], 1e-9) << i;
}

TEST_F(Dimensions, PlacementBeyondTheEnd) {
    Grafik_Set_Dimension_Style(24);
    Grafik_Dimension(0, 0, 0.3, 0, 0.1, 1, 2);  // short: beyond the second point
    Grafik_Dimension(0, 0, 30, 0, 0.1, 1, 2);   // long: centred
    Grafik_Dimension(0, 0, 0.3, 0, 0.1, 1, -2);
    const Texts t = Texts_Of(Written());
    ASSERT_EQ(t.numbers.size(), 3u);
    EXPECT_NEAR(t.number_x[0], 0.3 + 1 * 0.1, 1e-9);
    EXPECT_NEAR(t.number_x[1], 15, 1e-9);
    EXPECT_NEAR(t.number_x[2], -0.1, 1e-9);
}

TEST_F(Dimensions, NothingForTinyLengthsOrNoDivisor) {
    Capture turned;
    Grafik_Begin(turned.stream(), 0, 0, 10, 10, 1, 1, 0.3, nullptr);
    const size_t header = turned.text().size();
    EXPECT_EQ(Grafik_Dimension(0, 0, 0.004, 0, 0.1, 1, 0), 0);
    EXPECT_EQ(Grafik_Dimension(0, 0, 5, 0, 0.1, 0.000001, 0), 0);
    EXPECT_EQ(turned.text().size(), header);
    EXPECT_EQ(Grafik_State()->angle, 0.3);
    // A drawn dimension puts the drawing's rotation back after it.
    Grafik_Dimension(0, 0, 5, 0, 0.1, 1, 0);
    EXPECT_EQ(Grafik_State()->angle, 0.3);
}

// On the page, in blocks with either axis running backwards and for both orders of the two points,
// a number runs along its line and stands above it as its direction reads, its raised digit after
// it and above its middle. The direction is the page angle (counter-clockwise) that the renderer
// turns the text by; it follows the order of the two points, so it may read from right to left or
// from top to bottom, and the renderer turns such a number, with its raised digit, half a turn
// over to the other side of the line. The page position follows the block's axis directions.
TEST_F(Dimensions, NumbersRunAlongTheirLineOnThePage) {
    const struct {
        const char *block;
        double x1, y1, x2, y2;  // world extents: y1 >= y2 puts the y axis down the page
    } blocks[] = {
        {"y up", 0, 0, 100, 100},
        {"y down", 0, 100, 100, 0},
        {"x leftwards", 100, 0, 0, 100},
        {"both backwards", 100, 100, 0, 0},
    };
    const struct {
        const char *line;
        double x1, y1, x2, y2;
    } lines[] = {  // 25.5 long: the number "25" with a raised "5"
        {"+x", 10, 50, 35.5, 50},  {"-x", 35.5, 50, 10, 50}, {"+y", 50, 10, 50, 35.5},
        {"-y", 50, 35.5, 50, 10},  {"+x+y", 10, 10, 25.3, 30.4}, {"+x-y", 10, 30.4, 25.3, 10},
        {"-x+y", 25.3, 10, 10, 30.4}, {"-x-y", 25.3, 30.4, 10, 10},
    };
    Grafik_Set_Dimension_Style(24);
    for (const auto &b : blocks) {
        const double page_x = b.x2 > b.x1 ? 1 : -1, page_y = b.y1 >= b.y2 ? -1 : 1;
        for (const auto &l : lines) {
            SCOPED_TRACE(std::string(b.block) + ", line " + l.line);
            Capture one;
            Grafik_Begin(one.stream(), b.x1, b.y1, b.x2, b.y2, 0.1, 0.1, 0, nullptr);
            Grafik_Dimension(l.x1, l.y1, l.x2, l.y2, 0.1, 1, 0);
            // " 1  " first the dimension line, " 14 a 0" before the number and before the
            // raised digit, " 10 x y ..." the number's centre, " 3 x y ..." the raised digit's
            // start.
            std::istringstream in(one.text());
            std::string line;
            std::vector<double> angles;
            double nx = NAN, ny = NAN, rx = NAN, ry = NAN, lx1 = NAN, ly1 = NAN, lx2 = NAN, ly2 = NAN;
            while (std::getline(in, line)) {
                double a, x, y, x2, y2;
                if (sscanf(line.c_str(), " 14 %lf 0", &a) == 1) angles.push_back(a);
                if (sscanf(line.c_str(), " 10 %lf %lf", &x, &y) == 2) nx = x, ny = y;
                if (sscanf(line.c_str(), " 3 %lf %lf", &x, &y) == 2) rx = x, ry = y;
                if (std::isnan(lx1) && line.rfind(" 1  ", 0) == 0 &&
                    sscanf(line.c_str(), " 1  %lf %lf %lf %lf", &x, &y, &x2, &y2) == 4)
                    lx1 = x, ly1 = y, lx2 = x2, ly2 = y2;
            }
            ASSERT_EQ(angles.size(), 2u);
            EXPECT_EQ(angles[0], angles[1]);
            ASSERT_TRUE(std::isfinite(rx)) << "the raised 5 of 25.5 is missing";
            ASSERT_TRUE(std::isfinite(lx1));
            const double a = angles[0] * M_PI / 180, c = std::cos(a), s = std::sin(a);
            // Along the line: the line's direction on the page is parallel to the text's.
            const double dx = (lx2 - lx1) * page_x, dy = (ly2 - ly1) * page_y;
            EXPECT_NEAR(dx * s - dy * c, 0, 1e-5 * std::hypot(dx, dy)) << "angle " << angles[0];
            const double mx = (nx - lx1) * page_x, my = (ny - ly1) * page_y;
            EXPECT_GT(-mx * s + my * c, 0) << "number not above its line";
            const double ux = (rx - nx) * page_x, uy = (ry - ny) * page_y;
            EXPECT_GT(ux * c + uy * s, 0) << "raised digit not after the number";
            EXPECT_GT(-ux * s + uy * c, 0) << "raised digit not above the number's middle";
        }
    }
}

TEST_F(Dimensions, ChainAlongALine) {
    Grafik_Set_Dimension_Style(8);
    const double x[] = {0, 3, 1}, y[] = {0, 1, 2};
    Grafik_Dimension_Chain(3, x, y, 0, 0, 10, 0, 0.1);  // projected: 0, 3, 1 -> 0-1, 1-3 in metres
    Grafik_Dimension_Chain(3, x, y, 0, 10, 0, 0, 0.1);  // a vertical line downwards: 2-1, 1-0 by y
    const Texts t = Texts_Of(Written());
    ASSERT_EQ(t.numbers.size(), 4u);
    EXPECT_EQ(t.numbers[0], "1.00");
    EXPECT_EQ(t.numbers[1], "2.00");
    EXPECT_EQ(t.numbers[2], "1.00");
    EXPECT_EQ(t.numbers[3], "1.00");
}

}  // namespace
