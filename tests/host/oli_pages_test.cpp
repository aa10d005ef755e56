// Printed pages of print lists: a list written by the program's print-list writers becomes a PDF
// whose pages, outline and text poppler reads back (headings, values, the print font's signs as
// Unicode); pages break where a block does not fit; blocks stand side by side; graphic blocks keep
// their axes, fills and text alignment on paper; bad blocks render what they can; the printer
// hands the PDF to the configured command without a shell.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "itools/position_context.h"
#include "itools/position_files.h"
#include "printlist/grafik.h"
#include "printlist/dimensions.h"
#include "printlist/oli_file.h"
#include "printlist/oli_writer.h"
#include "printlist/pens.h"
#include "printlist/redidoz.h"
#include "printlist/shapes.h"
#include "render/oli_model.h"
#include "render/oli_pages.h"
#include "render/oli_paint.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path &p) { return zq_test::Read_File(p.string()); }

// Standard output of a poppler tool.
std::string Capture(const std::string &cmd) {
    std::string out;
    FILE *p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

bool Poppler_Present() {
    return ::access("/usr/bin/pdftotext", X_OK) == 0 && ::access("/usr/bin/pdfinfo", X_OK) == 0 &&
           ::access("/usr/bin/pdftohtml", X_OK) == 0;
}

// A path as one word of a shell command (the test's paths hold no quote).
std::string Quoted(const fs::path &p) { return "'" + p.string() + "'"; }

int Pdf_Pages(const fs::path &pdf) {
    const std::string info = Capture("pdfinfo " + Quoted(pdf));
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string Page_Text(const fs::path &pdf, int page) {
    const std::string p = std::to_string(page);
    return Capture("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
}

struct OutlineItem {
    int depth;
    int page;
    std::string text;
};

// The PDF outline as poppler reads it, in order, with the nesting depth of each entry.
std::vector<OutlineItem> Outline(const fs::path &pdf) {
    const std::string xml = Capture("pdftohtml -xml -i -stdout " + Quoted(pdf));
    std::vector<OutlineItem> items;
    int depth = -1;
    size_t at = xml.find("<outline>");
    while (at != std::string::npos && at < xml.size()) {
        if (xml.compare(at, 9, "<outline>") == 0) {
            ++depth;
            at += 9;
        } else if (xml.compare(at, 10, "</outline>") == 0) {
            --depth;
            at += 10;
        } else if (xml.compare(at, 11, "<item page=") == 0) {
            const int page = std::atoi(xml.c_str() + at + 12);
            const size_t a = xml.find('>', at) + 1, b = xml.find("</item>", a);
            items.push_back({depth, page, xml.substr(a, b - a)});
            at = b + 7;
        } else {
            ++at;
        }
        at = xml.find('<', at);
    }
    return items;
}

// Page where a text stands, 0 when on none.
int Page_Of(const fs::path &pdf, int pages, const std::string &utf8) {
    for (int p = 1; p <= pages; ++p)
        if (Page_Text(pdf, p).find(utf8) != std::string::npos) return p;
    return 0;
}

class PrintedPages : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zq-pages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        session_.set_env("ZQHOST_FIXED_TIME", "2026-03-04 05:06");
        session_.set_env("ZQHOST_OUT", (dir_ / "out").c_str());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Renders a print list to dir/<name>.pdf; the page count (or -1), the notes in notes_.
    int Render(const fs::path &list, const std::string &name) {
        zqhost::oli::Document doc;
        EXPECT_TRUE(zqhost::oli::Read_File(list.c_str(), doc));
        notes_ = doc.notes;
        pdf_ = dir_ / (name + ".pdf");
        return zqhost::oli::Render_Pdf(doc, pdf_.c_str(), {}, notes_);
    }
    int Render_Text(const std::string &oli, const std::string &name) {
        const fs::path list = dir_ / (name + ".oli");
        std::ofstream(list, std::ios::binary) << oli;
        return Render(list, name);
    }

    zqhost::test::Session session_;
    fs::path dir_, pdf_;
    std::vector<std::string> notes_;
};

// ---- A design list through the program's writers ------------------------------------------

// A cross-section through an opening at 1:10 the way the section drawing draws it: chords hatched
// in grey, the opening band, bars as filled circles, dimension lines, the centroid; y runs down.
void Section_Drawing(FILE *f) {
    const double n = 10.0, b = 30.0, h = 60.0, eo = 15.0, eu = 15.0, c = b / 2;
    Grafik_Begin(f, -n, h + n, b + n, -0.4 * n, 1.0 / n, 1.0 / n, 0.0, nullptr);
    Grafik_Set_Colour_Mode(1);
    Grafik_Group_Begin();
    std::fputs(" 8 6\n 7 9\n 4 1\n", f);
    Grafik_Set_Dash(0);
    Grafik_Set_Dimension_Style(24);
    Grafik_Init_Pens();
    const double ox[] = {0, 0, b, b}, oy[] = {eo, h - eu, h - eu, eo};
    Grafik_Select_Pen(18);
    Grafik_Set_Pattern(59);
    Grafik_Fill_Polygon(4, ox, oy);
    Grafik_Select_Pen(0);
    Grafik_Polyline(4, ox, oy);
    const double ux[] = {0, 0, b, b}, uy[] = {0, eo, eo, 0};
    const double lx[] = {0, 0, b, b}, ly[] = {h - eu, h, h, h - eu};
    for (int k = 0; k < 2; ++k) {
        Grafik_Select_Pen(2);
        Grafik_Set_Pattern(34);
        Grafik_Fill_Polygon(4, k ? lx : ux, k ? ly : uy);
        Grafik_Select_Pen(0);
        std::fputs(" 4 2\n", f);
        Grafik_Polyline(4, k ? lx : ux, k ? ly : uy);
    }
    for (double y : {4.0, h - 4.0})
        for (double x : {5.0, c, b - 5.0}) Grafik_Circle_Pens(x, y, 1.0, 7, 64, 1, 7);
    Grafik_Select_Pen(0);
    Grafik_Dimension(-0.6 * n, h, -0.6 * n, 0, 0.1, 1.0, 0);
    Grafik_Dimension(b, h + 0.6 * n, 0, h + 0.6 * n, 0.1, 1.0, 0);
    Grafik_Select_Pen(13);
    Grafik_Circle_Pens(c, h / 2, 0.5, 13, 64, 1, 13);
    Grafik_Text(c + 0.1 * n, h / 2, "S");
    Grafik_Group_End();
    std::fputs(" -1\n", f);
}

TEST_F(PrintedPages, DesignListFromTheWritersHasPagesOutlineAndTheFontSigns) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    Set_Position_Base_Path((dir_ / "B001").c_str());
    std::snprintf(Position_File_Names()->print_list_suffix, POSITION_SUFFIX_SIZE, "_%02d.OLI", 3);
    FILE *f = Open_Oli_File("12", "Unterzug", 1, 6.0, 0);
    ASSERT_NE(f, nullptr);
    OLI_setFlags(f, 896);
    Oli_End_Text(f);
    OLI_reserveSpaceCM(f, 3.0f);
    Oli_Heading_Bookmark(f, 1, 16, "Bemessung eines Trägerdurchbruchs"_cp);
    Oli_Printf(f, "%s", "Beton C30/37: f\xCE\\ck\xCEr = 30.0 N/mm\xFD, \xBE\xCE\\cu2\xCEr = -3.50 \x89, "
                        "\xC0\xCE\\c\xCEr = 1.50\n");
    Oli_Printf(f, "%s", "B\x81gel \x8C 10 / 15 cm, \xA3M = 12.5 kNm \x88 ma\xE1gebend\n");
    Oli_Printf(f, "%s", "V\xCE\\Ed\xCEr = 85.0 kN \xF3 V\xCE\\Rd,max\xCEr = 310.2 kN, \xB0 = 40.0\xF8, "
                        "\xCB = 0.85 %, W = 1250.0 cm\xFA, x \xF2 0\n");
    Oli_Printf(f, "%s", "\xCE{C 1 230 0 0}\xCEHnicht ok !!\xCE{C 768}\xCEr\n");
    Oli_End_Text(f);
    OLI_reserveSpaceCM(f, 3.0f);
    Oli_Heading_Bookmark(f, 2, 0, "Querschnitt");
    OLI_reserveSpaceCM(f, 8.2f);
    Section_Drawing(f);
    OLI_setYPositionCM(f, 4, 0.0f);
    OLI_setYPositionCM(f, 1, -0.5f);
    Oli_End_Text(f);
    OLI_setBookmark(f, 17);
    OLI_reserveSpaceCM(f, 3.0f);
    Oli_Heading_Bookmark(f, 1, 16, "Ergebnisse");
    // A result table long enough to run over a page.
    Oli_End_Text(f);
    OLI_setFlags(f, 640);
    std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 5 0 0 0 0 0 0 0 2\n4.4 4.6 34.5 98.5 106.5\n", f);
    std::fputs(" Lk         M\xCE\\Ed\xCEr    A\xCE\\so,o\xCEr   A\xCE\\su,o\xCEr\n", f);
    std::fputs("             kNm     cm\xFD     cm\xFD  \n", f);
    for (int k = 1; k <= 90; ++k) {
        std::fprintf(f, " %-4d", k);
        Oli_Value_9_2(f, 10.0 * k);
        Oli_Value_7_2(f, 4.5, 0.05 * k);
        Oli_Value_7_2(f, 4.5, k == 90 ? -1.0 : 1.25);
        std::fputs("\n", f);
    }
    std::fputs("#END_OF_TEXT\n", f);
    OLI_setYPositionCM(f, 1, -0.5f);
    OLI_setFlags(f, 896);
    OLI_reserveSpaceCM(f, 3.0f);
    Oli_Heading_Bookmark(f, 2, 0, "Nachweise");
    Oli_Printf(f, "%s", "A\xCE\\s,vorh\xCEr = 6.28 cm\xFD \xF2 A\xCE\\s,erf\xCEr = 4.50 cm\xFD\n");
    Oli_End_Text(f);
    OLI_setBookmark(f, 17);
    Close_Oli_File(f);

    const int pages = Render(dir_ / "B001_03.OLI", "B001");
    ASSERT_GT(pages, 1);
    EXPECT_TRUE(notes_.empty()) << notes_.front();
    EXPECT_EQ(Pdf_Pages(pdf_), pages);

    // Every page: the position in its head and its number in the footer.
    for (int p = 1; p <= pages; ++p) {
        const std::string text = Page_Text(pdf_, p);
        EXPECT_NE(text.find("POS. 12: Unterzug"), std::string::npos) << "page " << p;
        EXPECT_NE(text.find("Seite " + std::to_string(p)), std::string::npos) << "page " << p;
        for (const char *box : {"╬", "╦", "¥", "└", "ú", "î", "ë", "ê", "‗", "¾", "·", "░", "Ó"})
            EXPECT_EQ(text.find(box), std::string::npos) << box << " on page " << p;
    }
    // Values with the print font's signs as Unicode characters.
    const std::string first = Page_Text(pdf_, 1);
    for (const char *want : {"1. Bemessung eines Trägerdurchbruchs", "fck = 30.0 N/mm²", "εcu2 = -3.50 ‰",
                             "γc = 1.50", "Bügel ⌀ 10 / 15 cm", "ΔM = 12.5 kNm → maßgebend",
                             "VEd = 85.0 kN ≤ VRd,max = 310.2 kN", "θ = 40.0°", "ρ = 0.85 %",
                             "W = 1250.0 cm³", "x ≥ 0", "nicht ok !!", "1.1. Querschnitt"})
        EXPECT_NE(first.find(want), std::string::npos) << want << "\n" << first;
    // The table runs over the page break; its last row and the heading after it are found.
    const int last_row = Page_Of(pdf_, pages, "90     900.00");
    EXPECT_GT(last_row, Page_Of(pdf_, pages, "1      10.00"));
    EXPECT_NE(Page_Text(pdf_, last_row).find("Fehler"), std::string::npos);

    // The outline: level-1 headings open groups, level-2 headings sit in them, each pointing at
    // the page where its heading stands.
    const std::vector<OutlineItem> outline = Outline(pdf_);
    ASSERT_EQ(outline.size(), 4u);
    const OutlineItem want[] = {
        {0, 1, "1. Bemessung eines Trägerdurchbruchs"},
        {1, 1, "1.1. Querschnitt"},
        {0, Page_Of(pdf_, pages, "2. Ergebnisse"), "2. Ergebnisse"},
        {1, Page_Of(pdf_, pages, "2.1. Nachweise"), "2.1. Nachweise"},
    };
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(outline[k].text, want[k].text);
        EXPECT_EQ(outline[k].depth, want[k].depth) << want[k].text;
        EXPECT_EQ(outline[k].page, want[k].page) << want[k].text;
        EXPECT_GT(outline[k].page, 0) << want[k].text;
    }

    // The page with the section drawing as a picture for a person to look at, kept beside the
    // test program (wherever it is started from).
    const fs::path keep = fs::read_symlink("/proc/self/exe").parent_path();
    zqhost::oli::Document doc;
    ASSERT_TRUE(zqhost::oli::Read_File((dir_ / "B001_03.OLI").c_str(), doc));
    std::vector<std::string> notes;
    EXPECT_EQ(zqhost::oli::Render_Png(doc, (keep / "printed-design").c_str(), {}, notes), pages);
    EXPECT_TRUE(fs::exists(keep / "printed-design-001.png"));
}

