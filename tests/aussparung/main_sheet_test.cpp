// The main sheet without a person: the sheet's edit variables and their conversions, the pages
// built into the headless screen from an example position, the online results against the print
// list of the same input, the page rebuilt after a change without touching freed table rows, and
// saving that fails.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/layer_tables.h"
#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/print_list.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "itools/position_context.h"
#include "itools/tracked_alloc.h"
#include "itools/position_files.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- Edit variables -----------------------------------------------------------------------

// A count typed into a number field: v + 0.1 truncated, after clamping into 0..9999 (a huge or
// undefined value must not reach the int conversion).
TEST(SheetCount, TypedCountsBecomeWholeNumbers) {
    struct Case {
        double typed;
        int stored;
    } cases[] = {
        {1.95, 2}, {1.85, 1}, {3.95, 4}, {3.85, 3}, {2.0, 2}, {0.0, 0}, {-5.0, 0},
        {1e300, SHEET_COUNT_MAX}, {12000.0, SHEET_COUNT_MAX}, {NAN, 0}, {INFINITY, SHEET_COUNT_MAX},
    };
    for (const Case &c : cases) EXPECT_EQ(Sheet_Count(c.typed), c.stored) << c.typed;
}

TEST(SheetPercent, APercentageStaysWithinItsRange) {
    for (auto [typed, kept] : {std::pair{-5.0, 0.0}, {250.0, 100.0}, {30.0, 30.0}, {0.0, 0.0}}) {
        double v = typed;
        EXPECT_EQ(Clamp_Percent(&v), &v);
        EXPECT_DOUBLE_EQ(v, kept) << typed;
    }
    EXPECT_EQ(Clamp_Percent(nullptr), nullptr);
}

class EditVariables : public ::testing::Test {
protected:
    OpeningModel m{};
    void SetUp() override {
        Reset_Sheet_Edit_Variables();
        Clear_Model(&m);
        m.section_type = SECTION_RECTANGLE;
        m.h = 60;
        m.b = 30;
        m.e_o = m.e_u = 15;
        m.l_A = 40;
    }
    void TearDown() override { Release_Model(&m); }
};

// The shear share: 30 % with the split given stores 0.3; without it the share is 0 whatever the
// percentage says. The design code is a switch on the sheet.
TEST_F(EditVariables, ShearShareAndDesignCodeGoBackWithTheirConversions) {
    m.shear_share = 0.25;
    m.design_code = DESIGN_CODE_BRIDGES;
    Load_Edit_Variables(&m);
    SheetEditVariables &e = *Sheet_Edit_Variables();
    EXPECT_EQ(e.shear_split_given, 1);
    EXPECT_DOUBLE_EQ(e.shear_percent, 25.0);
    EXPECT_EQ(e.bridge_design, 1);
    e.shear_percent = 30;
    e.bridge_design = 0;
    Store_Edit_Variables(&m);
    EXPECT_DOUBLE_EQ(m.shear_share, 0.3);
    EXPECT_EQ(m.design_code, DESIGN_CODE_BUILDINGS);

    Load_Edit_Variables(&m);
    e.shear_split_given = 0;
    Store_Edit_Variables(&m);
    EXPECT_DOUBLE_EQ(m.shear_share, 0.0);
}

// The split switch is taken from the model once per run: after an import that brings a share,
// the user's "not given" stands (specified).
TEST_F(EditVariables, TheShearSplitSwitchIsTakenOncePerRun) {
    Load_Edit_Variables(&m);
    EXPECT_EQ(Sheet_Edit_Variables()->shear_split_given, 0);
    Store_Edit_Variables(&m);
    m.shear_share = 0.4;
    Load_Edit_Variables(&m);
    EXPECT_EQ(Sheet_Edit_Variables()->shear_split_given, 0);
    EXPECT_DOUBLE_EQ(Sheet_Edit_Variables()->shear_percent, 40.0);
}

// Method 2 sets the moment zero point to "n. Heft 459", method 0 to the middle of the opening;
// methods 1 and 3 keep the last value.
TEST_F(EditVariables, TheMethodSetsTheMomentZeroPoint) {
    struct Step {
        int method, before, after;
    } steps[] = {{METHOD_HEFT_459, 0, 1}, {METHOD_HEFT_399, 1, 1}, {METHOD_LEONHARDT, 1, 0},
                 {METHOD_HEFT_599, 0, 0}, {METHOD_HEFT_599, 1, 1}};
    for (const Step &s : steps) {
        m.moment_zero_point = s.before;
        Load_Edit_Variables(&m);
        Sheet_Edit_Variables()->method = s.method;
        Store_Edit_Variables(&m);
        EXPECT_EQ(m.method, s.method);
        EXPECT_EQ(m.moment_zero_point, s.after) << s.method;
    }
}

