// Section drawing of the opening design, on hand-made models: sizes and scales, the drawing in
// the print list and the plot file, and sections that cannot be drawn.
#include <gtest/gtest.h>

#include <time.h>

#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/section_drawing.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "printlist/grafik.h"
#include "render/oli_model.h"
#include "render/oli_paint.h"
#include "support/test_support.h"
#include "zqhost/platform.h"

namespace {

// Bar-diameter list indices.
enum { D8 = 2, D10 = 4, D12 = 5, D16 = 7 };

// A rectangular beam 50 x 60 cm with an opening 40 cm long, 15 cm below the top and 20 cm above
// the bottom, drawn at 1:20.
OpeningModel Rectangle_Beam() {
    OpeningModel m{};
    m.section_type = SECTION_RECTANGLE;
    m.h = 60;
    m.b = 50;
    m.e_o = 15;
    m.e_u = 20;
    m.l_A = 40;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 4;  // d_u,o
    m.axis_distance[CHORD_UPPER][FACE_TOP] = 5;     // d_o,o
    m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 5;  // d_u,u
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 4;     // d_o,u
    m.y_s = 0;
    m.z_s = 31;
    m.print.drawing = 1;
    m.print.drawing_scale = 20;
    return m;
}

// The same beam with its chosen bars: one layer per face, two-legged stirrups 8 mm at 15 cm in
// both chords, three hanger stirrups 8 mm at 10 cm on each side, covers 3 cm.
OpeningModel Rectangle_Beam_With_Bars() {
    OpeningModel m = Rectangle_Beam();
    m.choose_reinforcement = 1;
    m.print.additional_information = 1;
    ChosenReinforcement &r = m.reinf;
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 2; ++f) r.layer_count[c][f] = 1;
    r.chord[CHORD_UPPER].bars[FACE_BOTTOM][0] = 2;
    r.chord[CHORD_UPPER].bar_size[FACE_BOTTOM][0] = D12;
    r.chord[CHORD_UPPER].bars[FACE_TOP][0] = 2;
    r.chord[CHORD_UPPER].bar_size[FACE_TOP][0] = D10;
    r.chord[CHORD_LOWER].bars[FACE_BOTTOM][0] = 3;
    r.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][0] = D16;
    r.chord[CHORD_LOWER].bars[FACE_TOP][0] = 2;
    r.chord[CHORD_LOWER].bar_size[FACE_TOP][0] = D12;
    for (int c = 0; c < 2; ++c) {
        r.chord[c].stirrup_size = D8;
        r.chord[c].stirrup_legs = 2;
        r.stirrup_spacing[c] = 15;
    }
    for (int s = 0; s < 2; ++s) {
        r.hanger_size[s] = D8;
        r.hanger_legs[s] = 2;
        r.hanger_count[s] = 3;
        r.hanger_spacing[s] = 10;
    }
    r.c_vo = r.c_vu = r.c_vr = r.c_vi = 3;
    m.anchorage_length[CHORD_UPPER][SIDE_LEFT] = m.anchorage_length[CHORD_UPPER][SIDE_RIGHT] = 50;
    m.anchorage_length[CHORD_LOWER][SIDE_LEFT] = m.anchorage_length[CHORD_LOWER][SIDE_RIGHT] = 60;
    m.chosen_axis_distance[CHORD_UPPER][FACE_BOTTOM] = 4.4;
    m.chosen_axis_distance[CHORD_UPPER][FACE_TOP] = 4.3;
    m.chosen_axis_distance[CHORD_LOWER][FACE_BOTTOM] = 4.6;
    m.chosen_axis_distance[CHORD_LOWER][FACE_TOP] = 4.4;
    return m;
}

// A T beam: web 30 x 70, flange 100 x 18, opening 30 cm long from 25 cm below the top to 20 cm
// above the bottom, scale chosen automatically.
OpeningModel T_Beam() {
    OpeningModel m{};
    m.section_type = SECTION_T_BEAM;
    m.h = 70;
    m.b = 30;
    m.h_o = 18;
    m.b_o = 100;
    m.e_o = 25;
    m.e_u = 20;
    m.l_A = 30;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 5;
    m.axis_distance[CHORD_UPPER][FACE_TOP] = 4;
    m.axis_distance[CHORD_LOWER][FACE_BOTTOM] = 5;
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 4;
    m.y_s = 0;
    m.z_s = 24.5;
    return m;
}

// A T beam with a web of 40 and bars 5 cm from the opening.
OpeningModel T_Beam_40() {
    OpeningModel m = T_Beam();
    m.b = 40;
    m.axis_distance[CHORD_LOWER][FACE_TOP] = 5;
    m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 5;
    return m;
}

// A double-T girder: web 16 x 100, flanges 60 x 16 at the top and 45 x 20 at the bottom, the
// opening 32 cm below the top and 38 cm above the bottom.
OpeningModel Double_T() {
    OpeningModel m = T_Beam();
    m.section_type = SECTION_DOUBLE_T;
    m.h = 100;
    m.b = 16;
    m.h_o = 16;
    m.b_o = 60;
    m.h_u = 20;
    m.b_u = 45;
    m.e_o = 32;
    m.e_u = 38;
    m.z_s = 48;
    return m;
}

