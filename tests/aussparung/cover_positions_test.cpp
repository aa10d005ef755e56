// Covers of whole positions: double-T beams with chosen bars under the German annex, XC1 on every
// face, read from their input files and written as the whole print list. Each concrete surface's
// required cover worked by hand, the protocol's and the checks' lines, and the verdict at the end.
// The durability verdict of a beam whose concrete is below its minimum strength class, under every
// print option and with or without a summary, and the minimum classes of the annex set chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/print_list.h"
#include "model_fixture.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Shown;

int Count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

class CoverPositions : public model_test::ModelTest {
protected:
    // A fresh model of the position, as a new run reads it.
    void Reload(const std::string &name) {
        Release_Model(&model_);
        model_ = OpeningModel{};
        Oli_Reset_Writer_For_Tests();
        Load(name);
    }
    void Load(const std::string &name) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name;
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, &model_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
    }
    std::string List() {
        model_test::Capture out;
        Oli_Init_Headings(0, 0, 1);
        Output_Opening_Design(&model_, out.f, 0);
        return out.text();
    }
};

// A chosen cover c_v against c_nom in the checks of the chosen bars ("Nachweis der Bewehrung").
std::string Check(const char *label, double c_v, double c_nom, bool ok) {
    char line[200];
    std::snprintf(line, sizeof line, "%s = %.1f cm  %s  c\xCE\\nom\xCEr = %.2f cm  %s\n", label, c_v,
                  Oli_Sign_At_Least(c_v, c_nom - 0.01), c_nom, ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
    return line;
}

// German annex, XC1: c_min,dur 10 + Δc 10 = 20 mm; bond: an enclosing bar ø + 10 mm, a longitudinal
// bar ø_s + 10 mm less the thinnest bar that encloses it there (the chosen cover is laid to that
// one where it stands).
//
// RC01: lower chord 3 ø25 + 2 ø16 at the bottom, 3 ø20 at the top, in ø10 stirrups along the
// opening, ø12 hangers beside it; upper chord 5 ø20 at the top, 4 ø16 at the bottom, ø12 stirrups;
// c_vu = 2.4, c_vo = c_vi = c_vr = 2.5 cm.
//   bottom: hangers 12 + 10 = 22, ø25 bars 35 - 10 = 25 mm > 24 mm: not met (taking off the
//           hangers' 12 instead let 23 mm pass);
//   top:    ø12 stirrups and hangers 22, ø20 bars 30 - 12 = 18 -> 22 mm;
//   toward the opening: upper chord ø16 in ø12 stirrups: 22, 26 - 12 = 14 -> 22 mm; lower chord
//           ø20 in ø10 stirrups: 20, 30 - 10 = 20, durability 20 -> 20 mm;
//   sides:  upper chord ø20 at most in ø12: 22 mm; lower chord ø25 in ø10 stirrups and ø12
//           hangers: 35 - 10 = 25 mm.
// RC02: the same beam with ø12 stirrups (two legs) in the lower chord too, c_vu = 2.5 and
// c_vi = 1.0 cm: toward the opening both chords ask 12 + 10 = 22 mm (ø16 and ø20 bars: 14 and 18),
// which 10 mm misses; the bottom's ø25 in ø12: 35 - 12 = 23 mm, met.
// RC03: RC01 with ø10 hangers: bottom 35 - 10 = 25 mm > 24 mm as well.
TEST_F(CoverPositions, EverySurfaceAgainstItsCover) {
    const std::string not_ok = Oli_Mark_Not_Ok();
    struct Case {
        const char *file;
        double bottom, top, inner_upper, inner_lower, side_upper, side_lower;  // c_nom, cm
        std::vector<std::string> lines;
    } cases[] = {
        {"RC01_01.INP", 2.5, 2.2, 2.2, 2.0, 2.2, 2.5,
         {"   \x88 c\xCE\\nom,b\xCEr = c\xCE\\nom,l\xCEr-\x8C\xCE\\sb,min\xCEr = 25 mm (d\x81nnster "
          "umschlie\xE1" "ender B\x81gel \x8C\xCE\\sb,min\xCEr = 10 mm)\n",
          " Betondeckung zur B\x81gelbewehrung: c\xCE\\nom\xCEr = 25 mm > c\xCE\\v\xCEr = 24 mm  " +
              not_ok + "\n",
          "\xCEtunten \xCEt" + Check("c\xCE\\vu\xCEr", 2.4, 2.5, false),
          "\xCEtunten (zur Aussparung) " + Check("c\xCE\\vi\xCEr", 2.5, 2.2, true),
          "\xCEtoben (zur Aussparung) " + Check("c\xCE\\vi\xCEr", 2.5, 2.0, true),
          "\xCEtseitlich " + Check("c\xCE\\vr\xCEr", 2.5, 2.5, true)}},
        {"RC02_01.INP", 2.3, 2.2, 2.2, 2.2, 2.2, 2.3,
         {"\xCEtunten (zur Aussparung) " + Check("c\xCE\\vi\xCEr", 1.0, 2.2, false),
          "\xCEtoben (zur Aussparung) " + Check("c\xCE\\vi\xCEr", 1.0, 2.2, false),
          "\xCEtunten \xCEt" + Check("c\xCE\\vu\xCEr", 2.5, 2.3, true)}},
        {"RC03_01.INP", 2.5, 2.2, 2.2, 2.0, 2.2, 2.5,
         {" Betondeckung zur B\x81gelbewehrung: c\xCE\\nom\xCEr = 25 mm > c\xCE\\v\xCEr = 24 mm  " +
          not_ok + "\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Reload(c.file);
        const std::string oli = List();
        const OpeningModel &m = model_;
        EXPECT_NEAR(m.required_cover[FACE_BOTTOM], c.bottom, 1e-9);
        EXPECT_NEAR(m.required_cover[FACE_TOP], c.top, 1e-9);
        EXPECT_NEAR(m.required_cover_inner[CHORD_UPPER], c.inner_upper, 1e-9);
        EXPECT_NEAR(m.required_cover_inner[CHORD_LOWER], c.inner_lower, 1e-9);
        EXPECT_NEAR(m.required_cover_side[CHORD_UPPER], c.side_upper, 1e-9);
        EXPECT_NEAR(m.required_cover_side[CHORD_LOWER], c.side_lower, 1e-9);
        for (const std::string &line : c.lines)
            EXPECT_NE(oli.find(line), std::string::npos) << Shown(line);
        // A cover short of its requirement is a failed check of the chosen reinforcement: the
        // list ends with the failure and says where to look.
        EXPECT_EQ(m.chosen_error, 1);
        EXPECT_EQ(oli.find("Bemessung erfolgreich"), std::string::npos);
        EXPECT_NE(oli.find("Fehler bei der Bemessung !!"), std::string::npos);
        EXPECT_NE(oli.find("s. gew\x84hlte Bewehrung\n"), std::string::npos);
    }
}

// DV01: the example beam UZ04 (C30/37, XC3 on both faces, chosen bars ø25/ø20 in ø10 stirrups)
// with XF2 at the bottom under the German annex, whose Table E.1DE asks C35/45 for XF2: the concrete
// fails its minimum strength class. The design itself succeeds; the verdict of the position fails
// whatever the print options show and whether the reinforcement is chosen or not, and the list
// always shows the finding its summary points to. DV04: the same beam under the EN values, whose
// Table E.1N asks C25/30 for XF2 and C30/37 for XC3: met, "Bemessung erfolgreich".
TEST_F(CoverPositions, TheDurabilityVerdictDoesNotDependOnWhatIsPrinted) {
    const std::string ok = Oli_Mark_Ok(), not_ok = Oli_Mark_Not_Ok();
    const std::string strength_fails =
        " Mindestbetong\x81te  C35/45 mit f\xCE\\ck\xCEr = 35.0 N/mm\xFD > vorh f\xCE\\ck\xCEr = 30.0 "
        "N/mm\xFD  " + not_ok + "\n";
    struct Case {
        const char *file;
        bool fails;
        std::vector<std::string> lines;  // the finding, wherever the list shows it
    } cases[] = {
        {"DV01_01.INP", true,
         {"   infolge Betonangriff XF2  \x88  C35/45\n", strength_fails}},
        {"DV04_01.INP", false,
         {"   infolge Bewehrungskorrosion XC3  \x88  C30/37", "   infolge Betonangriff XF2  \x88  C25/30\n",
          " Mindestbetong\x81te  C30/37 mit f\xCE\\ck\xCEr = 30.0 N/mm\xFD \xF3 vorh f\xCE\\ck\xCEr = 30.0 "
          "N/mm\xFD  " + ok + "\n"}},
    };
    for (const Case &c : cases) {
        for (int choose : {1, 0}) {
            for (int options = 0; options < 16; ++options) {
                SCOPED_TRACE(std::string(c.file) + (choose ? ", Bewehrung w\x84hlen" : "") +
                             ", print options " + std::to_string(options));
                Reload(c.file);
                model_.choose_reinforcement = choose;
                model_.print.drawing = options & 1;
                model_.print.input_parameters = (options >> 1) & 1;
                model_.print.annex_parameters = (options >> 2) & 1;
                model_.print.regulations = (options >> 3) & 1;
                const std::string oli = List();
                EXPECT_EQ(model_.durability_warning, c.fails ? 1 : 0);
                EXPECT_EQ(oli.find("Bemessung erfolgreich") != std::string::npos, !c.fails);
                EXPECT_EQ(oli.find("Fehler bei der Bemessung !!") != std::string::npos, c.fails);
                EXPECT_EQ(oli.find("s. Dauerhaftigkeit und Betondeckung\n") != std::string::npos, c.fails);
                // A failed verdict points to the check, which the list shows once; a met one is
                // shown only in the input protocol.
                if (c.fails || model_.print.input_parameters) {
                    EXPECT_EQ(Count(oli, ". Dauerhaftigkeit und Betondeckung\xAF\n"), 1);  // its heading
                    for (const std::string &line : c.lines)
                        EXPECT_NE(oli.find(line), std::string::npos) << Shown(line);
                } else {
                    EXPECT_EQ(oli.find("Mindestbetong\x81te"), std::string::npos);
                }
            }
        }
    }
}

// A failed minimum strength class is said whether or not the list has a summary to point to it:
// DV01 (German annex: XF2 at the bottom asks C35/45 of its C30/37), and DV04 under the EN values with
// XD1 on both faces and C20/25 (Table E.1N asks C30/37 for XD1; in C20/25 its second combination's
// lower chord has no stirrups that carry it), the input protocol off; each with its loads, with a
// first combination whose moment no section carries (a value without design: no final result and
// no summary), and without any load ("keine Belastung vorhanden", no summary).
// The check's heading and its minimum-class line stand in every list, the summary's pointer to it
// only beside a summary.
TEST_F(CoverPositions, AFailedMinimumClassIsSaidWithOrWithoutASummary) {
    const std::string not_ok = Oli_Mark_Not_Ok();
    struct Case {
        const char *file;
        int corrosion, concrete_class;  // -1: as the file has them
        double fck;
        bool designs_all;  // with its own loads
        std::string strength;
    } cases[] = {
        {"DV01_01.INP", -1, -1, 0.0, true,
         " Mindestbetong\x81te  C35/45 mit f\xCE\\ck\xCEr = 35.0 N/mm\xFD > vorh f\xCE\\ck\xCEr = "
         "30.0 N/mm\xFD  " + not_ok + "\n"},
        {"DV04_01.INP", 6, 7, 20.0, false,  // XD1, C20/25: the lower chord's stirrups of Lk 2 fail
         " Mindestbetong\x81te  C30/37 mit f\xCE\\ck\xCEr = 30.0 N/mm\xFD > vorh f\xCE\\ck\xCEr = "
         "20.0 N/mm\xFD  " + not_ok + "\n"},
    };
    enum Loads { kDesigned, kValueWithoutDesign, kNoLoad };
    for (const Case &c : cases) {
        for (const int loads : {kDesigned, kValueWithoutDesign, kNoLoad}) {
            SCOPED_TRACE(std::string(c.file) + ", loads " + std::to_string(loads));
            Reload(c.file);
            model_.print.input_parameters = 0;
            if (c.corrosion >= 0) {
                model_.corrosion_bottom = model_.corrosion_top = c.corrosion;
                model_.concrete_class = c.concrete_class;
                model_.fck = c.fck;
            }
            if (loads == kValueWithoutDesign) model_.lc[0].M = 1e13;  // Nmm: 10^7 kNm
            if (loads == kNoLoad)
                for (int i = 0; i < model_.lc_count; ++i) model_.lc[i].N = model_.lc[i].M = model_.lc[i].V = 0.0;
            const std::string oli = List();
            EXPECT_EQ(model_.durability_warning, 1);
            EXPECT_EQ(Count(oli, ". Dauerhaftigkeit und Betondeckung\xAF\n"), 1) << Shown(oli);
            EXPECT_NE(oli.find(c.strength), std::string::npos) << Shown(c.strength);
            EXPECT_EQ(oli.find("s. Dauerhaftigkeit und Betondeckung\n") != std::string::npos,
                      loads == kDesigned && c.designs_all);
            EXPECT_EQ(oli.find("Bemessung erfolgreich"), std::string::npos);
            if (loads == kValueWithoutDesign) EXPECT_NE(oli.find("Bewehrung nicht ermittelbar"), std::string::npos);
            if (loads == kNoLoad) EXPECT_NE(oli.find("keine Belastung vorhanden"), std::string::npos);
        }
    }
}

// The annex block of the list names the minimum strength classes of the set the design used.
TEST_F(CoverPositions, TheAnnexBlockNamesTheMinimumClassesUsed) {
    struct Case {
        const char *file;
        std::vector<std::string> rows;
    } cases[] = {
        {"DV01_01.INP",
         {" E.1(2)       X0   C12/15   XC1  C16/20     Mindestfestigkeitsklasse des Betons in Abh\x84ngigkeit\n",
          "              XC2  C16/20   XC3  C20/25     von der Expositionsklasse\n",
          "              XS3  C35/45   XF1  C25/30\n", "              XF2  C35/45   XF3  C35/45\n"}},
        {"DV04_01.INP",
         {" E.1(2)       X0   C12/15   XC1  C20/25     Mindestfestigkeitsklasse des Betons in Abh\x84ngigkeit\n",
          "              XC2  C25/30   XC3  C30/37     von der Expositionsklasse\n",
          "              XS3  C35/45   XF1  C30/37\n", "              XF2  C25/30   XF3  C30/37\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Reload(c.file);
        model_.print.annex_parameters = 1;
        const std::string oli = List();
        for (const std::string &row : c.rows) EXPECT_NE(oli.find(row), std::string::npos) << Shown(row);
    }
}

}  // namespace