// ---- Page breaks and positions ---------------------------------------------------------------

std::string Lines(int from, int to) {
    std::string s;
    for (int k = from; k <= to; ++k) s += " Zeile " + std::to_string(k) + "\n";
    return s;
}

std::string Para(const std::string &lines, int style = 7) {
    return "\n#SHOWPARA\n0x0\n" + std::to_string(style) + "\n-1\n" + lines + "#END_OF_TEXT\n0x0\n-1\n";
}

const std::string kBlock10cm = "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 10 0\n 1  0 0 5 10\n -1\n";

TEST_F(PrintedPages, APageBreaksWhereTheNextPieceDoesNotFit) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    // The body of an A4 page (2 cm margins, head and footer) holds 25.5 cm: 67 body lines of
    // 0.38 cm, not 68.
    struct Case {
        const char *what;
        std::string list;
        int pages;
        const char *marker;  // must stand on the last page
    } cases[] = {
        {"67 lines fill one page", Para(Lines(1, 67)), 1, "Zeile 67"},
        {"the 68th line starts page 2", Para(Lines(1, 68)), 2, "Zeile 68"},
        {"page break record", Para(Lines(1, 3)) + "#NEWPAGE\n" + Para(" danach\n"), 2, "danach"},
        {"a page break first gives no empty page", "#NEWPAGE\n" + Para(Lines(1, 2)), 1, "Zeile 2"},
        {"reserved room missing", Para(Lines(1, 60)) + "\n#OLI reserveSpaceCM 3.000\n" + Para(" Kopf\n"), 2, "Kopf"},
        {"reserved room there", Para(Lines(1, 50)) + "\n#OLI reserveSpaceCM 3.000\n" + Para(" Kopf\n"), 1, "Kopf"},
        {"a drawing goes whole to the next page", Para(Lines(1, 45)) + kBlock10cm + Para(" unten\n"), 2, "unten"},
        {"a move past the foot", Para(Lines(1, 2)) + "\n#OLI setYPositionCM 1 40.000\n" + Para(" weiter\n"), 2, "weiter"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int pages = Render_Text(c.list, "breaks");
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(Pdf_Pages(pdf_), c.pages);
        EXPECT_NE(Page_Text(pdf_, pages).find(c.marker), std::string::npos);
    }
}