// An upstand beam: web 30 x 70 with a flange 100 x 18 at the bottom.
OpeningModel Upstand() {
    OpeningModel m = T_Beam();
    m.section_type = SECTION_UPSTAND;
    m.b = 30;
    m.h_u = 18;
    m.b_u = 100;
    m.e_o = 20;
    m.e_u = 25;
    m.z_s = 45;
    return m;
}

// A section with the chosen bars, stirrups and hanger stirrups of the rectangular beam.
OpeningModel With_Bars(OpeningModel m) {
    const OpeningModel bars = Rectangle_Beam_With_Bars();
    m.choose_reinforcement = 1;
    m.print.additional_information = 1;
    m.reinf = bars.reinf;
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 2; ++s) m.anchorage_length[c][s] = bars.anchorage_length[c][s];
        for (int f = 0; f < 2; ++f) m.chosen_axis_distance[c][f] = bars.chosen_axis_distance[c][f];
    }
    return m;
}

class SectionDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        char dir_template[] = "/tmp/zq_section_XXXXXX";
        dir = mkdtemp(dir_template);
        plot_path = dir + "/BT010001.SPF";
        snprintf(Position_File_Names()->plot_file_name, POSITION_PLOT_NAME_SIZE, "%s",
                 plot_path.c_str());
        const std::string description = dir + "/desc.txt";
        std::ofstream(description) << "1\nA12\nUnterzug Achse B\n";
        Read_Position_Text(description.c_str());
    }
    void TearDown() override {
        if (FILE *pending = Take_Plot_File(nullptr)) Plat_Safe_Abort(pending);
        std::remove(plot_path.c_str());
        std::remove((dir + "/desc.txt").c_str());
        rmdir(dir.c_str());
    }
    std::string List_Text() { return list_stream.text(); }
    // The plot file as its print list commits it.
    std::string Plot_Text() {
        if (FILE *pending = Take_Plot_File(nullptr)) Plat_Safe_Commit(pending);
        return zq_test::Read_File(plot_path);
    }
    static std::string Golden(const char *name) { return zq_test::Golden(name); }
    std::string dir, plot_path;
    zq_test::Output list_stream;  // the print list
    FILE *list = list_stream.get();
};

TEST_F(SectionDrawing, RectangleWithBarsInPrintListAndPlotFile) {
    OpeningModel m = Rectangle_Beam_With_Bars();
    EXPECT_EQ(Print_Reinforcement_Drawing(&m, list, 1, 1), 20);
    const std::string plot = Plot_Text();
    EXPECT_EQ(plot.substr(0, 19), "zorf-Grivel (1.0)A\n");
    EXPECT_EQ(List_Text(), Golden("section_rectangle.oli"));
    EXPECT_EQ(plot, Golden("section_rectangle.spf"));
}

TEST_F(SectionDrawing, TBeamInTheInputProtocol) {
    OpeningModel m = T_Beam();
    const double n = Print_Reinforcement_Drawing(&m, list, 1, 0);
    EXPECT_GT(n, 0);
    EXPECT_EQ(List_Text(), Golden("section_t_beam.oli"));
    EXPECT_EQ(Plot_Text(), Golden("section_t_beam.spf"));
}

double Cpu_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The largest counts a beam can have, in every layer, stirrup and hanger group: drawn in well
// under a second; counts beyond them (a model the check refuses) draw no more than those.
TEST_F(SectionDrawing, LargestCountsDrawQuickly) {
    for (int beyond : {0, 1}) {
        OpeningModel m = Rectangle_Beam_With_Bars();
        ChosenReinforcement &r = m.reinf;
        for (int c = 0; c < 2; ++c) {
            for (int f = 0; f < 2; ++f) {
                r.layer_count[c][f] = CHORD_LAYERS_MAX;
                for (int j = 0; j < CHORD_LAYERS_MAX; ++j) {
                    r.chord[c].bars[f][j] = beyond ? 2000000000 : MODEL_BARS_PER_LAYER_MAX;
                    r.chord[c].bar_size[f][j] = D12;
                }
            }
            r.chord[c].stirrup_legs = beyond ? 2000000000 : MODEL_LEGS_MAX;
        }
        for (int s = 0; s < 2; ++s) {
            r.hanger_legs[s] = beyond ? 2000000000 : MODEL_LEGS_MAX;
            r.hanger_count[s] = beyond ? 2000000000 : MODEL_HANGERS_MAX;
            r.hanger_spacing[s] = beyond ? 0.0 : 10.0;
        }
        // Processor time of this process, so that a busy machine does not count.
        const double start = Cpu_Seconds();
        Print_Reinforcement_Drawing(&m, list, 1, 1);
        const double seconds = Cpu_Seconds() - start;
        // An unbounded count (2e9 bars or legs) would take minutes; a bounded drawing takes about
        // half a second under the sanitizers, so 5 s separates the two on any machine.
        EXPECT_LT(seconds, 5.0) << (beyond ? "beyond" : "at the bounds");
    }
}

