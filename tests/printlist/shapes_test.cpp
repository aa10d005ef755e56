// Drawing shapes: arc vertices, sectors, circles and rings in both files, frames, polygons with
// holes, bands, arrows and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_capture.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"

namespace {

constexpr double DEG = 3.141592653589793 / 180;

// The numbers of every line command " 1  x1 y1 x2 y2".
std::vector<std::vector<double>> Line_Commands(const std::string &text) {
    std::vector<std::vector<double>> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        double a, b, c, d;
        if (sscanf(line.c_str(), " 1  %lf %lf %lf %lf", &a, &b, &c, &d) == 4 && line[1] == '1' &&
            line[2] == ' ')
            out.push_back({a, b, c, d});
    }
    return out;
}

// The chords of an arc of radius 1 about the origin must join these vertices (degrees).
void Expect_Chords(const std::string &text, const std::vector<double> &vertices) {
    const auto lines = Line_Commands(text);
    ASSERT_EQ(lines.size(), vertices.size() - 1);
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        EXPECT_NEAR(lines[i][0], std::cos(vertices[i] * DEG), 5e-7) << i;
        EXPECT_NEAR(lines[i][1], std::sin(vertices[i] * DEG), 5e-7) << i;
        EXPECT_NEAR(lines[i][2], std::cos(vertices[i + 1] * DEG), 5e-7) << i;
        EXPECT_NEAR(lines[i][3], std::sin(vertices[i + 1] * DEG), 5e-7) << i;
    }
}

class Shapes : public ::testing::Test {
protected:
    void SetUp() override {
        // The bounding box outlives a drawing block: start every test with an empty one.
        Grafik_Reset_Bounds();
        Grafik_Begin(list.stream(), -5, -5, 15, 15, 1, 1, 0, nullptr);
        Grafik_Set_Colour_Mode(1);
        Grafik_Set_Patterns(1);
    }
    void Open_Plot(int filling) {
        Plot_Open(plot.stream(), -5, -5, 15, 15, 1.0, 0.0, "t");
        Plot_Set_Pen(4);
        Plot_Set_Filling(filling);
    }
    std::string Plot_Entities() {
        Plot_Close();
        const std::string text = plot.closed_text();
        return text.substr(text.find("-setlayer 0\n") + 12);
    }
    Capture list, plot;
};

TEST_F(Shapes, ArcVerticesOnTheGrid) {
    Grafik_Arc(0, 0, 2, 350, 20);  // crosses 0 degrees
    Expect_Chords(list.text(), {350, 354.375, 360, 365.625, 370});
}

TEST_F(Shapes, ArcEndsWithAShortChord) {
    Grafik_Arc(0, 0, 2, 30, 55);
    std::vector<double> v{30};
    for (int k = 6; k <= 15; ++k) v.push_back(k * 5.625);  // 33.75 ... 84.375
    v.push_back(85);
    Expect_Chords(list.text(), v);
}

TEST_F(Shapes, FullCircleAndFarAngles) {
    Grafik_Arc(0, 0, 2, 0, 360);  // steps of pi/16: 32 chords, the last ending at 360
    EXPECT_EQ(Line_Commands(list.text()).size(), 32u);
    Capture other;
    Grafik_Redirect(other.stream());
    Grafik_Arc(0, 0, 2, -1e30, 20);   // far below: brought up by whole turns, no endless loop
    Grafik_Arc(0, 0, 2, NAN, 20);     // no angle: nothing
    Grafik_Restore_Stream();
    EXPECT_EQ(other.text().find("nan"), std::string::npos);
    EXPECT_GE(Line_Commands(other.text()).size(), 1u);
}

