// Counting rules of the drawing symbols: arrows of the load bands and member loads, ticks of the
// diagrams and their numbers, the points a dimension chain consumes, the bar mark's threshold and
// index guards; the format-free texts; the unit range of a degenerate quick plot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../printlist/drawing_capture.h"
#include "extras/zoduvera/diagrams.h"
#include "extras/zoduvera/dimension_chain.h"
#include "extras/zoduvera/symbols.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"

namespace {

using namespace zoduvera;
constexpr double PI = 3.141592653589793;

// A block with the given paper scale and upward y axis (or a downward one).
void Begin(Capture &c, double scale, bool y_down = false) {
    Grafik_Set_Patterns(1);
    Grafik_Set_Colour_Mode(0);
    if (y_down) Grafik_Begin(c.stream(), 0, 100, 100, 0, scale, scale, 0, nullptr);
    else Grafik_Begin(c.stream(), 0, 0, 100, 100, scale, scale, 0, nullptr);
}

int Groups(const std::string &text) { return Count_Lines(text, " 30"); }

// Arrows of a band: about five (uniform) or one half (linear) per paper cm along x, at least 2
// steps, never more than 1000; arrows of a member load: one per 200 (300 axial) world units.
TEST(SymbolCounts, ArrowsOfBandsAndMemberLoads) {
    struct Case {
        const char *what;
        int kind;  // 0 uniform band, 1 linear band, 2 member load in y, 3 axial member load
        double scale, x2, p1, p2;
        int arrows;
    };
    const Case cases[] = {
        {"uniform, 0.02 cm per unit over 1000 units: 100 steps", 0, 0.02, 1000, 1, 1, 101},
        {"uniform, a short band still gets two steps", 0, 0.02, 1, 1, 1, 3},
        {"uniform, a negative length gets two steps", 0, 0.02, -50, 1, 1, 3},
        {"uniform, a band of a kilometre at 1 cm per unit is capped", 0, 1.0, 1e5, 1, 1, 1001},
        {"linear, 0.02 cm per unit over 1000 units: 10 steps", 1, 0.02, 1000, 0, 10, 11},
        {"linear, capped", 1, 1.0, 1e7, 0, 10, 1001},
        {"member of 150: one step", 2, 1.0, 150, 1, 1, 2},
        {"member of 1000: five steps", 2, 1.0, 1000, 5, 3, 6},
        {"member of 1e9: capped", 2, 1.0, 1e9, 5, 3, 1001},
        {"axial 4 to 0 on 900: three arrows, the fourth ordinate is 0", 3, 1.0, 900, 4, 0, 3},
        {"axial 4 to -4 on 900: four arrows", 3, 1.0, 900, 4, -4, 4},
        {"axial without load: the member only", 3, 1.0, 900, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Capture list;
        Begin(list, c.scale);
        switch (c.kind) {
            case 0: Grafik_Load_Band_Uniform(0, 0, c.x2, 0, 10, 0.3, "q"); break;
            case 1: Grafik_Load_Band_Linear(0, 0, c.x2, 0, c.p1, c.p2, 0.3, "q"); break;
            case 2: Grafik_Member_Load_Y(0, 0, c.x2, 0, c.p1, c.p2); break;
            case 3: Grafik_Member_Load_Axial(0, 0, c.x2, 0, c.p1, c.p2); break;
        }
        // One group for the band itself; member loads have none of their own.
        EXPECT_EQ(Groups(list.text()) - (c.kind < 2 ? 1 : 0), c.arrows) << c.what;
    }
    Capture none;
    Begin(none, 1.0);
    Grafik_Load_Band_Uniform(3, 0, 3 + 0.5e-5, 0, 10, 0.3, "q");
    Grafik_Load_Band_Linear(3, 0, 3 + 0.5e-5, 0, 10, 5, 0.3, "q");
    EXPECT_EQ(none.text().find(" 30"), std::string::npos);
}

// The member load in y with 5 and 3 over 1000 units: arrows of 5, 4.6, 4.2, 3.8, 3.4, 3 with the
// tip on the member, head length 0.35 p and width 40.
TEST(SymbolCounts, MemberLoadOrdinates) {
    Capture list;
    Begin(list, 1.0);
    Grafik_Member_Load_Y(0, 0, 1000, 0, 5, 3);
    const std::string shafts = list.text();
    const double p[] = {5, 4.6, 4.2, 3.8, 3.4, 3};
    for (int k = 0; k < 6; ++k) {
        char line[96];
        std::snprintf(line, sizeof line, " 1  %lf %lf %lf %lf\n", 200.0 * k, 0.0, 200.0 * k, p[k]);
        EXPECT_NE(shafts.find(line), std::string::npos) << line;
        // Head strokes end 0.35 p back along the shaft and 20 to either side of it.
        std::snprintf(line, sizeof line, " 1  %lf %lf %lf %lf\n", 200.0 * k, 0.0, 200.0 * k - 20,
                      0.35 * p[k]);
        EXPECT_NE(shafts.find(line), std::string::npos) << line;
    }
}

// The numbers along the value axis of the vertical diagram: the half range cut to its first
// significant digit, and the tick that falls on the end of the range only while the step is exact.
TEST(SymbolCounts, TicksOfTheVerticalDiagram) {
    struct Case {
        std::vector<double> values;
        const char *numbers;
    };
    const Case cases[] = {
        {{0, 2, 5}, "2|4|"},
        {{0, 0.25, 0.5}, "0.2|0.4|"},
        {{0, 0.02, 0.04}, "0.02|0.04|"},
        {{0, 25, 50}, "20|40|"},
        {{0, 20, 40}, "20|"},  // 2 x 10.000000000000002 misses 40
        {{-6, 0, 6}, "0|-6|6|"},
        {{-5, -2, 0}, "-2|-4|"},
        {{4, 4, 4}, "2|4|"},
        {{0, 0, 0}, ""},
    };
    for (const Case &c : cases) {
        Capture list;
        Grafik_Begin(list.stream(), 0, 0, 20, 20, 1, 1, 0, nullptr);
        const double pos[] = {0, 1, 2};
        std::vector<double> v = c.values;
        ASSERT_EQ(Grafik_Vertical_Diagram(0, 0, 6, 4, pos, v.data(), 3, "N", "", 0.3), 1);
        std::string numbers;
        for (const std::string &line : {Lines_With(list.text(), " 10 ")}) {
            size_t at = 0;
            while ((at = line.find('\xAE', at)) != std::string::npos) {
                const size_t end = line.find('\xAF', at);
                const std::string t = line.substr(at + 1, end - at - 1);
                if (t != "N") numbers += t + "|";
                at = end;
            }
        }
        EXPECT_EQ(numbers, c.numbers) << c.values[0] << " .. " << c.values[2];
    }
}

TEST(SymbolCounts, RefusedVerticalDiagramsWriteNothing) {
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 20, 20, 1, 1, 0, nullptr);
    const std::string header = list.text();
    std::vector<double> pos(101), v(101, 1.0);
    for (int i = 0; i < 101; ++i) pos[size_t(i)] = i;
    EXPECT_EQ(Grafik_Vertical_Diagram(0, 0, 6, 4, pos.data(), v.data(), 1, "", "", 0.3), 0);
    EXPECT_EQ(Grafik_Vertical_Diagram(0, 0, 6, 4, pos.data(), v.data(), 101, "", "", 0.3), 0);
    EXPECT_EQ(Grafik_Vertical_Diagram(0, 0, 6, 0.09, pos.data(), v.data(), 3, "", "", 0.3), 0);
    // 1.4 high with h 0.3: 1.01 left with a caption, 1.4 without; 0.38 high is too low with one.
    EXPECT_EQ(Grafik_Vertical_Diagram(0, 0, 6, 0.48, pos.data(), v.data(), 3, "", "Bild", 0.3), 0);
    EXPECT_EQ(Grafik_Vertical_Diagram_Even(0, 0, 6, 4, 0, 0.05, v.data(), 3, "", "", 0.3), 0);
    EXPECT_EQ(list.text(), header);
}

// X-y diagram ticks: decimals from the step, no tick at 0, a step that does not divide the range
// stops short of its end, and tiny steps are capped.
TEST(SymbolCounts, TicksOfTheXyDiagram) {
    struct Case {
        double step;
        int ticks;
        const char *first_label;
    };
    const Case cases[] = {{0.05, 1000, "0.05"}, {25, 3, "25"}, {30, 3, "30"}, {0.5, 199, "0.5"}, {1e-9, 1000, "0.00"}};
    for (const Case &c : cases) {
        Capture list;
        XyDiagram d;
        XyDiagram_Init(&d);
        d.x_step = c.step;
        EXPECT_EQ(Grafik_Diagram_Begin(list.stream(), &d), 0);
        EXPECT_EQ(Count_Lines(list.text(), " 4 2"), c.ticks + 1) << c.step;  // + the y axis pen
        EXPECT_NE(list.text().find(std::string("\xAE") + c.first_label + "\xAF"), std::string::npos) << c.step;
        EXPECT_EQ(Grafik_Diagram_End(), 4);
    }
    XyDiagram empty;
    XyDiagram_Init(&empty);
    empty.x_max = 0.0004;
    Capture list;
    EXPECT_EQ(Grafik_Diagram_Begin(list.stream(), &empty), 1);
    EXPECT_EQ(Grafik_Diagram_End(), 0);
    const double x[] = {1, 2};
    Grafik_Quick_Plot(list.stream(), 2, x, x, 1, 0, 4, 4);
    EXPECT_EQ(list.text(), "");
}

// All x (or all y) zero: the quick plot draws the unit range instead of an infinite scale.
TEST(SymbolCounts, QuickPlotOfADegenerateRange) {
    XyDiagram d;
    XyDiagram_Init(&d);
    Capture open;
    ASSERT_EQ(Grafik_Diagram_Begin(open.stream(), &d), 0);
    Capture list;
    const double x[] = {0, 0, 0}, y[] = {1, 3, 2};
    Grafik_Quick_Plot(list.stream(), 3, x, y, 1, 0, 4, 6);
    EXPECT_EQ(Grafik_State()->sx, 4.0);
    EXPECT_EQ(Grafik_State()->sy, 2.0);
    // The x range 0 to 1 at 4 cm per unit, the y range 0 to 3 at 2 cm, 1 cm around.
    EXPECT_NE(list.text().find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-1.000000 5.000000 -1.000000 7.000000\n"
                               " 1  0.000000 0.000000 4.000000 0.000000\n"),
              std::string::npos) << list.text();
    EXPECT_EQ(list.text().find("nan"), std::string::npos);
    EXPECT_EQ(list.text().find("inf"), std::string::npos);
}