// The side-by-side pattern of the writers: store a position, a block, restore it, a margin, the
// block beside; setYPositionCM 4 then continues below the longer of the two.
TEST_F(PrintedPages, BlocksSideBySideAndBelowBoth) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    const double cell = 17.0 / 106;  // body text: 106 characters on 17 cm
    struct Case {
        const char *what;
        const char *margin;  // record(s) that place the second block
        double x_cm;         // where its text must start on the page
    } cases[] = {
        {"margin in cm", "\n#OLI setMarginsCM 1 9.000 0.000\n", 2.0 + 9.0},
        // beside what was set since resetMaxMargin ("links 1" is the widest: 7 cells), 1.5 cm on
        {"beside the widest block", "\n#OLI setMarginsChar 0x80001 1.500 7 0 7\n", 2.0 + 7 * cell + 1.5},
        // margins pushed before and popped after a framed block come back
        {"pushed and popped", "\n#OLI pushMargins\n\n#OLI setMarginsCM 1 4.000 0.000\n"
                              "\n#OLI pushMargins\n\n#OLI setMarginsCM 1 1.000 0.000\n\n#OLI popMargins 0x100000\n",
         2.0 + 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = Para(" vorher\n") + "\n#OLI resetMaxMargin\n\n#OLI storeYPosition 8\n" +
                                 "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n links 1\n links 2\n links 3\n links 4\n#END_OF_TEXT\n" +
                                 "\n#OLI restoreYPosition 8\n" + c.margin +
                                 "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n rechts 1\n rechts 2\n#END_OF_TEXT\n" +
                                 "\n#OLI setMarginsCM 1 0.000 0.000\n\n#OLI setYPositionCM 4 0.000\n" +
                                 Para(" darunter\n");
        ASSERT_EQ(Render_Text(list, "side"), 1);
        EXPECT_TRUE(notes_.empty()) << notes_.front();
        const std::string text = Page_Text(pdf_, 1);
        std::vector<std::string> lines;
        for (size_t a = 0, b; a < text.size(); a = b + 1) {
            b = text.find('\n', a);
            if (b == std::string::npos) b = text.size();
            lines.push_back(text.substr(a, b - a));
        }
        auto line_of = [&](const char *t) {
            for (size_t k = 0; k < lines.size(); ++k)
                if (lines[k].find(t) != std::string::npos) return static_cast<int>(k);
            return -1;
        };
        EXPECT_EQ(line_of("links 1"), line_of("rechts 1"));  // beside, on the same height
        EXPECT_LT(line_of("vorher"), line_of("links 1"));
        EXPECT_GT(line_of("darunter"), line_of("links 4"));  // below the longer block
        const std::string words = Capture("pdftotext -bbox -f 1 -l 1 " + Quoted(pdf_) + " -");
        const size_t at = words.find(">rechts<");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::atof(words.c_str() + words.rfind("xMin=\"", at) + 6), c.x_cm / 2.54 * 72, 0.5);
    }
}

