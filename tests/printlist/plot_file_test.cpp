// Plot file: header and tables, entity syntax and ids, setters and the plot's side of the
// graphic primitives.
#include <gtest/gtest.h>

#include <string>

#include "drawing_capture.h"
#include "printlist/grafik.h"
#include "printlist/plot_file.h"
#include "printlist/shapes.h"

namespace {

TEST(PlotFile, SettersClampToTheirTables) {
    const struct {
        void (*set)(int);
        int PlotState::*field;
        int value, expected;
    } cases[] = {
        {Plot_Set_Pen, &PlotState::pen, -3, 0},          {Plot_Set_Pen, &PlotState::pen, 99, 41},
        {Plot_Set_Pen, &PlotState::pen, 17, 17},         {Plot_Set_Filling, &PlotState::filling, -5, -1},
        {Plot_Set_Filling, &PlotState::filling, 18, 17}, {Plot_Set_Linetype, &PlotState::linetype, 4, 3},
        {Plot_Set_Linetype, &PlotState::linetype, -1, 0}, {Plot_Set_Font, &PlotState::font, 12, 11},
        {Plot_Set_Font, &PlotState::font, -2, 0},
    };
    for (const auto &c : cases) {
        c.set(c.value);
        EXPECT_EQ(Plot_State()->*c.field, c.expected) << c.value;
    }
}

TEST(PlotFile, WholeFileOfASmallDrawing) {
    Capture plot, list;
    Grafik_Begin(list.stream(), 0, 26, 15, 0, 1, 1, 0, nullptr);
    Plot_Open(plot.stream(), 0, 26, 15, 0, 1.0, 0.0, "%s: %s, Querschnitt", "1", "Test");
    Plot_Set_Pen(3);
    Plot_Set_Filling(2);
    Grafik_Line(1, 1, 4, 2);
    const double tx[] = {1, 3, 2}, ty[] = {1, 1, 3};
    Grafik_Triangle_Area(tx, ty);
    Plot_Set_Layer(7);  // clamped to the texts' layer 4
    Grafik_Text(2, 5, "S");
    Grafik_Fill_Rectangle(5, 5, 7, 6);
    Grafik_Fill_Frame(0, 8, 6, 12, 2, 9, 4, 11);
    Grafik_Printf(" -1\n");
    EXPECT_EQ(Plot_Close(), 0);
    EXPECT_EQ(plot.closed_text(), Read_Golden("plot_drawing.spf"));
    EXPECT_EQ(list.text(), Read_Golden("grafik_drawing.oli"));
    EXPECT_EQ(Plot_State()->stream, nullptr);
}

TEST(PlotFile, NoAreasWithoutFillingAndIdsNeverShared) {
    Capture plot, list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Plot_Open(plot.stream(), 0, 0, 10, 10, 1.0, 0.0, "t");
    Plot_Set_Filling(-5);
    const double x[] = {0, 4, 4, 0}, y[] = {0, 0, 4, 4};
    Grafik_Polygon_Area(4, x, y);
    Grafik_Fill_Rectangle(0, 0, 1, 1);
    Plot_Set_Filling(0);
    Grafik_Polygon_Area(4, x, y);
    Grafik_Polygon_Area(4, x, y);
    Plot_Close();
    const std::string text = plot.closed_text();
    const std::string entities = text.substr(text.find("*ENTITIES"));
    // The two areas come after the filling was set; the second starts where the first ended,
    // and each names its own first point last.
    EXPECT_EQ(Lines_With(entities, "-area"), "-area / 0 0\n-area / 0 0\n");
    EXPECT_NE(entities.find(" 4 0 ( @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0 )\n"), std::string::npos);
    EXPECT_NE(entities.find(" 0 ( @4 ( @4 0.000000 4.000000 ) #1 0 0 1 0.0 )\n"), std::string::npos);
    EXPECT_NE(entities.find(" 4 0 ( @5 ( @5 0.000000 0.000000 ) #6 0 0 1 0.0 )\n"), std::string::npos);
    EXPECT_NE(entities.find(" 0 ( @8 ( @8 0.000000 4.000000 ) #5 0 0 1 0.0 )\n"), std::string::npos);
    // A polygon without points writes its framing in the print list but no area.
    Capture list2;
    Grafik_Begin(list2.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Grafik_Polygon_Area(0, x, y);
    EXPECT_NE(list2.text().find(" 18 0 \n"), std::string::npos);
}

TEST(PlotFile, RotationAndScaleInTheHeader) {
    // Turned by 90 degrees the 15 x 26 drawing lies 26 wide and 15 high; the origin follows the
    // turned corners (x from 0 to 26, y from -15 to 0), and scale 2 names 1:50.
    Capture plot;
    Plot_Open(plot.stream(), 0, 26, 15, 0, 2.0, 1.5707963267948966, "R");
    Plot_Close();
    const std::string text = plot.closed_text();
    EXPECT_EQ(text.substr(0, 43), "zorf-Grivel (1.0)A\nR\n52.000000 30.000000\n0\n");
    EXPECT_EQ(Lines_With(text, "\xAE" "1:"),
              " 0 \xAE" "1:50\xAF 50 0 0.000000 30.000000 0 0.0 0.0 0 0.0 0.0\n");
}

TEST(PlotFile, NothingWithoutAPlotFile) {
    EXPECT_EQ(Plot_Close(), 0);
    Plot_Open(nullptr, 0, 0, 1, 1, 1, 0, "none");
    Plot_Set_Layer(2);  // no stream: nothing to write, and no crash
    Capture list;
    Grafik_Begin(list.stream(), 0, 0, 10, 10, 1, 1, 0, nullptr);
    Grafik_Line(0, 0, 1, 1);
    EXPECT_EQ(Plot_Close(), 0);
    EXPECT_NE(list.text().find(" 1  0.000000 0.000000 1.000000 1.000000\n"), std::string::npos);
}

TEST(PlotFile, GreyTables) {
    Capture plot;
    Plot_Open_Grey(plot.stream(), 0, 0, 10, 10, 1.0, 0.0, "g");
    Plot_Close();
    const std::string text = plot.closed_text();
    EXPECT_NE(text.find("-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n"
                        " 4  198 198 198\n 5  230 230 230\n-pens 43\n 0  0.180000 0\n"),
              std::string::npos);
    EXPECT_NE(text.find(" 41  0.020000 5\n 42  0.0001 5\n\n-linetypes 5\n0 0 1\n"), std::string::npos);
    EXPECT_NE(text.find("4 1 0 0.1 20.0\n-fonts 12\n  0 \xAE 0.18  normal  \xAF 0 0  1.800000 "
                        "0.700000 3.000000 0.000000 1\n"),
              std::string::npos);
    EXPECT_NE(text.find(" 10 \xAE 1.0   normal  \xAF 0 1 10.000000 0.700000 3.000000 0.000000 1\n"
                        " 11 \xAE 1.00  kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1\n"
                        "-fillings 8\n 0 00.0 1 0 0.20000 2 0\n"),
              std::string::npos);
    EXPECT_NE(text.find(" 5 00.0 1 0 0.20000 37 0\n 6 0.000000 1   0 1.000000 1 0\n"
                        " 7 0.000000 1   0 10000.000000 1 4\n-coordinates 1\n"),
              std::string::npos);
}

}  // namespace
