// One drawing per family of drawing symbols, in a block with upward axes and in one whose y axis
// runs downwards (as in the section drawings), compared with golden print lists. The goldens were
// rendered and looked at: symbols upright on paper, arrow heads at the member, text angles back.
#include <gtest/gtest.h>

#include <string>

#include "../../printlist/drawing_capture.h"
#include "../../printlist/oli_capture.h"
#include "extras/zoduvera/diagrams.h"
#include "extras/zoduvera/dimension_chain.h"
#include "extras/zoduvera/symbols.h"
#include "printlist/grafik.h"
#include "zqhost/cp850.h"

namespace {

using namespace zoduvera;
constexpr double PI = 3.141592653589793;

void Marks_And_Supports() {
    Grafik_Axes_Symbol(2, 2, "x", "z", 1.0, 0.0);
    Grafik_Direction_Arrow(6, 2, 1.0, 0.5, "N");
    Grafik_Level_Mark_Line(10, 3, 3, "+3.00", "OK Decke", 64, 1.0);
    Grafik_Level_Mark(2, 8, "\xF1" "0.00", 0, 1.0);
    Grafik_Level_Mark_Base(6, 8, "-1.20", 1.0);
    Grafik_Support_Symbol(10, 8, 0.0, 64, 1, 1, 1.0);
    Grafik_Ground_Hatch(15, 8, 0.0, 1.0);
}

void Dimension_Bar_Section() {
    Grafik_Dimension_Arrow(2, 2, 12, 2, "l = 5.00 m", "");
    Grafik_Dimension_Arrow(2, 4, 12, 4, "", "2.50");
    Grafik_Bar_Mark(2, 7, 14, 7, 0.1, 2, 4, 15.0, 3.14, 0.03, 2.0, 3);
    Grafik_Section_Line(17, 1, 17, 11, 0.5, "A", "A");
}

void Band_And_Leaders() {
    Grafik_Hatched_Band(2, 2, 12, 2, 1.0, 0);
    Grafik_Leader_Text(4, 3, 7, 6, 0.3, "B\x81gel %d", 8);
    Grafik_Leader_Text_Flag(12, 3, 14, 6, 0, 0.3, "%s", "\x8C" "12 / 100%");
}

void Arrows() {
    Grafik_Arrow_Symbol(4, 2, 0.0, 2, 0.5, 0.4, ARROW_OPEN);
    Grafik_Arrow_Symbol(4, 4, 0.0, 2, 0.5, 0.4, ARROW_CLOSED);
    Grafik_Arrow_Symbol(4, 6, 0.0, 2, 0.5, 0.4, ARROW_FILLED);
    Grafik_Arrow_Label(10, 2, PI / 2, 2, 0.5, 0.4, ARROW_FILLED, 0.3, "F1");
    Grafik_Arrow_Label(10, 8, -PI / 2, 2, 0.5, 0.4, ARROW_FILLED, 0.3, "F2");
    Grafik_Arrow_Label(8, 5, PI, 2, 0.5, 0.4, ARROW_FILLED, 0.3, "H");
    Grafik_Arrow_Between(14, 2, 17, 5, 0.5, 0.4, ARROW_CLOSED);
    Grafik_Moment_Arrow(15, 9, 1.5, 0.0, PI, 1.0, 0.4, ARROW_FILLED, 0.3, "M");
}

void Pointers_And_Bands() {
    Grafik_Pointer_Vertical(2, 2, 3, "P1");
    Grafik_Pointer_Horizontal(4, 8, 3, "P2");
    Grafik_Load_Band_Uniform(8, 2, 18, 2, 2, 0.25, "q = 5 kN/m");
    Grafik_Load_Band_Linear(8, 7, 18, 7, 1, 3, 0.25, "q = 2..6 kN/m");
}

void Member_Loads() {
    Grafik_Member_Load_Y(200, 200, 1000, 200, 150, 100);
    Grafik_Member_Load_X(1400, 200, 1400, 1000, 100, -100);
    Grafik_Member_Load_Normal(200, 600, 1000, 1100, 120, 120);
    Grafik_Member_Load_Axial(200, 1400, 1100, 1400, 4, -4);
}

void Nuts_And_Rods() {
    for (int kind = 0; kind < 8; ++kind)
        Grafik_Nut_Rod_Symbol(0, kind, 4, 10 + (kind % 4) * 25, kind < 4 ? 12 : 38, 12);
}

void Diagrams() {
    ValueDiagram d;
    ValueDiagram_Init(&d, 4);
    d.x1 = 2, d.y1 = 3, d.x2 = 12, d.y2 = 3;
    const double pos[] = {0, 3, 7, 10}, val[] = {1, 3, -1, -2};
    for (int i = 0; i < 4; ++i) d.positions[i] = pos[i], d.values[i] = val[i];
    Grafik_Value_Diagram(&d);
    ValueDiagram_Free(&d);
    Grafik_Bold_Text(2, 10, "Schnittgr\x94\xE1" "en");
    const double p[] = {0, 1, 2, 3}, v0[] = {0, 2, 5, 3};
    double v[4] = {v0[0], v0[1], v0[2], v0[3]};
    Grafik_Vertical_Diagram(14, 1, 19, 8, p, v, 4, "N [kN]", "Bild 1", 0.3);
}

void Chains() {
    PtrArr points;
    const double xs[] = {2, 5.5, 12, 9, 5.5};
    for (double x : xs) Dimension_Point_Add(&points, x, 4);
    Grafik_Dimension_Chain_Axis(&points, "cm", 2, 2.0, 0.25, 1.0, 0);
    for (double y : {1.0, 4.0, 10.0}) Dimension_Point_Add(&points, 15, y);
    Grafik_Dimension_Chain_Axis(&points, nullptr, 3, 17.0, 0.25, 1.0, 0);
    // A chain along a line turned by 30 degrees through (2, 7).
    for (double x : {3.0, 6.0, 10.0}) Dimension_Point_Add(&points, x, 6);
    Grafik_Dimension_Chain(&points, "mm", 2, 7, PI / 6, 0.25, 1.0, 0);
    Ptrarr_Free_Items(&points);
}

struct Family {
    const char *golden;
    void (*draw)();
    double width, height, scale;
};

const Family kFamilies[] = {
    {"symbols_marks.oli", Marks_And_Supports, 20, 12, 0.5},
    {"symbols_dimension_bar_section.oli", Dimension_Bar_Section, 20, 12, 0.5},
    {"symbols_band_leaders.oli", Band_And_Leaders, 20, 12, 0.5},
    {"symbols_arrows.oli", Arrows, 20, 12, 0.5},
    {"symbols_pointers_bands.oli", Pointers_And_Bands, 20, 12, 0.5},
    {"symbols_member_loads.oli", Member_Loads, 1600, 1600, 0.005},
    {"symbols_nuts_rods.oli", Nuts_And_Rods, 100, 50, 0.1},
    {"symbols_diagrams.oli", Diagrams, 20, 12, 0.5},
    {"symbols_chains.oli", Chains, 20, 12, 0.5},
};

// Both blocks of a family; the text angle of the writer is the same after every symbol as before.
std::string Draw_Family(const Family &f) {
    OliCapture out;
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        Grafik_Set_Patterns(1);
        Grafik_Set_Colour_Mode(0);
        if (mirrored) Grafik_Begin(out.f, 0, f.height, f.width, 0, f.scale, f.scale, 0, nullptr);
        else Grafik_Begin(out.f, 0, 0, f.width, f.height, f.scale, f.scale, 0, nullptr);
        Grafik_Set_Text_Angle(0.25);
        const double angle = Grafik_Text_Angle();
        f.draw();
        EXPECT_EQ(Grafik_Text_Angle(), angle) << f.golden;
        EXPECT_EQ(Grafik_State()->group_depth, 0) << f.golden;
        Grafik_Printf(" -1\n");
    }
    return out.text();
}

TEST(SymbolFamilies, NormalAndMirroredAxes) {
    for (const Family &f : kFamilies) {
        const std::string text = Draw_Family(f);
        if (const char *dir = std::getenv("ZQ_WRITE_SYMBOL_DRAWINGS")) {
            // For looking at the drawings: the same list beside the goldens' names.
            FILE *out = std::fopen((std::string(dir) + "/" + f.golden).c_str(), "wb");
            if (out) std::fwrite(text.data(), 1, text.size(), out), std::fclose(out);
        }
        EXPECT_EQ(Shown(text), Shown(Golden(f.golden))) << f.golden;
    }
}

}  // namespace