// The check-line writer puts "!!" after a line by going one line up and setting the left margin
// to the full line width (17 cm): the mark stands beside the line, just past the text width.
TEST_F(PrintedPages, MarkBesideAFullLine) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    const std::string list = Para(" Nachweis \xCE" "b12.00 > 10.00\xCEr cm \xCE" "bnicht eingehalten\n") +
                             "\n#OLI setYPositionCM 1 -0.380\n\n#OLI setMarginsCM 1 17.000 0.000\n" +
                             Para(" \xCE" "b!!\n") + "\n#OLI setMarginsCM 1 0.000 0.000\n";
    ASSERT_EQ(Render_Text(list, "mark"), 1);
    const std::string words = Capture("pdftotext -bbox -f 1 -l 1 " + Quoted(pdf_) + " -");
    auto box = [&](const char *word, const char *what) {
        const size_t at = words.find(std::string(">") + word + "<");
        EXPECT_NE(at, std::string::npos) << word;
        const size_t k = words.rfind(std::string(what) + "=\"", at);
        return std::atof(words.c_str() + k + std::strlen(what) + 2);
    };
    EXPECT_NEAR(box("!!", "yMin"), box("Nachweis", "yMin"), 1.0);
    EXPECT_NEAR(box("!!", "xMin"), 19.0 / 2.54 * 72, 0.5);
    EXPECT_LT(box("!!", "xMax"), 21.0 / 2.54 * 72);  // still on the paper
}

// ---- Graphic blocks on paper -----------------------------------------------------------------

// One page as pixels at 100 px per cm; the first block on a page starts at (2 cm, 2 cm).
struct Picture {
    cairo_surface_t *s = nullptr;
    explicit Picture(const fs::path &png) : s(cairo_image_surface_create_from_png(png.c_str())) {}
    ~Picture() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    // Colour at paper position (x, y) cm from the top-left corner of the block area.
    unsigned Rgb(double x, double y) const {
        const int px = static_cast<int>((2.0 + x) * 100), py = static_cast<int>((2.0 + y) * 100);
        const unsigned char *row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t *>(row)[px] & 0xFFFFFF;
    }
    // Dark pixels in the paper rectangle (cm from the block area's corner).
    int Ink(double x1, double y1, double x2, double y2) const {
        int n = 0;
        for (double y = y1; y < y2; y += 0.01)
            for (double x = x1; x < x2; x += 0.01) n += (Rgb(x, y) & 0xFF) < 0x80;
        return n;
    }
};

std::string Png(const fs::path &dir, const std::string &oli, const char *name) {
    zqhost::oli::Document doc;
    FILE *f = std::fopen((dir / name).c_str(), "wb");
    std::fputs(oli.c_str(), f);
    std::fclose(f);
    zqhost::oli::Read_File((dir / name).c_str(), doc);
    zqhost::oli::PageOptions o;
    o.dpi = 254.0;
    std::vector<std::string> notes;
    EXPECT_EQ(zqhost::oli::Render_Png(doc, (dir / name).c_str(), o, notes), 1);
    return (dir / (std::string(name) + "-001.png")).string();
}

