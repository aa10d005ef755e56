// Print-list graphics: block header, axis directions, primitives, texts, groups and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "drawing_capture.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

constexpr double PI = 3.141592653589793;

TEST(GrafikBlock, HeaderWithTitles) {
    Capture list;
    GrafikTitles t{};
    strcpy(t.lines[0], "Oben 1");
    strcpy(t.lines[2], "Oben 3");
    strcpy(t.lines[4], "Unten 2");
    Grafik_Begin(list.stream(), 0, 26, 15, 0, 1, 1, 0, &t);
    EXPECT_EQ(list.text(), "#SHOWGRAFIC\n 1 0 1\n Oben 1\n Oben 3\n 0 1 0\n Unten 2\n-1\n"
                           "0.000000 15.000000 26.000000 0.000000\n");
}

TEST(GrafikBlock, TitleWithoutEndIsCutAndNoTitlesAtAll) {
    Capture list;
    GrafikTitles t{};
    memset(t.lines[1], 'x', sizeof t.lines[1]);  // 80 characters and no end
    Grafik_Begin(list.stream(), 0, 0, 1, 1, 1, 1, 0, &t);
    EXPECT_EQ(list.text(), "#SHOWGRAFIC\n 0 1 0\n " + std::string(79, 'x') + "\n 0 0 0\n-1\n"
                           "0.000000 1.000000 0.000000 1.000000\n");
    Capture plain;
    Grafik_Begin(plain.stream(), 0, 0, 1, 1, 2, 3, 0, nullptr);
    EXPECT_EQ(plain.text(), "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 2.000000 0.000000 3.000000\n");
}

TEST(GrafikBlock, AxisDirectionsMirrorSumAndAngleSign) {
    const struct {
        double x1, y1, x2, y2, angle;
        int x_dir, y_dir;
        double mirror_sum, angle_sign;
        const char *extents;
    } cases[] = {
        {0, 26, 15, 0, 0, 1, 2, 26, -1, "0.000000 15.000000 26.000000 0.000000\n"},
        {15, 0, 0, 26, 0, 3, 0, 26, -1, "15.000000 0.000000 0.000000 26.000000\n"},
        {0, 0, 15, 26, 0, 1, 0, 26, 1, "0.000000 15.000000 0.000000 26.000000\n"},
        // Turned by 90 degrees: the extents of the turned rectangle, each axis as given.
        {0, 26, 15, 0, PI / 2, 1, 2, -15, -1, "0.000000 26.000000 0.000000 -15.000000\n"},
    };
    for (const auto &c : cases) {
        Capture list;
        Grafik_Begin(list.stream(), c.x1, c.y1, c.x2, c.y2, 1, 1, c.angle, nullptr);
        const GrafikState *g = Grafik_State();
        EXPECT_EQ(g->x_dir, c.x_dir);
        EXPECT_EQ(g->y_dir, c.y_dir);
        EXPECT_NEAR(g->mirror_sum, c.mirror_sum, 1e-12);
        EXPECT_EQ(g->angle_sign, c.angle_sign);
        const std::string text = list.text();
        EXPECT_EQ(text.substr(text.rfind("-1\n") + 3), c.extents);
    }
}

TEST(GrafikBlock, TextAngleFollowsTheAngleSign) {
    Capture list;
    Grafik_Begin(list.stream(), 15, 0, 0, 26, 1, 1, 0, nullptr);  // x backwards: sign -1
    Grafik_Set_Text_Angle(0.5);
    EXPECT_EQ(Grafik_Text_Angle(), -0.5);
    Grafik_Set_Text_Angle(-20);
    EXPECT_NEAR(Grafik_Text_Angle(), 20 - 3 * 2 * PI, 1e-12);
    Grafik_Set_Text_Angle(-2 * PI);
    EXPECT_EQ(Grafik_Text_Angle(), 2 * PI);  // 2 pi itself stays
    Grafik_Set_Text_Angle(-1e15);            // far out: still brought into (0, 2 pi]
    EXPECT_GT(Grafik_Text_Angle(), 0);
    EXPECT_LE(Grafik_Text_Angle(), 2 * PI);
}