// Legs and hanger counts typed as numbers; a second store in a row finds the variables not loaded
// and changes nothing.
TEST_F(EditVariables, CountsAreConvertedOnceAndOnlyWhileLoaded) {
    Load_Edit_Variables(&m);
    SheetEditVariables &e = *Sheet_Edit_Variables();
    e.stirrups[CHORD_UPPER] = 1.95;
    e.stirrups[CHORD_LOWER] = 1e300;
    e.hanger_legs[SIDE_LEFT] = 1.85;
    e.hanger_count[SIDE_RIGHT] = 3.95;
    Store_Edit_Variables(&m);
    EXPECT_EQ(m.reinf.chord[CHORD_UPPER].stirrup_legs, 2);
    EXPECT_EQ(m.reinf.chord[CHORD_LOWER].stirrup_legs, SHEET_COUNT_MAX);
    EXPECT_EQ(m.reinf.hanger_legs[SIDE_LEFT], 1);
    EXPECT_EQ(m.reinf.hanger_count[SIDE_RIGHT], 4);
    e.stirrups[CHORD_UPPER] = 6;
    Store_Edit_Variables(&m);
    EXPECT_EQ(m.reinf.chord[CHORD_UPPER].stirrup_legs, 2);
}

// A slab keeps spacings in place of legs: the values go back unchanged.
TEST_F(EditVariables, ASlabKeepsItsSpacings) {
    m.section_type = SECTION_SLAB;
    m.reinf.slab_stirrup_spacing[CHORD_LOWER] = 12.5;
    m.reinf.hanger_width[SIDE_RIGHT] = 20.25;
    Load_Edit_Variables(&m);
    SheetEditVariables &e = *Sheet_Edit_Variables();
    EXPECT_DOUBLE_EQ(e.stirrups[CHORD_LOWER], 12.5);
    EXPECT_DOUBLE_EQ(e.hanger_legs[SIDE_RIGHT], 20.25);
    e.stirrups[CHORD_LOWER] = 17.75;
    Store_Edit_Variables(&m);
    EXPECT_DOUBLE_EQ(m.reinf.slab_stirrup_spacing[CHORD_LOWER], 17.75);
    EXPECT_DOUBLE_EQ(m.reinf.hanger_width[SIDE_RIGHT], 20.25);
}

// ---- Rows of the partial safety factors -------------------------------------------------------

// The factor rows on a page: one row per limit state with both materials side by side, or one row
// per material in the two-line layout; the fields are editable only on an editable page and for a
// set of the user's values (an annex set is filled by the annex), and then drawn in black.
TEST(SafetyFactorRows, RowsAndEditabilityFollowLayoutAndKind) {
    zqhost::test::Session session;
    Init_Screen_Colors();
    Define_Prop_Sheet(0, 0, 800, 600, 1, 1, "Seite", 10, 1);
    const int area = Define_Scrollable_View_Area(10, 40, 790, 590, 1, 1);
    struct Case {
        int kind, editable, flags, two_lines;
        int height, fields;
        bool active;
    } cases[] = {
        {SAFETY_FACTORS_USER, 1, 7, 0, 22, 2, true},     // ultimate, one line
        {SAFETY_FACTORS_ANNEX, 1, 7, 0, 22, 2, false},   // annex values are not typed
        {SAFETY_FACTORS_USER, 0, 7, 0, 22, 2, false},    // a page that shows only
        {SAFETY_FACTORS_USER, 1, 0, 0, 66, 6, true},     // 0 selects every state
        {SAFETY_FACTORS_USER, 1, 7, 1, 44, 2, true},     // two lines: concrete, steel
        {SAFETY_FACTORS_USER, 1, 5, 0, 22, 1, true},     // concrete alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags * 100 + c.kind * 10 + c.two_lines);
        SafetyFactorSet set{};
        Init_Safety_Factors(&set);
        set.kind = c.kind;
        Clear_SVA(area);
        Reset_Field_States();
        int y = 100;
        Add_Safety_Factor_Rows(&set, area, 10, &y, c.editable, 230, c.flags, c.two_lines);
        EXPECT_EQ(y - 100, c.height);
        int fields = 0;
        for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) {
            if (it->kind != SVA_FLOAT) continue;
            ++fields;
            EXPECT_EQ(*it->active != 0, c.active);
            EXPECT_EQ(it->colour, c.active ? Screen_Colors.black : Screen_Colors.blue);
        }
        EXPECT_EQ(fields, c.fields);
        // the entry after the rows is the page's own switch: active on an editable page
        EXPECT_EQ(Field_States.entry[Field_States.cursor] != 0, c.editable != 0);
    }
    Undefine_SVA(area);
    Undefine_Prop_Sheet();
}