TEST_F(PrintedPages, GraphicAxesRunAsTheExtentsSay) {
    // A red square in the corner of the block's first unit; the extents decide which corner of
    // the paper that is.
    struct Case {
        const char *extents;
        double x, y;  // where on paper (cm from the block's top-left) the square must be
    } cases[] = {
        {"0 4 0 2", 0.5, 1.5},  // y up: (0..1, 0..1) is the bottom-left
        {"0 4 2 0", 0.5, 0.5},  // y down, as the section drawings run: top-left
        {"4 0 0 2", 3.5, 1.5},  // x running left: bottom-right
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extents);
        const std::string png = Png(dir_,
                                    std::string("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n") + c.extents +
                                        "\n50 230 0 0\n 24  0 0 1 1\n -1\n",
                                    "axes");
        Picture pic(png);
        ASSERT_TRUE(pic.ok());
        EXPECT_EQ(pic.Rgb(c.x, c.y), 0xE60000u);
        EXPECT_EQ(pic.Rgb(c.x, c.y == 0.5 ? 1.5 : 0.5), 0xFFFFFFu);
    }
}

TEST_F(PrintedPages, FillsPatternsAndHoles) {
    // Solid pattern 64 in the drawing colour; pattern 0 is a blank field (the hole of a frame);
    // a polygon given with repeated corners is still filled; hatching leaves paper between its
    // lines.
    const std::string png = Png(dir_,
                                "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 8 4 0\n50 0 0 200\n 20  64\n"
                                " 24  0 0 3 3\n 20  0\n 24  1 1 2 2\n"
                                " 20  64\n 18 6 4 0 4 0 7 0 7 3 4 3 4 3\n"
                                "50 0 0 0\n 20  34\n 24  0 3 8 4\n -1\n",
                                "fills");
    Picture pic(png);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.Rgb(0.5, 0.5), 0x0000C8u);  // solid
    EXPECT_EQ(pic.Rgb(1.5, 1.5), 0xFFFFFFu);  // blank field over it
    EXPECT_EQ(pic.Rgb(5.5, 1.5), 0x0000C8u);  // polygon with a repeated corner
    const int ink = pic.Ink(0, 3, 8, 4);      // hatched strip: lines, not a solid band
    EXPECT_GT(ink, 800);
    EXPECT_LT(ink, 800 * 100 / 2);  // samples: 800 x 100 in the strip
}

TEST_F(PrintedPages, TextsStandAsTheirAlignmentSays) {
    // Text "MMMM" at (2, 1) in a y-up block 4 x 2 cm: on paper the point is 2 cm right and 1 cm
    // down from the block's corner. The ink lies on the side of the point the code asks for.
    struct Case {
        int code;
        bool left_of_point, right_of_point, above, below;
    } cases[] = {
        {201, false, true, false, true},  // left edge at the point, top at the point
        {204, true, false, false, true},  // right edge, top
        {217, false, true, true, false},  // left, baseline
        {228, true, false, true, false},  // right, bottom
        {210, true, true, true, true},    // centred both ways
        {466, true, true, true, true},    // centred, running up the page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const std::string png = Png(dir_,
                                    "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 4 0 2\n 13 0.4\n"
                                    " 9 2 1 2 1 " + std::to_string(c.code) + " \xAEMMMM\xAF\n -1\n",
                                    "align");
        Picture pic(png);
        ASSERT_TRUE(pic.ok());
        const double e = 0.03;  // anti-aliasing at the edges
        EXPECT_EQ(pic.Ink(0.2, 0.2, 2 - e, 1.8) > 0, c.left_of_point);
        EXPECT_EQ(pic.Ink(2 + e, 0.2, 3.8, 1.8) > 0, c.right_of_point);
        EXPECT_EQ(pic.Ink(0.2, 0.2, 3.8, 1 - e) > 0, c.above);
        EXPECT_EQ(pic.Ink(0.2, 1 + e, 3.8, 1.8) > 0, c.below);
    }
}

