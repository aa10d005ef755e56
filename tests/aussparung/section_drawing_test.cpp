// Section drawing of the opening design, on hand-made models: sizes and scales, the drawing in
// the print list and the plot file, and sections that cannot be drawn.
#include <gtest/gtest.h>

#include <time.h>

#include <unistd.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/section_drawing.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "printlist/grafik.h"
#include "render/oli_model.h"
#include "render/oli_paint.h"
#include "support/test_support.h"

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
        std::remove(plot_path.c_str());
        std::remove((dir + "/desc.txt").c_str());
        rmdir(dir.c_str());
    }
    std::string List_Text() { return list_stream.text(); }
    std::string Plot_Text() { return zq_test::Read_File(plot_path); }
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
    auto t_beam_40 = [] {  // a T beam with a web of 40 and bars 5 cm from the opening
        OpeningModel m = T_Beam();
        m.b = 40;
        m.axis_distance[CHORD_LOWER][FACE_TOP] = 5;
        m.axis_distance[CHORD_UPPER][FACE_BOTTOM] = 5;
        return m;
    };
    auto with_bars = [](OpeningModel m) {
        const OpeningModel bars = Rectangle_Beam_With_Bars();
        m.choose_reinforcement = 1;
        m.reinf = bars.reinf;
        for (int c = 0; c < 2; ++c)
            for (int f = 0; f < 2; ++f) m.chosen_axis_distance[c][f] = bars.chosen_axis_distance[c][f];
        return m;
    };
    auto double_t = [] {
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
    };
    auto upstand = [] {
        OpeningModel m = T_Beam();
        m.section_type = SECTION_UPSTAND;
        m.b = 30;
        m.h_u = 18;
        m.b_u = 100;
        m.e_o = 20;
        m.e_u = 25;
        m.z_s = 45;
        return m;
    };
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
        {"T beam, input protocol", t_beam_40(), 0},
        {"T beam, chosen bars", with_bars(t_beam_40()), 1},
        {"double T, input protocol", double_t(), 0},
        {"double T, chosen bars", with_bars(double_t()), 1},
        {"upstand beam, input protocol", upstand(), 0},
        {"upstand beam, chosen bars", with_bars(upstand()), 1},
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