TEST(GrafikPrimitives, LineInBothFilesAndTheBoundingBox) {
    Capture list, plot;
    Grafik_Begin(list.stream(), 0, 26, 15, 0, 1, 1, 0, nullptr);
    Plot_Open(plot.stream(), 0, 26, 15, 0, 1.0, 0.0, "t");
    Plot_Set_Pen(3);
    Plot_Set_Filling(2);
    Grafik_Reset_Bounds();
    Grafik_Line(1, 1, 4, 2);
    Plot_Close();
    EXPECT_EQ(Lines_With(list.text(), " 1  "), " 1  1.000000 1.000000 4.000000 2.000000\n");
    EXPECT_EQ(Lines_With(plot.closed_text(), "@"),
              "-line @1 ( @1 1.000000 25.000000 ) #2 3 0 1 0.0\n-point @2 4.000000 24.000000\n");
    double b[4];
    Grafik_Bounds(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 4);
    EXPECT_EQ(b[3], 2);
}

TEST(GrafikPrimitives, TurnedDrawingLeavesTheCallersPointsAlone) {
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 2, 2, PI / 6, nullptr);
    const double x[] = {0.1, 4.3, 2.7}, y[] = {0.7, 0.2, 3.9};
    const double x0[] = {0.1, 4.3, 2.7}, y0[] = {0.7, 0.2, 3.9};
    Grafik_Polygon_Area(3, x, y);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(x[i], x0[i]);
        EXPECT_EQ(y[i], y0[i]);
    }
    double px, py;
    Grafik_World_To_Paper(2, 0, &px, &py);  // turned by -30 degrees, then doubled
    EXPECT_NEAR(px, 2 * 2 * std::cos(PI / 6), 1e-12);
    EXPECT_NEAR(py, -2 * 2 * std::sin(PI / 6), 1e-12);
}

TEST(GrafikPrimitives, RectanglesPolylinesAndPatterns) {
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Grafik_Set_Patterns(1);
    Grafik_Fill_Rectangle(4, 3, 1, 1);  // swapped corners in a normal block
    const double x[] = {0, 1, 2}, y[] = {0, 1, 0};
    Grafik_Polyline(-3, x, y);
    Grafik_Polyline(3, x, y);
    Grafik_Polyline(1, x, y);
    Grafik_Set_Patterns(0);
    Grafik_Set_Pattern(17);
    Grafik_Fill_Polygon(3, x, y);
    Grafik_Set_Patterns(1);
    Grafik_Set_Pattern(17);
    const std::string text = list.text();
    EXPECT_EQ(Lines_With(text, " 24 "), " 24  1.000000 3.000000 4.000000 1.000000\n");
    // Open: two lines; closed: two and the line from the first point to the last.
    EXPECT_EQ(Lines_With(text, " 1  "),
              " 1  0.000000 0.000000 1.000000 1.000000\n 1  1.000000 1.000000 2.000000 0.000000\n"
              " 1  0.000000 0.000000 1.000000 1.000000\n 1  1.000000 1.000000 2.000000 0.000000\n"
              " 1  0.000000 0.000000 2.000000 0.000000\n");
    EXPECT_EQ(Lines_With(text, " 18 "), "");  // patterns off: no fill at all
    EXPECT_EQ(Lines_With(text, " 20 "), " 20  0\n 20  17\n");
}

TEST(GrafikPrimitives, CoordinatesThatAreNoNumbersDrawNothing) {
    Capture list, plot;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Plot_Open(plot.stream(), 0, 0, 10, 10, 1.0, 0.0, "t");
    const double x[] = {0, NAN, 2}, y[] = {0, 1, 0};
    Grafik_Line(0, 0, INFINITY, 1);
    Grafik_Polygon_Area(3, x, y);
    Grafik_Fill_Rectangle(0, 0, NAN, 1);
    Grafik_Text(NAN, 1, "x");
    Grafik_Text_Rotated_Centred(1, NAN, "x");
    Plot_Close();
    const std::string text = list.text();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("\n 1 "), std::string::npos);
    const std::string p = plot.closed_text();
    EXPECT_EQ(p.substr(p.find("*ENTITIES")), "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n*EOI\n\n");
}