TEST_F(PrintedPages, DimensionNumbersReadUpright) {
    // A dimension of 77.5 from the dimension writer: the number "77" with a raised "5", 0.63 cm
    // high, in blocks with either axis running backwards and for both orders of the two points.
    // On paper the number reads from left to right, or from bottom to top beside an upright
    // line: the bars of its sevens lie on the side of its top, the raised digit stands after it
    // and above its middle, and the dimension line runs below it at the distance the writer
    // gave, clear of the raised digit.
    const struct {
        const char *name;
        double x1, y1, x2, y2;  // world extents, 10 x 10 cm at 1:10
    } blocks[] = {
        {"y up", 0, 0, 100, 100},
        {"y down", 0, 100, 100, 0},
        {"x leftwards", 100, 0, 0, 100},
        {"both backwards", 100, 100, 0, 0},
    };
    const struct {
        const char *name;
        double x1, y1, x2, y2;
    } lines[] = {
        {"+x", 11, 50, 88.5, 50},
        {"-x", 88.5, 50, 11, 50},
        {"+y", 50, 11, 50, 88.5},
        {"-y", 50, 88.5, 50, 11},
    };
    Grafik_Set_Dimension_Style(24);
    for (const auto &b : blocks) {
        for (const auto &l : lines) {
            SCOPED_TRACE(std::string(b.name) + ", line " + l.name);
            char *bytes = nullptr;
            size_t size = 0;
            FILE *f = open_memstream(&bytes, &size);
            Grafik_Begin(f, b.x1, b.y1, b.x2, b.y2, 0.1, 0.1, 0, nullptr);
            Grafik_Dimension(l.x1, l.y1, l.x2, l.y2, 0.3, 1.0, 0);
            std::fputs(" -1\n", f);
            std::fclose(f);
            const std::string block(bytes, size);
            std::free(bytes);
            // On paper (cm from the block's corner, x right, y down the page) from the block's
            // extents: the dimension line (its first " 1" command) and the number's distance from
            // it (its " 10" command).
            double ex1, ex2, ey1, ey2, nx, ny, lx1, ly1, lx2, ly2;
            ASSERT_EQ(std::sscanf(block.c_str() + block.find("\n-1\n") + 4, "%lf %lf %lf %lf", &ex1, &ex2,
                                  &ey1, &ey2), 4);
            ASSERT_EQ(std::sscanf(block.c_str() + block.find("\n 10 ") + 1, " 10 %lf %lf", &nx, &ny), 2);
            ASSERT_EQ(std::sscanf(block.c_str() + block.find("\n 1  ") + 1, " 1 %lf %lf %lf %lf", &lx1, &ly1,
                                  &lx2, &ly2), 4);
            auto page_x = [&](double x) { return (x - ex1) * (ex2 >= ex1 ? 1 : -1); };
            auto page_y = [&](double y) { return (y - ey2) * (ey1 >= ey2 ? 1 : -1); };
            // Reading direction and the side of the top.
            const bool horizontal = l.y1 == l.y2;
            const double rx = horizontal ? 1 : 0, ry = horizontal ? 0 : -1;
            const double ux = horizontal ? 0 : -1, uy = horizontal ? -1 : 0;
            // Where the number must stand: above its line as it reads, as far from it as written.
            const double k = horizontal ? std::fabs(page_y(ny) - page_y(ly1)) : std::fabs(page_x(nx) - page_x(lx1));
            const double cx = (horizontal ? page_x(nx) : page_x(lx1)) + ux * k;
            const double cy = (horizontal ? page_y(ly1) : page_y(ny)) + uy * k;
            ASSERT_NEAR(k, 0.48, 1e-6);
            const std::string png = Png(dir_, block, "dimension");
            Picture pic(png);
            ASSERT_TRUE(pic.ok());
            // Ink from along1 to along2 in the reading direction and from up1 to up2 towards the
            // top, measured from the number's centre.
            auto ink = [&](double along1, double along2, double up1, double up2) {
                const double xa = cx + rx * along1 + ux * up1, xb = cx + rx * along2 + ux * up2;
                const double ya = cy + ry * along1 + uy * up1, yb = cy + ry * along2 + uy * up2;
                return pic.Ink(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
            };
            const int top = ink(-0.36, 0.36, 0.02, 0.3), bottom = ink(-0.36, 0.36, -0.3, -0.02);
            EXPECT_GT(top, bottom * 3 / 2) << "the sevens stand on their heads";
            EXPECT_GT(ink(0.45, 1.0, 0.1, 0.42), 20) << "no raised digit after the number";
            EXPECT_EQ(ink(-1.0, -0.45, -0.42, -0.1), 0) << "ink before and below the number";
            EXPECT_GT(ink(-0.3, 0.3, -0.52, -0.44), 0) << "no dimension line below the number";
            EXPECT_EQ(ink(-0.3, 0.3, 0.3, 0.56), 0) << "the dimension line above the number";
        }
    }
}

TEST_F(PrintedPages, LinesKeepTheirWeightAndDashes) {
    // A horizontal line 1 cm down the block: its thickness in pixels (100 per cm) follows the
    // weight (0.18 mm for 1, 0.7 mm for 4); a dash pattern of 1 mm on, 1 mm off gives gaps.
    struct Case {
        const char *setting;
        int min_px, max_px;
        bool dashed;
    } cases[] = {
        {" 4 1\n", 1, 3, false},
        {" 4 4\n", 6, 8, false},
        {" 4 2\n 38 2 0.1 0.1 0\n", 3, 5, true},
        {" 38 2 0.1 0.1 0\n 38 0   0\n", 1, 3, false},  // back to a solid line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        const std::string png = Png(dir_,
                                    std::string("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 6 2 0\n") + c.setting +
                                        " 1  0.5 1 5.5 1\n -1\n",
                                    "line");
        Picture pic(png);
        ASSERT_TRUE(pic.ok());
        int thick = 0;
        for (double y = 0.8; y < 1.2; y += 0.01) thick += (pic.Rgb(2.95, y) & 0xFF) < 0x80;  // inside a dash
        int gaps = 0;
        for (double x = 1.0; x < 5.0; x += 0.01) gaps += (pic.Rgb(x, 1.0) & 0xFF) > 0xC0;
        EXPECT_GE(thick, c.min_px);
        EXPECT_LE(thick, c.max_px);
        EXPECT_EQ(gaps > 100, c.dashed) << gaps;
    }
}