// ---- The sheet on an example position --------------------------------------------------------

// Example position UZ04 in a copy of the example environment; the sheet set up in the headless
// screen of a test session.
class Sheet : public ::testing::Test {
protected:
    zqhost::test::Session session_;
    fs::path root_;
    OpeningModel *m = Opening_Model();

    void SetUp() override {
        char pattern[] = "/tmp/main_sheet_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (root_ / v).c_str(), 1);
        fs::current_path(root_ / "projekt");
        Reset_Sheet_Edit_Variables();
        Reset_Main_Sheet();
        Reset_Load_Table();
        Reset_Layer_Tables();
        PositionContext *c = Position_Context();
        std::snprintf(c->component_id, sizeof c->component_id, "UZ04");
        c->file_id = 1;
        c->position_id = 1;
        c->BatchRefreshFlag = 0;
        Set_Position_Base_Path("UZ04");
        PositionFileNames *n = Position_File_Names();
        std::snprintf(n->input_suffix, sizeof n->input_suffix, "_01.INP");
        std::snprintf(n->print_list_suffix, sizeof n->print_list_suffix, "_01.OLI");
        std::snprintf(n->plot_file_name, sizeof n->plot_file_name, "UZ040001.SPF");
        Edit_Input(root_ / "projekt" / "UZ04_01.INP");
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        Main_Sheet_Set_Up();
    }
    void TearDown() override {
        Main_Sheet_Close();
        Reset_Load_Table();
        Reset_Layer_Tables();
        Release_Model(m);
        unsetenv("ZQHOST_WRITE_FAULT");
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A change of the position's input file before the sheet reads it.
    virtual void Edit_Input(const fs::path &) {}
    // The print list of the sheet's input, as "Vorschau" writes it.
    std::string Print_List() {
        FILE *list = std::tmpfile();
        Store_Edit_Variables(m);
        Output_Opening_Design(m, list, 0);
        Load_Edit_Variables(m);
        std::rewind(list);
        std::string text;
        for (int c; (c = std::fgetc(list)) != EOF;) text += static_cast<char>(c);
        std::fclose(list);
        return text;
    }
    // Texts of the page's items in their order.
    std::vector<std::string> Page_Texts() const {
        std::vector<std::string> t;
        const ScrollViewArea *s = SVA_Slot(Main_Sheet_Area());
        for (const SvaItem *it = s ? s->first : nullptr; it; it = it->next)
            if (it->kind == SVA_TEXT && it->text) t.emplace_back(it->text);
        return t;
    }
};

// The online results on register 1 are the envelope of the print list of the same input: the
// nine values the page shows after "erf"/"max" read as the list's "maximale Bewehrung" line.
TEST_F(Sheet, OnlineResultsAreThePrintListsEnvelope) {
    ASSERT_EQ(m->online, 1);  // UZ04 runs with the online calculation
    Set_Current_Register(1);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    const std::vector<std::string> texts = Page_Texts();
    std::vector<double> shown;
    for (size_t i = 0; i + 3 < texts.size(); ++i) {
        if (texts[i] != "erf" && texts[i] != "max") continue;
        // label, its letter and index, then the value
        double v = 0;
        for (size_t k = i + 1; k < i + 4 && k < texts.size(); ++k)
            if (std::sscanf(texts[k].c_str(), "%lf", &v) == 1 && texts[k].find('.') != std::string::npos) {
                shown.push_back(v);
                break;
            }
    }
    ASSERT_EQ(shown.size(), 9u);

    const std::string text = Print_List();
    const size_t at = text.find("maximale Bewehrung:");
    ASSERT_NE(at, std::string::npos);
    std::vector<double> printed;
    for (size_t p = text.find(" = ", at); p != std::string::npos && printed.size() < 9; p = text.find(" = ", p + 3))
        printed.push_back(std::atof(text.c_str() + p + 3));
    ASSERT_EQ(printed.size(), 9u);
    // Order on the page: A_so,o A_su,o a_sb,o A_so,u A_su,u a_sb,u A_s,l A_s,r rho; the list
    // prints the same nine in the same order.
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(shown[i], printed[i], 0.005) << i;
}

// Register 1 states the durability finding on which the print list's verdict stands: UZ04 (C30/37,
// XC3) with XF2 on its faces asks C35/45 under the German annex (not met: ">" and the list fails)
// and C30/37 under the EN values (met: "¾" and the list succeeds), whatever the list prints.
TEST_F(Sheet, RegisterOneShowsTheMinimumStrengthClassTheVerdictStandsOn) {
    struct Case {
        const char *annex, *minimum, *sign;
        bool fails;
    } cases[] = {
        {"Deutschland", "C35/45", ">", true},
        {"EC-Standardparameter", "C30/37", "\xF3", false},
    };
    Set_Current_Register(1);
    for (const Case &c : cases) {
        for (int protocol : {1, 0}) {
            SCOPED_TRACE(std::string(c.annex) + (protocol ? "" : ", without the input protocol"));
            Set_Active_NAD(c.annex);
            m->attack_bottom = m->attack_top = 2;  // XF2
            m->print.input_parameters = protocol;
            Invalidate_Online_Results();
            ASSERT_TRUE(Main_Sheet_Show_Page(m));
            const std::vector<std::string> texts = Page_Texts();
            const auto at = std::find(texts.begin(), texts.end(), "Mindestbetong\x81te");
            ASSERT_NE(at, texts.end());
            ASSERT_GT(texts.end() - at, 2);
            EXPECT_EQ(at[1], c.minimum);
            EXPECT_EQ(at[2], c.sign);

            const std::string text = Print_List();
            EXPECT_EQ(text.find("Fehler bei der Bemessung !!") != std::string::npos, c.fails);
            EXPECT_EQ(text.find("Bemessung erfolgreich") != std::string::npos, !c.fails);
        }
    }
}

// UZ04 with the moment of its first combination raised to 2000 kNm: its lower chord (35 × 26, in
// tension) needs some 99 cm² in its two layers, beyond the 0.08·910 = 72.80 cm² the German annex
// lets both layers of a beam hold. The chord is refused: the page shows no value for its bars, as
// for any value without design, and the list says why. The upper chord (35 × 22, compressed, both
// end moments compressing its top) takes some 47 cm², nearly all at the top, within its 0.08·770 =
// 61.60 cm² (equal layers at its ends would need some 92).
class SheetBeyondTheLargestReinforcement : public Sheet {
protected:
    void Edit_Input(const fs::path &input) override {
        std::string text = zq_test::Read_File(input.string());
        const std::string load = " 0.000000 142000.000000 286000000.000000";
        const size_t at = text.find(load);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, load.size(), " 0.000000 142000.000000 2000000000.000000");
        FILE *f = std::fopen(input.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST_F(SheetBeyondTheLargestReinforcement, TheSheetShowsTheChordRefused) {
    ASSERT_EQ(m->online, 1);
    ASSERT_NEAR(m->lc[0].M, 2000e6, 1.0);
    Set_Current_Register(1);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    // the value after each "erf" with its index
    const std::vector<std::string> texts = Page_Texts();
    std::map<std::string, std::string> shown;
    for (size_t i = 0; i + 3 < texts.size(); ++i)
        if (texts[i] == "erf" || texts[i] == "max") shown[texts[i + 2]] = texts[i + 3];
    for (const char *bars : {"so,u", "su,u"}) EXPECT_EQ(shown[bars], " XXX") << bars;
    const double top = std::atof(shown["so,o"].c_str()), bottom = std::atof(shown["su,o"].c_str());
    EXPECT_GT(top, 40.0);
    EXPECT_LT(bottom, 5.0);
    EXPECT_LE(top + bottom, 61.60);
    EXPECT_EQ(m->design_error, 1);

    const std::string text = Print_List();
    for (const char *reason : {"Höchstbewehrung im Untergurt überschritten: A╬\\so,u╬r + A╬\\su,u╬r = "_cp,
                               " > A╬\\s,max╬r = 0.08 A╬\\c╬r = 72.80 cm²"_cp})
        EXPECT_NE(text.find(reason), std::string::npos) << reason;
    EXPECT_EQ(text.find("Höchstbewehrung im Obergurt"_cp), std::string::npos);
}

// A change on register 2: the page's items go before the table's rows are committed and freed;
// drawing the area in between finds no item pointing into freed rows (the sanitizer build would
// report a use after free).
TEST_F(Sheet, AChangeDropsThePageBeforeItsRowsAreFreed) {
    Set_Current_Register(2);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    ASSERT_GE(Load_Table_Handle(), 0);
    auto *row = static_cast<LoadTableRow *>(First_Table_Row(Load_Table_Handle()));
    ASSERT_NE(row, nullptr);
    row->lc.N = 25.0;  // kN, as the field was typed
    Main_Sheet_Page_Changed(m);
    EXPECT_EQ(Load_Table_Handle(), -1);
    Redraw_SVA(Main_Sheet_Area());
    EXPECT_DOUBLE_EQ(m->lc[0].N, 25000.0);  // stored in N
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    EXPECT_GE(Load_Table_Handle(), 0);
}

// What the model holds of the tables of registers 2 and 3: every combination and every bar layer.
std::string Table_State(const OpeningModel *m) {
    std::ostringstream o;
    o << m->lc_count;
    for (int i = 0; i < m->lc_count; ++i) o << '|' << m->lc[i].name << ' ' << m->lc[i].N << ' ' << m->lc[i].M << ' ' << m->lc[i].V;
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 2; ++f) {
            o << '|' << m->reinf.layer_count[c][f];
            for (int k = 0; k < m->reinf.layer_count[c][f]; ++k)
                o << ' ' << m->reinf.chord[c].bars[f][k] << '/' << m->reinf.chord[c].bar_size[f][k] << '/'
                  << m->reinf.layer_spacing[c][f][k];
        }
    return o.str();
}

// Registers 2 and 3 built with one request of the tracked memory refused in turn, and what
// they show stored back into the model: the model keeps every combination and every bar layer, or
// the session ends with its note on memory (status 0). A table short of a row that memory refused
// would show fewer combinations or layers, and a save would write the input without them.
TEST_F(Sheet, ARowThatMemoryRefusesEndsTheSessionInsteadOfMissingFromTheTable) {
    Load_Edit_Variables(m);
    const std::string before = Table_State(m);
    ASSERT_GT(m->lc_count, 1);
    for (const int page : {2, 3}) {
        int ended = 0;
        // Every second request: a row's node and record come one after the other, so every row,
        // column and template is refused once.
        for (int step = 0;; step += 2) {
            SCOPED_TRACE("register " + std::to_string(page) + ", request " + std::to_string(step) + " refused");
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
#if defined(__SANITIZE_ADDRESS__)
                __lsan_disable();  // a session ended for want of memory leaves its page to the process
#endif
                Set_Current_Register(page);
                Tracked_Fail_After(step, 1);
                try {
                    Main_Sheet_Show_Page(m);
                } catch (const std::bad_alloc &) {
                    _exit(0);  // the window run's handler ends the session with the note
                }
                // Still armed: the page needed fewer requests than the step.
                void *probe = Tracked_Malloc(__FILE__, __LINE__, "null", 1);
                Tracked_Fail_Reset();
                if (!probe) _exit(30);
                Store_Edit_Variables(m);
                _exit(Table_State(m) == before ? 10 : 20);
            }
            int raw = 0;
            waitpid(pid, &raw, 0);
            ASSERT_TRUE(WIFEXITED(raw)) << "signal " << WTERMSIG(raw);
            const int status = WEXITSTATUS(raw);
            if (status == 30) break;
            EXPECT_TRUE(status == 10 || status == 0) << "status " << status << " (20: a row is missing)";
            ended += status == 0;
        }
        EXPECT_GT(ended, 0) << "no refused request ended the session";
    }
}

// Saving on a full disk (the write-fault switch: "open" refuses the temporary file, a number lets
// that many bytes of each file through): input and print list are never of two states without a
// word. When the input cannot be saved nothing is written, the run stays in the editor and a box
// says so; when the input (1.2 KB) is saved but the list (230 KB) does not fit, the run ends as
// saved and a box says that the list on disk does not belong to the saved input; then a save with
// room writes both.
TEST_F(Sheet, ASaveOnAFullDiskLeavesInputAndListConsistentOrSaysSo) {
    const std::string before = Read("UZ04_01.INP");
    std::ofstream("UZ04_01.OLI", std::ios::binary) << "alte Druckliste\n";
    m->h = 85;
    const auto last_box = [&]() {
        std::string text;
        if (!session_.boxes().empty())
            for (const std::string &l : session_.boxes().back().lines) text += l + "\n";
        return text;
    };
    for (const char *fault : {"open", "0", "100"}) {
        SCOPED_TRACE(fault);
        setenv("ZQHOST_WRITE_FAULT", fault, 1);
        const size_t boxes = session_.boxes().size();
        EXPECT_EQ(Main_Sheet_Save(m), 0);
        EXPECT_EQ(Read("UZ04_01.INP"), before);
        EXPECT_EQ(Read("UZ04_01.OLI"), "alte Druckliste\n");
        EXPECT_GT(session_.boxes().size(), boxes);
        EXPECT_NE(last_box().find("Schreibfehler"), std::string::npos) << last_box();
        EXPECT_FALSE(fs::exists("UZ04_01.SAV"));  // nothing saved: nothing for the next run to mend
    }
    setenv("ZQHOST_WRITE_FAULT", "4096", 1);
    EXPECT_EQ(Main_Sheet_Save(m), 1);
    EXPECT_NE(Read("UZ04_01.INP").find(" 85.000000 35.000000"), std::string::npos);
    EXPECT_EQ(Read("UZ04_01.OLI"), "alte Druckliste\n");
    EXPECT_NE(last_box().find("Die Eingabedaten sind gespeichert, die Druckliste"), std::string::npos) << last_box();
    EXPECT_NE(last_box().find("gespeicherten Eingabedaten"), std::string::npos) << last_box();
    EXPECT_TRUE(fs::exists("UZ04_01.SAV"));  // the next run knows that input and list differ
    unsetenv("ZQHOST_WRITE_FAULT");
    EXPECT_EQ(Main_Sheet_Save(m), 1);
    EXPECT_NE(Read("UZ04_01.OLI").find("h = 85.0 cm"), std::string::npos);
    EXPECT_FALSE(fs::exists("UZ04_01.SAV"));
    for (const auto &e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // The mark of an earlier cut save stays when a save of this run writes nothing: input and list
    // on disk still differ, and the next run must know.
    std::ofstream("UZ04_01.SAV") << "Sicherung begonnen\n";
    setenv("ZQHOST_WRITE_FAULT", "open", 1);
    EXPECT_EQ(Main_Sheet_Save(m), 0);
    unsetenv("ZQHOST_WRITE_FAULT");
    EXPECT_TRUE(fs::exists("UZ04_01.SAV"));
}

// ---- A long load table ----------------------------------------------------------------------

// The model's combinations replaced by n rows (forces spread as a long section-force import gives
// them), with the page dropped and the old table committed first.
void Long_Load_Table(OpeningModel *m, int n) {
    Main_Sheet_Page_Changed(m);
    Alloc_Load_Combinations(m, n);
    for (int i = 0; i < n; ++i) {
        const double t = 0.0137 * i;
        std::snprintf(m->lc[i].name, LC_NAME_SIZE, "Import Lk %d", i + 1);
        m->lc[i].N = 1e3 * std::round(3000.0 * std::sin(3.1 * t)) / 100.0;
        m->lc[i].M = 1e6 * std::round(15000.0 * std::cos(t)) / 100.0;
        m->lc[i].V = 1e3 * std::round(100.0 * (20.0 + 90.0 * std::sin(0.7 * t))) / 100.0;
    }
    Alloc_Results(m);
    Invalidate_Online_Results();
}

size_t Page_Items() {
    size_t n = 0;
    const ScrollViewArea *s = SVA_Slot(Main_Sheet_Area());
    for (const SvaItem *it = s ? s->first : nullptr; it; it = it->next) ++n;
    return n;
}

// Register 2 with a long load table costs as much as with a short one: a page show (the switch
// from register 1, and a pass on register 2 scrolled to the end of the table) builds as many items
// and makes as many pixel calls with 9000 rows as with 100, and shows the screen once. (At its
// limit of 10000 rows the table has no append band and no duplicate buttons: another page.)
TEST_F(Sheet, RegisterTwoCostsTheSameWhateverTheRowsOutOfView) {
    m->online = 0;  // the page alone, no design
    struct Cost {
        size_t items, pixel_calls;
        long presents;
    };
    const auto page_show = [&]() {
        session_.record_pixel_calls(true);
        session_.clear_pixel_calls();
        const long before = session_.presents();
        EXPECT_TRUE(Main_Sheet_Show_Page(m));
        const Cost c{Page_Items(), session_.pixel_calls().size(), session_.presents() - before};
        session_.record_pixel_calls(false);
        return c;
    };
    std::vector<Cost> top, end;
    for (int rows : {100, 9000}) {
        SCOPED_TRACE(rows);
        Set_Current_Register(1);
        ASSERT_TRUE(Main_Sheet_Show_Page(m));
        Long_Load_Table(m, rows);
        ASSERT_TRUE(Main_Sheet_Show_Page(m));
        Set_SVA_Scroll_Fraction(Main_Sheet_Area(), -1, 0.0);  // register 1 at its top
        Show_SVA(Main_Sheet_Area());
        Set_Current_Register(2);
        top.push_back(page_show());
        ASSERT_EQ(Table_Row_Count(Load_Table_Handle()), rows);
        Set_SVA_Scroll_Fraction(Main_Sheet_Area(), -1, 1.0);
        Show_SVA(Main_Sheet_Area());
        end.push_back(page_show());
        EXPECT_EQ(top.back().presents, 1);
        EXPECT_EQ(end.back().presents, 1);
        // Register 2 left at its top, where it opens again with the next table.
        Set_SVA_Scroll_Fraction(Main_Sheet_Area(), -1, 0.0);
        Show_SVA(Main_Sheet_Area());
    }
    EXPECT_EQ(top[1].items, top[0].items);
    EXPECT_EQ(top[1].pixel_calls, top[0].pixel_calls);
    EXPECT_EQ(end[1].items, end[0].items);
    EXPECT_EQ(end[1].pixel_calls, end[0].pixel_calls);
    // Back to register 1 and on to register 3: once each.
    for (int reg : {1, 3}) {
        Set_Current_Register(reg);
        EXPECT_EQ(page_show().presents, 1) << reg;
    }
}

// Register 2 with the rows built as they come into view shows what the page built whole shows
// (pixels of the page area, texts on screen, scroll range), with the online results: at the top,
// in the middle and at the end of the table.
TEST_F(Sheet, RegisterTwoShowsAsThePageBuiltWhole) {
    ASSERT_EQ(m->online, 1);
    Long_Load_Table(m, 300);
    Set_Current_Register(2);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));  // the design
    const int area = Main_Sheet_Area();
    const ScrollViewArea *slot = SVA_Slot(area);
    const auto shown = [&](bool whole, double fraction) {
        Set_SVA_Row_Bands_Whole(whole ? 1 : 0);
        EXPECT_TRUE(Main_Sheet_Show_Page(m));
        Set_SVA_Row_Bands_Whole(0);
        Set_SVA_Scroll_Fraction(area, -1, fraction);
        Show_SVA(area);
        std::vector<uint32_t> pixels;
        for (int y = slot->y1 - 2; y <= slot->y2 + 2; ++y)
            for (int x = slot->x1 - 2; x <= slot->x2 + 2; ++x) pixels.push_back(session_.pixel(x, y));
        std::vector<std::string> texts;
        for (const auto &t : session_.text_on_screen())
            texts.push_back(t.text + " at " + std::to_string(t.x1) + "," + std::to_string(t.baseline));
        std::sort(texts.begin(), texts.end());  // what is on screen, whatever the order of drawing
        int w = 0, h = 0;
        SVA_Content_Size(area, &w, &h);
        return std::make_tuple(pixels, texts, w, h);
    };
    for (double fraction : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(fraction);
        const auto whole = shown(true, fraction);
        const auto held = shown(false, fraction);
        EXPECT_TRUE(std::get<0>(held) == std::get<0>(whole));
        EXPECT_EQ(std::get<1>(held), std::get<1>(whole));
        EXPECT_EQ(std::get<2>(held), std::get<2>(whole));
        EXPECT_EQ(std::get<3>(held), std::get<3>(whole));
    }
}

}  // namespace