TEST(GrafikTexts, CommandsAlignmentCodesAndPlotJustification) {
    Capture list, plot;
    Grafik_Begin(list.stream(), 0, 10, 10, 0, 1, 1, 0, nullptr);  // mirror sum 10
    Plot_Open(plot.stream(), 0, 10, 10, 0, 1.0, 0.0, "t");
    Plot_Set_Font(2);
    Grafik_Text(1, 2, "a");
    Grafik_Text_Centred(1, 2, "b");
    Grafik_Text_Vertical(1, 2, "c");
    Grafik_Text_4_1(1, 2, "d");
    Grafik_Text_2_4(1, 2, "e");
    Grafik_Text_0_4(1, 2, "f");
    Grafik_Text_Aligned(1, 2, 7, 9, "%d%%", 5);  // other choices count as 2 and 3: code 225
    Grafik_Text_Right(1, 2, "g");
    Plot_Close();
    EXPECT_EQ(Lines_With(list.text(), "\xAE"),
              " 2 1.000000 2.000000 \xAE" "a\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 210 \xAE" "b\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 466 \xAE" "c\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 212 \xAE" "d\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 226 \xAE" "e\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 202 \xAE" "f\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 225 \xAE" "5%\xAF\n"
              " 9 1.000000 2.000000 1.000000 2.000000 210 \xAE" "g\xAF\n");
    EXPECT_EQ(Lines_With(plot.closed_text(), "-text"),
              "-text / 1 2 2 2 1 7 1.000000 8.000000 0. 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 5 1.000000 8.000000 0. 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 5 1.000000 8.000000 90. 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 6 1.000000 8.000000 0. 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 8 1.000000 8.000000 0. 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 2 1.000000 8.000000 0. 1.2 0. 0.\n"
              "-text / 1 3 2 2 1 5 1.000000 8.000000 0.000000 1.2 0. 0.\n"
              "-text / 1 2 2 2 1 5 1.000000 8.000000 0. 1.2 0. 0.\n");
}

TEST(GrafikTexts, RotatedTextsTurnTheirPoint) {
    Capture list, plot;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, PI / 2, nullptr);
    Plot_Open(plot.stream(), 0, 0, 10, 10, 1.0, PI / 2, "t");
    Grafik_Set_Text_Angle(PI / 2);
    Grafik_Text_Rotated(0, 3, "r");  // turned by -90 degrees: (3, 0)
    Plot_Close();
    const std::string text = list.text();
    EXPECT_NE(text.find(" 14 0.000000 0\n 3 3.000000 0.000000 \xAE" "r\xAF\n"), std::string::npos);
    EXPECT_EQ(Lines_With(plot.closed_text(), "-text"),
              "-text / 1 2 0 2 1 7 3.000000 0.000000 180.000000 1.2 0. 0.\n");
}

TEST(GrafikGroups, NestedGroupsPutBackWhatEachSaved) {
    Capture list, plot;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0.25, nullptr);
    Plot_Open(plot.stream(), 0, 0, 10, 10, 1.0, 0.25, "t");
    Grafik_Set_Colour_Mode(1);
    Plot_Set_Pen(1);
    Plot_Set_Font(1);
    Grafik_Group_Begin();
    Plot_Set_Pen(2);
    Grafik_State()->angle = 0.0;
    Grafik_Group_Begin();  // inner group: saves pen 2 and angle 0
    Plot_Set_Pen(3);
    Plot_Set_Font(5);
    Grafik_State()->angle = 1.0;
    Grafik_Group_End();
    EXPECT_EQ(Plot_State()->pen, 2);
    EXPECT_EQ(Grafik_State()->angle, 0.0);
    EXPECT_EQ(Plot_State()->saved_pen, 1);  // the outer group's copy is the innermost again
    Grafik_Group_End();
    EXPECT_EQ(Plot_State()->pen, 1);
    EXPECT_EQ(Plot_State()->font, 1);
    EXPECT_EQ(Grafik_State()->angle, 0.25);
    Grafik_Group_End();  // an end without a begin writes its bracket and changes nothing
    EXPECT_EQ(Plot_State()->pen, 1);
    Plot_Close();
    plot.closed_text();
    EXPECT_EQ(Lines_With(list.text(), " 3"), " 30\n 30\n 31\n 31\n 31\n");
    EXPECT_EQ(Lines_With(list.text(), " 5"), " 52\n 52\n 53\n 53\n 53\n");
}