TEST_F(Shapes, ArcInThePlotFileAndUnplotted) {
    Open_Plot(0);
    Grafik_Arc(0, 0, 2, 0, 11.25);  // two chords of pi/32
    Grafik_Arc_Unplotted(0, 0, 2, 0, 11.25);
    const std::string p = Plot_Entities();
    EXPECT_EQ(Lines_With(p, "group"), "-opengroup\n-closegroup\n-opengroup\n-closegroup\n");
    // The plotted arc's two chords are line entities; the unplotted one leaves its group empty.
    EXPECT_NE(p.find("-opengroup\n-line @1 ( @1 1.000000 0.000000 ) #2 4 0 1 0.0\n"), std::string::npos);
    EXPECT_NE(p.find("-line @2 ( @3 "), std::string::npos);
    EXPECT_EQ(p.find("-line @3"), std::string::npos);
    EXPECT_EQ(Line_Commands(list.text()).size(), 4u);  // both arcs in the print list
}

TEST_F(Shapes, SectorPointCounts) {
    Grafik_Fill_Sector(0, 0, 2, 30, 60);  // grid point at 90 written, then the end at 90 again
    Grafik_Fill_Sector(0, 0, 2, 30, 55);
    const std::string text = list.text();
    const std::string first = Lines_With(text, " 18 9 ");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find(" 0.000000 1.000000 0.000000 1.000000\n"), std::string::npos);
    const std::string second = Lines_With(text, " 18 8 ");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.find(" 0.000000 1.000000"), std::string::npos);  // nothing beyond 85
}

TEST_F(Shapes, FilledCircleInBothFiles) {
    Open_Plot(-1);
    Grafik_Fill_Circle(2, 3, 4);
    Plot_Set_Filling(5);
    Grafik_Fill_Circle(2, 3, 4);
    const std::string p = Plot_Entities();
    // Filling -1: the polygon in the print list, nothing in the plot file.
    EXPECT_EQ(p, "-opengroup\n-area / 0 5\n"
                 " 2 0 ( @1 ( @1 2.000000 5.000000 ) #2 4 0 0 2.000000 )\n"
                 " 0 ( @2 ( @2 2.000000 1.000000 ) #1 4 0 0 2.000000 )\n"
                 "-closegroup\n*EOI\n\n");
    const std::string polygon = Lines_With(list.text(), " 18 32 ");
    EXPECT_EQ(polygon.substr(0, 30), " 18 32 4.000000 3.000000 3.961");  // from angle 0
    EXPECT_EQ(polygon.back(), '\n');
    EXPECT_NE(polygon[polygon.size() - 2], ' ');  // circles end with "\n" alone
    double b[4];
    Grafik_Bounds(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], -2);  // the box takes the full diameter on each side
    EXPECT_EQ(b[3], 7);
}

TEST_F(Shapes, RingInBothFiles) {
    Open_Plot(1);
    Grafik_Fill_Ring(0, 0, 4, 2);
    const std::string p = Plot_Entities();
    EXPECT_EQ(p, "-opengroup\n-area / 1 1\n"
                 " 2 0 ( @1 ( @1 0.000000 2.000000 ) #2 4 0 0 2.000000 )\n"
                 " 0 ( @2 ( @2 0.000000 -2.000000 ) #1 4 0 0 2.000000 )\n"
                 " 2 0 ( @3 ( @3 0.000000 1.000000 ) #4 4 0 0 1.000000 )\n"
                 " 0 ( @4 ( @4 0.000000 -1.000000 ) #3 4 0 0 1.000000 )\n"
                 "-closegroup\n*EOI\n\n");
    const std::string ring = Lines_With(list.text(), " 18 66 ");
    EXPECT_EQ(ring.substr(0, 25), " 18 66 2.000000 0.000000 ");
    EXPECT_NE(ring.find(" 2.000000 -0.000000 1.000000 0.000000 "), std::string::npos);  // outer end, inner start
}

TEST_F(Shapes, FrameHoleOnlyWhenStrictlyInside) {
    Open_Plot(0);
    Grafik_Fill_Frame(0, 0, 6, 4, 0, 1, 3, 3);  // the hole touches the left edge
    const std::string p = Plot_Entities();
    EXPECT_EQ(Lines_With(p, "-area"), "-area / 0 0\n");
    EXPECT_EQ(Lines_With(list.text(), " 24 "), " 24  0.000000 4.000000 6.000000 0.000000\n");
}