TEST_F(PrintedPages, MarkupOnPaper) {
    // Body text (style 7) sets 106 characters on 17 cm: cell k spans k * 0.1604 cm. A colour
    // group colours its own cells only; tabs jump to the paragraph's stops, one in cm (unit 1)
    // at 5 cm, one in the text writers' quarter centimetres (unit 2) at 40, that is 10 cm; a
    // superscript stands above the line's capitals, a subscript below their baseline.
    const std::string list =
        "\n#SHOWPARA\n0x40\n7\n0x0 2\n1 5\n2 40\n-1\n"
        " schwarz \xCE{C 1 230 0 0}rot\xCE{C 768} schwarz\xCEtTab\xCEtZehn\n"
        " M\xCE/22\xCErM\n"
        " M\xCE\\22\xCErM\n#END_OF_TEXT\n0x0\n-1\n";
    Picture pic(Png(dir_, list, "markup"));
    ASSERT_TRUE(pic.ok());
    const double cell = 17.0 / 106, line = 0.38;
    auto red = [&](double x1, double x2) {
        int n = 0;
        for (double x = x1; x < x2; x += 0.01)
            for (double y = 0; y < line; y += 0.01) {
                const unsigned c = pic.Rgb(x, y);
                n += (c >> 16) > 0xB0 && ((c >> 8) & 0xFF) < 0x60;
            }
        return n;
    };
    EXPECT_EQ(red(0, 8 * cell), 0);
    EXPECT_GT(red(8 * cell, 11 * cell), 20);
    EXPECT_EQ(red(11 * cell, 30 * cell), 0);
    EXPECT_GT(pic.Ink(12 * cell, 0, 19 * cell, line), 20);  // " schwarz" after the group
    EXPECT_EQ(pic.Ink(20 * cell, 0, 5.0 - 0.05, line), 0);  // the tab leaves room up to its stop
    EXPECT_GT(pic.Ink(5.0, 0, 5.0 + 3 * cell, line), 20);
    EXPECT_EQ(pic.Ink(5.0 + 4 * cell, 0, 10.0 - 0.05, line), 0);
    EXPECT_GT(pic.Ink(10.0, 0, 10.0 + 4 * cell, line), 20);
    // Ink rows of the capital M (cell 0) and of the script digits (cells 1, 2) in line 2 and 3.
    auto rows = [&](double top, double x1, double x2, double &first, double &last) {
        first = 1e9;
        last = -1e9;
        for (double y = top; y < top + line; y += 0.005)
            if (pic.Ink(x1, y, x2, y + 0.005) > 0) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    };
    double m_top, m_bottom, s_top, s_bottom;
    rows(line, 0, cell, m_top, m_bottom);
    rows(line, cell, 3 * cell, s_top, s_bottom);
    EXPECT_LT(s_top, m_top);        // superscript reaches above the capital
    EXPECT_LT(s_bottom, m_bottom);  // and stays clear of the baseline
    rows(2 * line, 0, cell, m_top, m_bottom);
    rows(2 * line, cell, 3 * cell, s_top, s_bottom);
    EXPECT_GT(s_bottom, m_bottom);  // subscript hangs below the baseline
}

// Control signs in a line reach neither the text rendering nor the PDF's text layer: a bell, a form
// feed, an escape and a delete between the letters of a title are left out there.
TEST_F(PrintedPages, ControlSignsOfALineAreLeftOut) {
    const std::string list = "\n#SHOWPARA\n0x40\n7\n0x0 0\n-1\n Unter\x07zug\x0c \x1b" "Achse\x7f 5\n#END_OF_TEXT\n0x0\n-1\n";
    const fs::path path = dir_ / "signs.oli";
    std::ofstream(path, std::ios::binary) << list;
    zqhost::oli::Document doc;
    ASSERT_TRUE(zqhost::oli::Read_File(path.c_str(), doc));
    const std::string text = zqhost::oli::Render_Text(doc);
    EXPECT_NE(text.find("Unterzug Achse 5"), std::string::npos) << text;
    for (const char sign : {'\x07', '\x1b', '\x7f'}) EXPECT_EQ(text.find(sign), std::string::npos) << text;
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    ASSERT_EQ(Render_Text(list, "signs"), 1);
    const std::string layer = Page_Text(pdf_, 1);
    EXPECT_NE(layer.find("Unterzug Achse 5"), std::string::npos) << layer;
    for (const char sign : {'\x07', '\x1b', '\x7f'}) EXPECT_EQ(layer.find(sign), std::string::npos) << layer;
}

// ---- Bad input -------------------------------------------------------------------------------