TEST_F(SectionDrawing, SectionsThatCannotBeDrawn) {
    const struct {
        const char *what;
        void (*spoil)(OpeningModel &);
    } cases[] = {
        {"unknown section type", [](OpeningModel &m) { m.section_type = 7; }},
        {"all sizes 0", [](OpeningModel &m) { m = OpeningModel{}; }},
        {"width below 1 cm", [](OpeningModel &m) { m.b = 0.5; }},
        {"height not a number", [](OpeningModel &m) { m.h = NAN; }},
    };
    for (const auto &c : cases) {
        OpeningModel m = Rectangle_Beam();
        c.spoil(m);
        Set_Section_Drawing_Area(7, 9);
        EXPECT_EQ(Plot_Section(&m, list, 1, 0), 0) << c.what;
        double w, h;
        Section_Drawing_Area(&w, &h);
        EXPECT_EQ(w, 7) << c.what;  // the area stays
        EXPECT_EQ(h, 9) << c.what;
        EXPECT_EQ(Section_Drawing_Size(&m, 1), 16.0) << c.what;
        Section_Drawing_Area(&w, &h);
        EXPECT_EQ(w, 16.0) << c.what;
        EXPECT_EQ(Print_Reinforcement_Drawing(&m, list, 1, 0), 0) << c.what;
    }
    EXPECT_EQ(List_Text(), "");  // not a line of the drawing, and no plot file
    EXPECT_EQ(access(plot_path.c_str(), F_OK), -1);
}

TEST_F(SectionDrawing, SizesAndScales) {
    OpeningModel m = Rectangle_Beam();
    // 1:20: 50 / 20 + 2 = 4.5 wide, 60 / 20 + 0.8 + 0.6 = 4.4 high.
    EXPECT_DOUBLE_EQ(Section_Drawing_Size(&m, 1), 4.4);
    double w, h;
    Section_Drawing_Area(&w, &h);
    EXPECT_DOUBLE_EQ(w, 4.5);
    // A narrow section (30 cm at 1:20 is 1.5 cm) stands in a drawing 4 cm wide, about its middle.
    m.b = 30;
    Section_Drawing_Size(&m, 1);
    Section_Drawing_Area(&w, &h);
    EXPECT_DOUBLE_EQ(w, 4.0);
    Set_Section_Drawing_Area(16, 16);
    EXPECT_EQ(Plot_Section(&m, list, 0, 1), 20);
    const std::string text = List_Text();
    EXPECT_NE(text.find("-1\n-1.000000 3.000000 4.000000 -0.400000\n"), std::string::npos);
    EXPECT_NE(text.find(" 18 12 0.250000 0.750000 "), std::string::npos);  // (40 - 30) / 2 / 20
    // Without the drawing option the user's scale does not count: an automatic scale and no
    // scale text.
    m.print.drawing = 0;
    Set_Section_Drawing_Area(16, 16);
    EXPECT_NE(Plot_Section(&m, nullptr, 0, 1), 20);
}

TEST_F(SectionDrawing, SlabShowsHorizontalEdgesAndSkipsAFaceWithoutSpacing) {
    OpeningModel m = Rectangle_Beam_With_Bars();
    m.section_type = SECTION_SLAB;
    m.b = 100;
    m.reinf.layer_spacing[CHORD_LOWER][FACE_BOTTOM][0] = 12.5;  // 8 bars: 4 pairs, none on the axis
    m.reinf.layer_spacing[CHORD_UPPER][FACE_TOP][0] = 20;       // 5: raised to 6, the axis twice
    m.reinf.layer_spacing[CHORD_UPPER][FACE_BOTTOM][0] = 0;     // no spacing: this face is left out
    m.reinf.layer_spacing[CHORD_LOWER][FACE_TOP][0] = 0;
    Set_Section_Drawing_Area(16, 16);
    EXPECT_EQ(Plot_Section(&m, list, 0, 1), 20);
    const std::string text = List_Text();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    // Bars are circles of radius d / 2 in pen 7: 8 of 16 mm, 6 of 10 mm.
    size_t d16 = 0, d10 = 0;
    for (size_t p = text.find(" 18 32 "); p != std::string::npos; p = text.find(" 18 32 ", p + 1)) {
        double x0, y0, x1, y1;
        sscanf(text.c_str() + p, " 18 32 %lf %lf %lf %lf", &x0, &y0, &x1, &y1);
        const double r = std::hypot(x0 - x1, y0 - y1) / (2 * std::sin(3.141592653589793 / 32));
        if (std::fabs(r - 0.04) < 1e-4) ++d16;
        if (std::fabs(r - 0.025) < 1e-4) ++d10;
    }
    EXPECT_EQ(d16, 8u);
    EXPECT_EQ(d10, 6u);
    // The outlines of the opening band and the chords are horizontal lines only.
    const size_t band = text.find(" 18 12 ");
    const std::string outline = text.substr(band, text.find(" 4 2\n", text.find(" 18 12 ", text.find(" 18 12 ", band + 1) + 1)) - band);
    std::istringstream in(outline);
    std::string line;
    int horizontal = 0;
    while (std::getline(in, line)) {
        double x1, y1, x2, y2;
        if (line.rfind(" 1  ", 0) == 0 && sscanf(line.c_str(), " 1  %lf %lf %lf %lf", &x1, &y1, &x2, &y2) == 4) {
            EXPECT_EQ(y1, y2) << line;
            ++horizontal;
        }
    }
    EXPECT_EQ(horizontal, 4);  // band: top and bottom; upper chord: top and bottom
}