TEST_F(Shapes, FrameInADownwardBlockGetsItsHole) {
    Capture down;
    Grafik_Begin(down.stream(), 0, 26, 15, 0, 1, 1, 0, nullptr);
    Grafik_Fill_Frame(1, 1, 6, 4, 5, 3, 2, 2);  // inner corners given in any order
    const std::string text = down.text();
    EXPECT_EQ(text.substr(text.find("0.000000\n") + 9), " 24  1.000000 1.000000 6.000000 4.000000\n 20  0\n"
                                             " 24  2.000000 3.000000 5.000000 2.000000\n");
}

TEST_F(Shapes, PolygonWithATriangleAndACircleAsHoles) {
    Open_Plot(3);
    const double x[] = {0, 10, 10, 0}, y[] = {0, 0, 10, 10};
    const int counts[] = {3};
    const double hx[] = {1, 3, 2}, hy[] = {1, 1, 3};
    const double cx[] = {7}, cy[] = {7}, areas[] = {3.141592653589793};
    Grafik_Polygon_With_Holes(4, x, y, 1, counts, hx, hy, 1, cx, cy, areas);
    const std::string p = Plot_Entities();
    EXPECT_EQ(Lines_With(p, "-area"), "-area / 2 3\n");
    EXPECT_NE(p.find(" 3 0 ( @5 ( @5 1.000000 1.000000 ) #6 4 0 0 0.0 )\n"), std::string::npos);
    EXPECT_NE(p.find(" 2 0 ( @8 ( @8 7.000000 8.000000 ) #9 4 0 0 1.000000 )\n"), std::string::npos);
    const std::string text = list.text();
    EXPECT_EQ(Lines_With(text, " 18 ").substr(0, 10), " 18 4 0.00");
    EXPECT_NE(text.find(" 20  0\n 18 3 1.000000 1.000000"), std::string::npos);
    EXPECT_NE(text.find(" 18 32 8.000000 7.000000"), std::string::npos);  // radius 1
}

TEST_F(Shapes, BandArrowAndRectangles) {
    Grafik_Band(0, 0, 4, 0, 2, 1);
    const std::string band = list.text();
    EXPECT_EQ(Lines_With(band, " 18 "),
              " 18 4 0.000000 -1.000000 4.000000 -1.000000 4.000000 1.000000 0.000000 1.000000 \n");
    EXPECT_EQ(Line_Commands(band).size(), 4u);

    Capture arrow;
    Grafik_Redirect(arrow.stream());
    Grafik_Arrow(0, 0, 10, 0, 2, 1);
    Grafik_Restore_Stream();
    const auto lines = Line_Commands(arrow.text());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0][2], 10, 1e-12);  // shaft to the tail
    EXPECT_NEAR(lines[1][2], 2, 1e-12);   // head strokes 2 back from the tip, 0.5 aside
    EXPECT_NEAR(std::fabs(lines[1][3]), 0.5, 1e-12);
    EXPECT_NEAR(lines[2][3], -lines[1][3], 1e-12);
    EXPECT_NE(arrow.text().find(" 30\n 52\n"), std::string::npos);
}

TEST_F(Shapes, OblongsAndLabels) {
    Grafik_Fill_Oblong(0, 0, 6, 2);
    EXPECT_NE(list.text().find(" 18 34 -2.000000 1.000000 "), std::string::npos);  // left half from 90
    Capture oblong;
    Grafik_Redirect(oblong.stream());
    Grafik_Oblong(0, 0, 6, 2);
    Grafik_Restore_Stream();
    EXPECT_EQ(Line_Commands(oblong.text()).size(), 34u);  // two sides and 2 x 16 chords

    Capture label;
    Grafik_Redirect(label.stream());
    Grafik_Label_Circle(0, 0, 0.5, 1, "7");  // one character: diameter 2.28 * 0.5
    Grafik_Restore_Stream();
    const std::string text = label.text();
    EXPECT_NE(text.find(" 38 0   0\n 20  0\n 4 2\n 18 32 0.570000 0.000000 "), std::string::npos);
    EXPECT_NE(text.find(" 10 0.000000 0.000000 0.000000 0.000000 210 \xAE" "7\xAF\n"), std::string::npos);
}

}  // namespace
