// Pen table and bar drawings: pens and roles, pen selection, bar bands, rings, bent bars and the
// labels of bar groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing_capture.h"
#include "printlist/grafik.h"
#include "printlist/pens.h"

namespace {

class Pens : public ::testing::Test {
protected:
    void SetUp() override {
        Grafik_Begin(list.stream(), 0, 0, 20, 20, 1, 1, 0, nullptr);
        Grafik_Set_Colour_Mode(1);
        Grafik_Set_Patterns(1);
        Grafik_Set_Lightness(0);
        Grafik_Init_Pens();
        block = list.text().size();
    }
    // What was written after the block header.
    std::string Written() { return list.text().substr(block); }
    Capture list;
    size_t block = 0;
};

TEST_F(Pens, TableAndRoles) {
    const struct {
        int pen, result, r, g, b;
    } cases[] = {{0, 0, 0, 0, 0},      {3, 0, 255, 100, 100}, {7, 0, 30, 30, 150},
                 {16, 0, 72, 69, 126}, {20, 0, 171, 12, 36},  {21, 1, 0, 0, 0},
                 {28, 1, 0, 0, 0},     {29, 0, 0, 0, 0},      {30, 1, 0, 0, 0},
                 {-1, 1, 0, 0, 0}};
    for (const auto &c : cases) {
        int r = -9, g = -9, b = -9;
        EXPECT_EQ(Grafik_Pen_Colour(c.pen, &r, &g, &b), c.result) << c.pen;
        EXPECT_EQ(r, c.r) << c.pen;
        EXPECT_EQ(g, c.g) << c.pen;
        EXPECT_EQ(b, c.b) << c.pen;
    }
    const int *roles = Grafik_Pen_Roles();
    EXPECT_EQ(roles[0], 20);
    EXPECT_EQ(roles[18], 13);
    EXPECT_EQ(roles[PEN_ROLE_CURRENT_A], 1);
    EXPECT_EQ(roles[PEN_ROLE_LABEL], 0);
    EXPECT_EQ(roles[PEN_ROLE_CURRENT_B], 0);
    EXPECT_EQ(roles[27], 34);
    Grafik_Set_Current_Pens(5, 6);
    EXPECT_EQ(roles[19], 5);
    EXPECT_EQ(roles[23], 6);
    Grafik_Init_Pens2();
    EXPECT_EQ(Grafik_Pen_Table2()->rgb[29][2], 236);
    EXPECT_EQ(Grafik_Pen_Roles2()[36], 34);
}

TEST_F(Pens, SelectionWritesOnlyDefinedPens) {
    Grafik_Select_Pen(21);
    Grafik_Select_Pen(30);
    Grafik_Select_Pen(3);
    Grafik_Init_Pens2();
    Grafik_Select_Pen2(29);
    EXPECT_EQ(Written(), "50 255 100 100\n50 252 250 236\n");
}

TEST_F(Pens, LineAndCircleInTheirOwnGroups) {
    Grafik_Line_Pen(0, 0, 1, 0, 7, 3);
    Grafik_Line_Pen(0, 0, 1, 0, -1, 3);  // nothing
    Grafik_Line_Pen(0, 0, 1, 0, 7, -1);  // nothing
    EXPECT_EQ(Written(), " 30\n 52\n50 30 30 150\n 4 3\n 1  0.000000 0.000000 1.000000 0.000000\n"
                         " 31\n 53\n");
    const size_t before = list.text().size();
    Grafik_Circle_Pens(5, 5, 1, 13, 64, 1, 7);
    const std::string circle = list.text().substr(before);
    EXPECT_EQ(circle.substr(0, 43), " 30\n 52\n50 128 64 0\n 20  64\n 18 32 6.000000");
    EXPECT_NE(circle.find("\n 4 1\n50 30 30 150\n 1  6.000000 5.000000 "), std::string::npos);
    EXPECT_EQ(circle.substr(circle.size() - 8), " 31\n 53\n");
}

TEST_F(Pens, BarBands) {
    Grafik_Bar_Band(0, 0, 10, 0, 0.005, 0);  // thin: a line
    Grafik_Bar_Band(0, 0, 10, 0, 1.0, 1);    // plot form: a line
    Grafik_Bar_Band(0, 0, 10, 0, 1.0, 0);    // a band of its width
    EXPECT_EQ(Written(), " 1  0.000000 0.000000 10.000000 0.000000\n"
                         " 1  0.000000 0.000000 10.000000 0.000000\n"
                         " 18 4 0.000000 0.500000 10.000000 0.500000 10.000000 -0.500000 "
                         "0.000000 -0.500000 \n");
}

TEST_F(Pens, RingsAndBentBars) {
    Grafik_Ring(10, 10, 2, 1, 65, 2, 34, 1, 0);  // more than 64 corners
    Grafik_Ring(10, 10, 2, 1, 0, 2, 34, 1, 0);   // no corner
    Grafik_Ring(10, 10, 2, 1, 4, -1, 34, 1, 0);  // no fill pen
    Grafik_Ring(10, 10, 2, 1, 4, 2, 34, -1, -1);
    EXPECT_EQ(Written(), "");
    Grafik_Ring(10, 10, 2, 1, 4, 2, 34, 1, 0);
    const std::string ring = Written();
    EXPECT_NE(ring.find(" 20  34\n 18 10 12.000000 10.000000 "), std::string::npos);  // 2n + 2
    EXPECT_NE(ring.find("\n 4 2\n"), std::string::npos);
    EXPECT_EQ(Count_Lines(ring, " 1  "), 8);  // the outer and the inner square outlined

    const size_t before = list.text().size();
    Grafik_Bar_Arc(10, 10, 2, 0, 90, -1, 0, 7, 0.3, 0);  // 11.25 degree steps: 9 points, 8 bars
    const std::string arc = list.text().substr(before);
    EXPECT_EQ(Count_Lines(arc, " 18 4 "), 8);
    EXPECT_NE(arc.find(" 20  64\n"), std::string::npos);
}

TEST_F(Pens, BarLabels) {
    const struct {
        int count;
        double diameter, spacing;
        const char *label;  // null: nothing drawn
        const char *box;
    } cases[] = {
        {4, 1.2, 15, "4\x8c" "12/15", "    "},
        {4, 1.25, 0, "4\x8c" "12.5", "    "},
        {4, 1.2, 0, "4\x8c" "12", "   "},
        {3, 1.25, 12.5, "3\x8c" "12.5/12.5", "     "},
        {0, 1.0, 20, "\x8c" "10/20", "   "},
        {-2, 1.25, 20, "\x8c" "12.5/20.0", "    "},
        {-1, 1.2, 0, "", nullptr},  // a negative count without spacing: empty text, no box
        {0, 1.2, 0, nullptr, nullptr},
        {4, 0.0005, 15, nullptr, nullptr},
        {4, -1.2, 15, nullptr, nullptr},
        {4, NAN, 15, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        Capture one;
        Grafik_Redirect(one.stream());
        Grafik_Bar_Label(3, 4, c.count, c.diameter, c.spacing);
        Grafik_Restore_Stream();
        const std::string text = one.text();
        if (c.label == nullptr) {
            EXPECT_EQ(text, "") << c.count << " " << c.diameter;
            continue;
        }
        EXPECT_NE(text.find(" 9 3.000000 4.000000 3.000000 4.000000 210 \xAE" + std::string(c.label) + "\xAF\n"),
                  std::string::npos)
            << text;
        if (c.box) {  // a blank box of text height 0.2 behind the label
            EXPECT_NE(text.find(" 13 0.200000\n 30\n 52\n 20  0\n"), std::string::npos) << text;
            EXPECT_NE(text.find(" 210 \xAE" + std::string(c.box) + "\xAF\n"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find(" 13 "), std::string::npos) << text;
        }
    }
}

}  // namespace