TEST_F(SectionDrawing, EmptiedLayerTableDrawsAxisLines) {
    OpeningModel m = Rectangle_Beam_With_Bars();
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 2; ++f) m.reinf.layer_count[c][f] = 0;
    m.reinf.layer_count[CHORD_LOWER][FACE_TOP] = 99;  // held to the table's ten layers
    Set_Section_Drawing_Area(16, 16);
    EXPECT_EQ(Plot_Section(&m, list, 0, 1), 20);
    const std::string text = List_Text();
    EXPECT_NE(text.find(" 38 2 0.03 0.05 0\n 4 3\n"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

TEST_F(SectionDrawing, PlotFileThatCannotBeOpened) {
    snprintf(Position_File_Names()->plot_file_name, POSITION_PLOT_NAME_SIZE, "%s",
             (dir + "/no/such/dir/X0001.SPF").c_str());
    OpeningModel m = Rectangle_Beam();
    Set_Section_Drawing_Area(16, 16);
    EXPECT_EQ(Plot_Section(&m, list, 1, 0), 20);
    EXPECT_NE(List_Text().find(" -1\n"), std::string::npos);
}

// ---- The cross-section as it stands on paper -----------------------------------------------------

namespace paint = zqhost::oli::paint;

// What the print list's painter drew of the first graphic block of a print-list text, in cm of paper.
paint::GraphicRecord Drawn(const std::string &list) {
    FILE *in = fmemopen(const_cast<char *>(list.data()), list.size(), "r");
    zqhost::oli::Document doc;
    zqhost::oli::Read(in, doc);
    fclose(in);
    static cairo_font_face_t *faces[paint::kFaceCount] = {};
    std::vector<std::string> notes;
    if (faces[0] == nullptr) paint::Load_Faces(faces, notes);
    paint::GraphicRecord record;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t *cr = cairo_create(surface);
    paint::Set_Text_Options(cr);
    for (const auto &e : doc.elements) {
        if (e.kind != zqhost::oli::Kind::Graphic) continue;
        paint::Record_Graphics(&record);
        paint::Draw_Graphic(cr, e, 0, 0, 1.0, faces, notes);
        paint::Record_Graphics(nullptr);
        break;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return record;
}

bool Is_Number(const std::string &t) {
    return !t.empty() && t.find_first_not_of("0123456789.") == std::string::npos;
}

// Boxes that share more than a hair (0.1 mm) of paper.
bool Overlap(const paint::DrawnText &a, const paint::DrawnText &b) {
    const double e = 0.01;
    return a.x1 + e < b.x2 && b.x1 + e < a.x2 && a.y1 + e < b.y2 && b.y1 + e < a.y2;
}

bool Inside(const std::vector<double> &xy, double x, double y) {
    bool in = false;
    const size_t n = xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// A text box reaches into the area: a point of the box (its corners, edge middles and centre,
// kept a hair inside) lies in the area, or a corner of the area lies in the box.
bool Reaches_Into(const paint::DrawnText &t, const paint::DrawnArea &a) {
    const double e = 0.01, xs[3] = {t.x1 + e, (t.x1 + t.x2) / 2, t.x2 - e},
                 ys[3] = {t.y1 + e, (t.y1 + t.y2) / 2, t.y2 - e};
    for (double x : xs)
        for (double y : ys)
            if (Inside(a.xy, x, y)) return true;
    for (size_t k = 0; k + 1 < a.xy.size(); k += 2)
        if (a.xy[k] > t.x1 + e && a.xy[k] < t.x2 - e && a.xy[k + 1] > t.y1 + e && a.xy[k + 1] < t.y2 - e)
            return true;
    return false;
}

std::string Describe(const paint::DrawnText &t) {
    char s[160];
    snprintf(s, sizeof s, "\"%s\" at %.2f..%.2f, %.2f..%.2f cm", t.utf8.c_str(), t.x1, t.x2, t.y1, t.y2);
    return s;
}

// The dimension numbers of a cross-section stand outside the concrete and clear of each other and
// of every other text, in the input protocol and beside the chosen bars, for each section type.
TEST_F(SectionDrawing, DimensionNumbersStandClearOfTheSectionAndOfEachOther) {
    auto two_layers = [] {  // two layers at the bottom of the lower chord
        OpeningModel m = Rectangle_Beam_With_Bars();
        m.reinf.layer_count[CHORD_LOWER][FACE_BOTTOM] = 2;
        m.reinf.chord[CHORD_LOWER].bars[FACE_BOTTOM][1] = 2;
        m.reinf.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][1] = D12;
        return m;
    };
    auto half_centimetres = [] {  // every number with its raised half
        OpeningModel m = Rectangle_Beam_With_Bars();
        m.e_o = 15.5;
        m.e_u = 20.5;
        m.reinf.c_vo = m.reinf.c_vu = m.reinf.c_vr = m.reinf.c_vi = 3.5;
        for (int c = 0; c < 2; ++c)
            for (int f = 0; f < 2; ++f) m.chosen_axis_distance[c][f] = 4.5;
        return m;
    };
    const struct {
        const char *what;
        OpeningModel m;
        int mode;
    } cases[] = {
        {"rectangle, input protocol", Rectangle_Beam(), 0},
        {"rectangle, chosen bars", Rectangle_Beam_With_Bars(), 1},
        {"rectangle, two layers", two_layers(), 1},
        {"rectangle, half centimetres", half_centimetres(), 1},
        {"T beam, input protocol", T_Beam_40(), 0},
        {"T beam, chosen bars", With_Bars(T_Beam_40()), 1},
        {"double T, input protocol", Double_T(), 0},
        {"double T, chosen bars", With_Bars(Double_T()), 1},
        {"upstand beam, input protocol", Upstand(), 0},
        {"upstand beam, chosen bars", With_Bars(Upstand()), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OpeningModel m = c.m;
        zq_test::Output out;
        Set_Section_Drawing_Area(16, 16);
        ASSERT_GT(Plot_Section(&m, out.get(), 0, c.mode), 0);
        const paint::GraphicRecord drawn = Drawn(out.text());
        std::vector<paint::DrawnArea> concrete;
        for (const auto &a : drawn.areas)
            if (std::fabs(a.colour.r - 110 / 255.0) < 1e-3 && std::fabs(a.colour.g - 110 / 255.0) < 1e-3)
                concrete.push_back(a);
        ASSERT_EQ(concrete.size(), 2u);  // the two chords
        int numbers = 0;
        for (size_t i = 0; i < drawn.texts.size(); ++i) {
            const auto &t = drawn.texts[i];
            if (!Is_Number(t.utf8)) continue;
            ++numbers;
            for (const auto &a : concrete) EXPECT_FALSE(Reaches_Into(t, a)) << Describe(t) << " in the concrete";
            for (size_t j = 0; j < drawn.texts.size(); ++j) {
                if (j != i && (j > i || !Is_Number(drawn.texts[j].utf8))) {
                    EXPECT_FALSE(Overlap(t, drawn.texts[j])) << Describe(t) << " over " << Describe(drawn.texts[j]);
                }
            }
        }
        EXPECT_GE(numbers, 6);
    }
}

}  // namespace

// ---- The side view drawn from the geometry of the section --------------------------------------

namespace side {

// What a graphic block draws, in cm of the beam: its filled areas and its lines, each with its
// colour and its place in the block's order.
struct Shape {
    int r = 0, g = 0, b = 0;
    size_t order = 0;
    std::vector<double> x, y;
    bool line = false;
    bool box = false;  // an edge of the last rectangle: the frame of a label
    double x_min() const { return *std::min_element(x.begin(), x.end()); }
    double x_max() const { return *std::max_element(x.begin(), x.end()); }
    double y_min() const { return *std::min_element(y.begin(), y.end()); }
    double y_max() const { return *std::max_element(y.begin(), y.end()); }
    bool is(int R, int G, int B) const { return r == R && g == G && b == B; }
};

// The drawing blocks of a written list, read back as the viewer reads it into doc, which keeps them.
std::vector<const zqhost::oli::Element *> Graphic_Blocks(const std::string &list, zqhost::oli::Document &doc) {
    FILE *in = fmemopen(const_cast<char *>(list.data()), list.size(), "r");
    zqhost::oli::Read(in, doc);
    fclose(in);
    std::vector<const zqhost::oli::Element *> blocks;
    for (const auto &e : doc.elements)
        if (e.kind == zqhost::oli::Kind::Graphic) blocks.push_back(&e);
    return blocks;
}

// The block's commands in cm of the beam: a block at 1:n is written in paper cm, world / n, and its
// lower extent lies one n below the beam's bottom edge at h.
std::vector<Shape> Shapes(const zqhost::oli::Element &block, double h) {
    const double n = h / (block.y1 - 1);
    std::vector<Shape> shapes;
    int r = 0, g = 0, b = 0;
    Shape rectangle;  // the last rectangle by two corners
    auto corner = [&](double x, double y) {
        if (rectangle.x.empty()) return false;
        return (std::fabs(x - rectangle.x[0]) < 1e-6 || std::fabs(x - rectangle.x[1]) < 1e-6) &&
               (std::fabs(y - rectangle.y[0]) < 1e-6 || std::fabs(y - rectangle.y[1]) < 1e-6);
    };
    for (const std::string &command : block.commands) {
        std::istringstream in(command);
        int code = 0;
        in >> code;
        Shape s;
        s.r = r, s.g = g, s.b = b;
        s.order = shapes.size();
        if (code == 50) {
            in >> r >> g >> b;
        } else if (code == 1 || code == 24) {  // a line or a rectangle by two corners
            double x1, y1, x2, y2;
            in >> x1 >> y1 >> x2 >> y2;
            s.line = code == 1;
            s.x = {x1 * n, x2 * n};
            s.y = {y1 * n, y2 * n};
            s.box = s.line && corner(s.x[0], s.y[0]) && corner(s.x[1], s.y[1]);
            shapes.push_back(s);
            if (code == 24) rectangle = s;
        } else if (code == 18) {  // a polygon
            int points = 0;
            in >> points;
            for (int k = 0; k < points; ++k) {
                double x, y;
                in >> x >> y;
                s.x.push_back(x * n);
                s.y.push_back(y * n);
            }
            shapes.push_back(s);
        }
    }
    return shapes;
}

// Depths within a hundredth of a centimetre of the beam count as one.
constexpr double kTol = 0.01;

bool Near(double a, double b) { return std::fabs(a - b) < kTol; }

// The distinct values, ascending, one for each run of near values.
std::vector<double> Distinct(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double d : v)
        if (out.empty() || !Near(out.back(), d)) out.push_back(d);
    return out;
}

std::string Shown(const std::vector<double> &v) {
    std::string s;
    for (double d : v) s += (s.empty() ? "" : " ") + std::to_string(d);
    return s;
}

// The same depths, each within the tolerance.
::testing::AssertionResult Same(const std::vector<double> &a, const std::vector<double> &b) {
    bool same = a.size() == b.size();
    for (size_t k = 0; same && k < a.size(); ++k) same = Near(a[k], b[k]);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Shown(a) << " against " << Shown(b);
}

enum Colour { BLACK, CONCRETE, WEB, OPENING, BAR, STIRRUP, HANGER };
bool Has_Colour(const Shape &s, Colour c) {
    switch (c) {
        case BLACK: return s.is(0, 0, 0);
        case CONCRETE: return s.is(110, 110, 110);
        case WEB: return s.is(224, 224, 224);
        case OPENING: return s.is(250, 250, 250);
        case BAR: return s.is(30, 30, 150);
        case STIRRUP: return s.is(30, 150, 30);
        case HANGER: return s.is(128, 128, 0);
    }
    return false;
}

// Depths of the bar layers: the middles of the bars as drawn (circles across, bands along the beam)
// and the bar axis lines where no bars are chosen.
std::vector<double> Bar_Depths(const std::vector<Shape> &shapes) {
    std::vector<double> y;
    for (const Shape &s : shapes) {
        if (!Has_Colour(s, BAR)) continue;
        const bool horizontal = Near(s.y_min(), s.y_max());
        if (s.line && !s.box && horizontal && s.x_max() - s.x_min() > 2) y.push_back(s.y_min());  // an axis line
        if (!s.line && s.x.size() > 2) y.push_back((s.y_min() + s.y_max()) / 2);        // a bar
    }
    return Distinct(y);
}

// Top and bottom of the stirrup legs (vertical bands) within the depths y1..y2.
std::pair<double, double> Stirrup_Legs(const std::vector<Shape> &shapes, double y1, double y2) {
    double top = 1e9, bottom = -1e9;
    for (const Shape &s : shapes) {
        if (!Has_Colour(s, STIRRUP) || s.line || s.y_max() - s.y_min() <= s.x_max() - s.x_min()) continue;
        if (s.y_min() < y1 || s.y_max() > y2) continue;
        top = std::min(top, s.y_min());
        bottom = std::max(bottom, s.y_max());
    }
    return {top, bottom};
}

}  // namespace side

// The side view beside the cross-section is drawn from the section's own geometry, for every
// section type, with e_o and e_u unequal, in the input protocol and beside the chosen bars: the
// beam's edges along its whole length are its top and bottom and the flanges its type has (a
// rectangle whose model still carries the flange sizes of an earlier T beam has none); the opening
// is l_A long and reaches from e_o to h - e_u, no concrete drawn over it; the bar layers lie at the
// depths of the bars in the cross-section, each within its chord, and so do the stirrups; the
// hanger stirrups stand beside the opening.
TEST_F(SectionDrawing, SideViewHasTheGeometryOfTheSection) {
    auto position = [](std::string path) {
        return [path] {
            OpeningModel m{};
            FILE *f = zq_test::Stream_Of(zq_test::Read_File(path));
            EXPECT_EQ(Read_Position_Input(f, &m), INPUT_READ_OK) << path;
            std::fclose(f);
            return m;
        };
    };
    const std::string examples = std::string(ZQ_TEST_SOURCE_DIR) + "/../../examples/projekt/";
    auto t_beam_with_old_flange = [] {  // the bottom flange of an earlier double T left in the model
        OpeningModel m = With_Bars(T_Beam());
        m.h_u = 12;
        m.b_u = 50;
        return m;
    };
    auto slab = [] {
        OpeningModel m = With_Bars(Rectangle_Beam());
        m.section_type = SECTION_SLAB;
        m.b = 100;
        for (int c = 0; c < 2; ++c)
            for (int f = 0; f < 2; ++f) m.reinf.layer_spacing[c][f][0] = 15;
        return m;
    };
    auto two_layers = [] {  // two layers at the bottom of the lower chord
        OpeningModel m = With_Bars(Double_T());
        m.reinf.layer_count[CHORD_LOWER][FACE_BOTTOM] = 2;
        m.reinf.chord[CHORD_LOWER].bars[FACE_BOTTOM][1] = 2;
        m.reinf.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][1] = D12;
        return m;
    };
    const struct {
        const char *what;
        std::function<OpeningModel()> make;
    } cases[] = {
        {"DR01, rectangle 70/30 with the flange sizes of a T beam, e_o 20, e_u 25",
         position(ZQ_TEST_SOURCE_DIR "/positions/DR01_01.INP")},
        {"UZ04, rectangle 80/35, e_o 22, e_u 26", position(examples + "UZ04_01.INP")},
        {"T beam, e_o 25, e_u 20", [] { return With_Bars(T_Beam()); }},
        {"T beam with an old bottom flange in its model", t_beam_with_old_flange},
        {"T beam, design axes only", T_Beam},
        {"double T, e_o 32, e_u 38", [] { return With_Bars(Double_T()); }},
        {"double T, two layers in the lower chord", two_layers},
        {"upstand beam, e_o 20, e_u 25", [] { return With_Bars(Upstand()); }},
        {"slab, e_o 15, e_u 20", slab},
    };
    using namespace side;
    for (const auto &c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (mode ? ", chosen bars" : ", input protocol"));
            OpeningModel m = c.make();
            ASSERT_EQ(Check_Model(&m, nullptr, 0, 0), 0);
            zq_test::Output out;
            if (mode == 1 && !m.choose_reinforcement) {  // no bars chosen: nothing to show beside them
                EXPECT_EQ(Print_Reinforcement_Drawing(&m, out.get(), 0, mode), 0);
                continue;
            }
            ASSERT_GT(Print_Reinforcement_Drawing(&m, out.get(), 0, mode), 0);
            const std::string list = out.text();
            zqhost::oli::Document doc;
            const std::vector<const zqhost::oli::Element *> blocks = Graphic_Blocks(list, doc);
            ASSERT_EQ(blocks.size(), 2u);
            const double h = m.h, top = m.e_o, bottom = m.h - m.e_u;
            const std::vector<Shape> section = Shapes(*blocks[0], h), view = Shapes(*blocks[1], h);

            // The edges along the whole length: top, bottom and the flanges of the type.
            double L = 0;
            for (const Shape &s : view)
                if (s.line && Has_Colour(s, BLACK) && Near(s.y_min(), 0) && Near(s.y_max(), 0)) L = std::max(L, s.x_max());
            ASSERT_GT(L, m.l_A);
            std::vector<double> edges;
            for (const Shape &s : view)
                if (s.line && Has_Colour(s, BLACK) && Near(s.y_min(), s.y_max()) && Near(s.x_min(), 0) && Near(s.x_max(), L))
                    edges.push_back(s.y_min());
            std::vector<double> expected = {0, h};
            const int type = m.section_type;
            if (type == SECTION_T_BEAM || type == SECTION_DOUBLE_T) expected.push_back(m.h_o);
            if (type == SECTION_UPSTAND || type == SECTION_DOUBLE_T) expected.push_back(h - m.h_u);
            EXPECT_TRUE(Same(Distinct(edges), Distinct(expected))) << "edges along the beam";

            // The opening: l_A long in the middle, from e_o to h - e_u, outlined, nothing of the
            // concrete drawn over it.
            const Shape *opening = nullptr;
            for (const Shape &s : view)
                if (!s.line && Has_Colour(s, OPENING)) opening = &s;
            ASSERT_NE(opening, nullptr);
            const double x1 = opening->x_min(), x2 = opening->x_max();
            EXPECT_NEAR(x2 - x1, m.l_A, kTol);
            EXPECT_NEAR(x1 + x2, L, kTol);
            EXPECT_NEAR(opening->y_min(), top, kTol);
            EXPECT_NEAR(opening->y_max(), bottom, kTol);
            int outline = 0;
            for (const Shape &s : view) {
                if (!s.line || !Has_Colour(s, BLACK)) continue;
                const bool across = Near(s.x_min(), x1) && Near(s.x_max(), x2) &&
                                    Near(s.y_min(), s.y_max()) && (Near(s.y_min(), top) || Near(s.y_min(), bottom));
                const bool upright = Near(s.x_min(), s.x_max()) && (Near(s.x_min(), x1) || Near(s.x_min(), x2)) &&
                                     Near(s.y_min(), top) && Near(s.y_max(), bottom);
                outline += across || upright;
            }
            EXPECT_EQ(outline, 4);
            for (const Shape &s : view) {
                if (s.order < opening->order || !(Has_Colour(s, CONCRETE) || Has_Colour(s, WEB))) continue;
                const bool over = s.x_max() > x1 + kTol && s.x_min() < x2 - kTol && s.y_max() > top + kTol &&
                                  s.y_min() < bottom - kTol;
                EXPECT_FALSE(over) << "concrete from " << s.y_min() << " to " << s.y_max() << " over the opening";
            }

            // Bar layers at the depths of the cross-section's bars, each inside its chord.
            const std::vector<double> bars = Bar_Depths(view);
            EXPECT_TRUE(Same(bars, Bar_Depths(section))) << "bar layers";
            EXPECT_GE(bars.size(), 4u);
            for (double y : bars) EXPECT_TRUE((y > 0 && y < top) || (y > bottom && y < h)) << y;

            // Stirrups of each chord from the same depths as in the cross-section.
            for (const auto &[y1, y2] : {std::pair{0.0, top}, std::pair{bottom, h}}) {
                const auto [top_v, bottom_v] = Stirrup_Legs(view, y1, y2);
                const auto [top_s, bottom_s] = Stirrup_Legs(section, y1, y2);
                EXPECT_TRUE(Same({top_v, bottom_v}, {top_s, bottom_s})) << "stirrups of the chord from " << y1;
            }
            // Hanger stirrups beside the opening, within the beam.
            for (const Shape &s : view) {
                if (s.line || !Has_Colour(s, HANGER)) continue;
                EXPECT_TRUE(s.x_max() < x1 || s.x_min() > x2) << s.x_min();
                EXPECT_GT(s.y_min(), 0);
                EXPECT_LT(s.y_max(), h);
            }
            Release_Model(&m);
        }
    }
}