TEST(GrafikColours, ModeLightnessAndClamping) {
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Grafik_Set_Colour_Mode(0);
    Grafik_Set_Colour(255, 100, 100);
    EXPECT_EQ(list.text().find("50 "), std::string::npos);  // stored, not written
    Grafik_Set_Colour_Mode(1);
    Grafik_Set_Lightness(0);  // writes the stored colour
    Grafik_Set_Colour(128, 128, 128);
    Grafik_Set_Lightness(50);  // grey stays grey: 128 * 1.5 = 192
    Grafik_Set_Lightness(100);  // a light colour lightened: held at 255
    Grafik_Set_Lightness(0);
    Grafik_Set_Colour(300, -20, 60);  // held to 0..255 when stored
    Grafik_Set_Colour2(30, 30, 150);
    Grafik_Use_Colour2(0);
    EXPECT_EQ(Lines_With(list.text(), "5"),
              "50 255 100 100\n50 128 128 128\n50 192 192 192\n50 255 255 255\n50 128 128 128\n"
              "50 255 0 60\n51 30 30 150\n50 30 30 150\n");
    int r, g, b;
    Grafik_Unpack_Colour(Grafik_Pack_Colour(300, 20, -4), &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 0);
    Grafik_Unpack_Colour(Grafik_Pack_Colour(1, 2, 3), &r, nullptr, &b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b, 3);
}

TEST(GrafikColours, DashAndPatternColourCommands) {
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    for (int type : {1, 2, 3, 4, 9}) Grafik_Set_Dash(type);
    Grafik_Pattern_Colour(7, 12);
    Grafik_Set_Patterns(0);
    Grafik_Pattern_Colour(7, 12);
    Grafik_Set_Patterns(1);
    const std::string text = list.text();
    EXPECT_EQ(text.substr(text.find(" 38")),
              " 38 2 0.1 0.1 0\n 38 2 0.03 0.05 0\n 38 4 0.28 0.05 0.04 0.05 0\n 38 2 0.01 0.28 0\n"
              " 38 0   0\n61\n62 7\n59\n 20  12\n60\n20 0\n");
}

TEST(GrafikScale, ChoiceOfScaleTellsTheUserWhenNoneFits) {
    zqhost::test::Session session;
    const double scales[] = {10, 20, 50};
    // Room 10 x 20 cm for 100 x 150 cm: 1:10 just fills the width (no room to spare), 1:20 fits.
    EXPECT_EQ(Grafik_Choose_Scale(10, 20, 100, 150, 3, scales), 1);
    EXPECT_TRUE(session.boxes().empty());
    EXPECT_EQ(Grafik_Choose_Scale(1, 1, 100, 150, 3, scales), -1);
    ASSERT_EQ(session.boxes().size(), 1u);
    std::string shown;
    for (const auto &line : session.boxes()[0].lines) shown += line + "|";
    EXPECT_NE(shown.find("Benötigter Maßstab für Darstellung in der Druckliste zu klein!"_cp),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("  -> Geometriedaten überprüfen und korrigieren."_cp), std::string::npos);
}

TEST(GrafikSort, Comparators) {
    double v[] = {3, 1, 2, 1};
    qsort(v, 4, sizeof(double), Compare_Double_Desc);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[3], 1);
    qsort(v, 4, sizeof(double), Compare_Double_Asc);
    EXPECT_EQ(v[0], 1);
    double pairs[3][2] = {{0, 5}, {1, 2}, {2, 9}};
    qsort(pairs, 3, sizeof pairs[0], Compare_Pair_Second_Asc);
    EXPECT_EQ(pairs[0][0], 1);
    qsort(pairs, 3, sizeof pairs[0], Compare_Pair_Second_Desc);
    EXPECT_EQ(pairs[0][0], 2);
    EXPECT_EQ(Compare_Double_Asc(&v[0], &v[1]), 0);
}

}  // namespace