TEST_F(PrintedPages, BadBlocksRenderWhatTheyCanAndSayWhatTheySkipped) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    std::string wide = " Anfang";
    for (int k = 0; k < 30; ++k) wide += " Wort" + std::to_string(k);
    wide += " ENDE\n";
    const std::string list =
        Para(wide) +
        "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 6 3 0\n"
        " 99 1 2 3\n"                        // unknown command
        " 18 100000000 1 1 2 2 3 1\n"        // count far beyond the points there
        " 1  1\n"                            // line without its numbers
        " 30\n 30\n 31\n"                    // a group never closed
        " 27 0 0 %FONT%\\UserCommentLogo.ocm\n -1\n"
        "\n#OLI restoreYPosition 12\n\n#OLI setYPositionCM 1 1e300\n" + Para(" Schluss\n");
    const int pages = Render_Text(list, "bad");
    ASSERT_EQ(pages, 2);
    auto noted = [&](const char *what) {
        for (const std::string &n : notes_)
            if (n.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(noted("Befehl 99 unbekannt"));
    EXPECT_TRUE(noted("Polygon"));
    EXPECT_TRUE(noted("Befehl 1 ohne"));
    EXPECT_TRUE(noted("Platz 12"));
    // The symbol we do not have stands as a box labelled with its file.
    EXPECT_NE(Page_Text(pdf_, 1).find("UserCommentLogo.ocm"), std::string::npos);
    // A line wider than the page is set narrower, never cut at the paper's edge.
    const std::string words = Capture("pdftotext -bbox -f 1 -l 1 " + Quoted(pdf_) + " -");
    const size_t end = words.find(">ENDE<");
    ASSERT_NE(end, std::string::npos) << words;
    const size_t xmax = words.rfind("xMax=\"", end);
    EXPECT_LE(std::atof(words.c_str() + xmax + 6), 19.0 / 2.54 * 72 + 0.5);
    EXPECT_NE(Page_Text(pdf_, 2).find("Schluss"), std::string::npos);
}

TEST_F(PrintedPages, CommandLineWritesPdfAndPngPagesOrFails) {
    const fs::path list = dir_ / "liste.oli";
    std::ofstream(list, std::ios::binary) << Para(Lines(1, 70));
    const std::string log = (dir_ / "log").string();
    const std::string pdf = (dir_ / "liste.pdf").string(), png = (dir_ / "seite").string();
    const char *as_pdf[] = {ZQ_OLI_RENDER, "--pdf", list.c_str(), "-o", pdf.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(as_pdf, log.c_str()), 0);
    EXPECT_EQ(Slurp(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_NE(Slurp(log).find("2 Seiten"), std::string::npos);
    const char *as_png[] = {ZQ_OLI_RENDER, "--png", list.c_str(), "-o", png.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(as_png, log.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir_ / "seite-001.png"));
    EXPECT_TRUE(fs::exists(dir_ / "seite-002.png"));
    EXPECT_FALSE(fs::exists(dir_ / "seite-003.png"));
    // A PDF that cannot be written is a failure, and leaves nothing half-written behind.
    const std::string bad = (dir_ / "fehlt" / "liste.pdf").string();
    const char *no_dir[] = {ZQ_OLI_RENDER, "--pdf", list.c_str(), "-o", bad.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(no_dir, log.c_str()), 1);
    EXPECT_FALSE(fs::exists(bad + ".part"));
}

// ---- Viewer and printer ------------------------------------------------------------------------

TEST_F(PrintedPages, PrintingHandsThePdfToTheConfiguredCommandWithoutAShell) {
    // The output folder has a blank in its name: the command gets the path as one word.
    const fs::path out = dir_ / "aus gabe";
    session_.set_env("ZQHOST_OUT", out.c_str());
    const fs::path list = dir_ / "B001_03.OLI";
    std::ofstream(list, std::ios::binary) << "#CONTENTS\n POS. 12: Unterzug\n" + Para(" Endergebnis\n");

    session_.set_env("ZQHOST_PRINT_CMD", ("/bin/cp %s " + (dir_ / "empfangen.pdf").string()).c_str());
    EXPECT_EQ(Quick_OLI_Print("B001", list.c_str()), 0);
    const std::string printed = Slurp(out / "print" / "B001-001.pdf");
    EXPECT_EQ(printed.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(Slurp(dir_ / "empfangen.pdf"), printed);
    EXPECT_TRUE(fs::exists(out / "print" / "B001-001.txt"));

    // Without "%s" the file is the command's last word; a failing command fails the print.
    session_.set_env("ZQHOST_PRINT_CMD", "/usr/bin/test -s");
    EXPECT_EQ(Quick_OLI_Print("B001", list.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "print" / "B001-002.pdf"));
    session_.set_env("ZQHOST_PRINT_CMD", "/bin/false");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Quick_OLI_Print("B001", list.c_str()), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Status 1"), std::string::npos);

    // Viewing writes text and PDF side by side under one number.
    session_.set_env("ZQHOST_PRINT_CMD", nullptr);
    EXPECT_EQ(Quick_OLI_View("B001", list.c_str()), 0);
    EXPECT_EQ(Slurp(out / "view-001.txt"), "POS. 12: Unterzug\nEndergebnis\n");
    EXPECT_EQ(Slurp(out / "view-001.pdf").rfind("%PDF-", 0), 0u);
    if (Poppler_Present()) {
        EXPECT_NE(Page_Text(out / "view-001.pdf", 1).find("Endergebnis"), std::string::npos);
    }
}

// ---- The example position on paper ----------------------------------------------------------

// Page 1 of the README's example shows the sign convention of the section forces beside the load
// combinations as its picture, not as the crossed-out box that names a symbol file we do not have.
// The list is the reviewed one that the batch-run test keeps equal to the program's.
TEST_F(PrintedPages, ExampleListShowsTheSignConventionAndNoMissingPicture) {
    if (!Poppler_Present()) GTEST_SKIP() << "poppler-utils fehlen";
    zqhost::oli::paint::GraphicRecord drawn;
    zqhost::oli::paint::Record_Graphics(&drawn);
    const int pages = Render(ZQ_EXAMPLE_LIST, "UZ04");
    zqhost::oli::paint::Record_Graphics(nullptr);
    ASSERT_GT(pages, 0);
    ASSERT_EQ(drawn.symbols.size(), 1u);
    EXPECT_EQ(drawn.symbols[0].file, "schnittgroessen.ocm");
    EXPECT_TRUE(drawn.symbols[0].picture);
    for (const std::string &note : notes_) EXPECT_EQ(note.find("Symbol"), std::string::npos) << note;
    const std::string page1 = Page_Text(pdf_, 1);
    EXPECT_NE(page1.find("N > 0: Zug, M > 0: unten Zug"), std::string::npos) << page1;
    EXPECT_NE(page1.find("V > 0: am rechten Schnitt nach unten"), std::string::npos);
    EXPECT_EQ(page1.find("schnittgroessen"), std::string::npos);  // the placeholder's label
}

}  // namespace