// The hanger stirrups of the side view stand where the method puts its groups: one group beside
// each edge (the left entry at the left, the right entry at the right), or Heft 459's two groups
// beside both edges, the anchorage next to the opening and, beside the chosen bars, the transfer
// one of its spacings beyond the anchorage's last stirrup. Entry 0: three stirrups 8 mm at 10 cm;
// entry 1: two at 15 cm; side cover 3 cm, so the first stirrup's axis is 3.4 cm from the edge.
TEST_F(SectionDrawing, HangerGroupsStandWhereTheMethodPutsThem) {
    using namespace side;
    const struct {
        int method, mode;
        std::vector<double> left, right;  // axes from the opening's edge, outward (cm)
    } cases[] = {
        {METHOD_LEONHARDT, 1, {3.4, 13.4, 23.4}, {3.4, 18.4}},
        {METHOD_HEFT_459, 1, {3.4, 13.4, 23.4, 38.4, 53.4}, {3.4, 13.4, 23.4, 38.4, 53.4}},
        {METHOD_HEFT_459, 0, {3.4, 13.4}, {3.4, 13.4}},  // the input protocol: the first group only
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", mode " << c.mode);
        OpeningModel m = Rectangle_Beam_With_Bars();
        m.method = c.method;
        m.reinf.hanger_count[1] = 2;
        m.reinf.hanger_spacing[1] = 15;
        ASSERT_EQ(Check_Model(&m, nullptr, 0, 0), 0);
        zq_test::Output out;
        ASSERT_GT(Print_Reinforcement_Drawing(&m, out.get(), 0, c.mode), 0);
        const std::string list = out.text();
        zqhost::oli::Document doc;
        const std::vector<const zqhost::oli::Element *> blocks = Graphic_Blocks(list, doc);
        ASSERT_EQ(blocks.size(), 2u);
        const std::vector<Shape> view = Shapes(*blocks[1], m.h);
        double x1 = 0, x2 = 0;
        for (const Shape &s : view)
            if (!s.line && Has_Colour(s, OPENING)) x1 = s.x_min(), x2 = s.x_max();
        ASSERT_GT(x2, x1);
        std::vector<double> left, right;  // the stirrups' axes, from the edge they stand beside
        for (const Shape &s : view) {
            if (s.line || !Has_Colour(s, HANGER) || s.y_max() - s.y_min() <= s.x_max() - s.x_min()) continue;
            const double x = (s.x_min() + s.x_max()) / 2;
            (x < x1 ? left : right).push_back(x < x1 ? x1 - x : x - x2);
        }
        EXPECT_TRUE(Same(Distinct(left), c.left)) << "left";
        EXPECT_TRUE(Same(Distinct(right), c.right)) << "right";
        Release_Model(&m);
    }
}