// A chain consumes its list: every point released, the array empty; fewer than two points and an
// unknown order leave the list alone.
TEST(SymbolCounts, ChainsConsumeTheirPoints) {
    struct Case {
        const char *what;
        std::vector<double> xs;
        int order;
        const char *unit;
        double divisor;
        int dimensions;
        int left;
    };
    const Case cases[] = {
        {"three points left to right", {0, 100, 250}, 2, nullptr, 1, 2, 0},
        {"three points right to left", {250, 0, 100}, 0, "m", 1, 2, 0},
        {"coincident points are skipped", {0, 100, 100, 250}, 2, "mm", 1, 2, 0},
        {"cm with divisor 0 draws nothing", {0, 100, 250}, 2, "cm", 0, 0, 0},
        {"one point stays", {5}, 2, nullptr, 1, 0, 1},
        {"unknown order stays", {0, 100}, 4, nullptr, 1, 0, 2},
    };
    for (const Case &c : cases) {
        Capture list;
        Begin(list, 0.05);
        PtrArr points;
        for (double x : c.xs) ASSERT_EQ(Dimension_Point_Add(&points, x, 7.0), 1);
        Grafik_Dimension_Chain_Axis(&points, c.unit, c.order, -20.0, 0.25, c.divisor, 0);
        EXPECT_EQ(Ptrarr_Count(&points), c.left) << c.what;
        // Each dimension is one group.
        EXPECT_EQ(Groups(list.text()), c.dimensions) << c.what;
        for (int i = 0; i < Ptrarr_Count(&points); ++i) free(Ptrarr_Get(&points, i));
        Ptrarr_Free_Items(&points);
    }
    EXPECT_EQ(Grafik_Dimension_Chain(nullptr, nullptr, 0, 0, 0, 0.25, 1, 0), 0.0);
}

}  // namespace
