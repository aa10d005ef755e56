// The sheet says what the print list says: every position of the examples, and positions made to
// show the rules where the sheet and the list once differed (hangers beyond their distribution
// width, a base reinforcement above the chords' need), run with the online calculation; every
// "vorh"/"erf" value and every verdict that registers 1 and 3 show is read from the page and found
// equal to the batch print list of the same position (the list the program writes with -refresh).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/layer_tables.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "screenkit/sva.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

// One value beside a chosen one: what is provided, what is required, and the verdict.
struct Shown {
    double provided = 0, required = 0;
    bool ok = true;
};
using Values = std::map<std::string, Shown>;  // "bars o,oben" -> value

// ---- The page ---------------------------------------------------------------------------------

struct Token {
    int kind;
    std::string text;
    double value;  // number fields
    bool red, bold;
};

std::vector<Token> Page_Tokens() {
    std::vector<Token> t;
    const ScrollViewArea *s = SVA_Slot(Main_Sheet_Area());
    for (const SvaItem *it = s ? s->first : nullptr; it; it = it->next) {
        if (it->kind == SVA_TEXT && it->text)
            t.push_back({SVA_TEXT, it->text, 0.0, it->colour == Screen_Colors.red, it->x2 != 0});
        else if (it->kind == SVA_FLOAT && it->value)
            t.push_back({SVA_FLOAT, "", *it->value, false, false});
    }
    return t;
}

double Number(const Token &t) { return t.kind == SVA_FLOAT ? t.value : std::atof(t.text.c_str()); }
bool Is_Number(const Token &t) {
    return t.kind == SVA_FLOAT || (!t.text.empty() && std::strspn(t.text.c_str(), " -0123456789.") == t.text.size() &&
                                   t.text.find('.') != std::string::npos);
}
// A verdict sign of the page: met "‗" (≥) or "¾" (≤); not met "<" or ">".
bool Is_Sign(const Token &t) {
    return t.kind == SVA_TEXT && (t.text == "\xF2" || t.text == "\xF3" || t.text == "<" || t.text == ">");
}
bool Sign_Ok(const Token &t) { return t.text == "\xF2" || t.text == "\xF3"; }

// Register 1: the nine values after "erf"/"max".
std::vector<double> Register_1_Values() {
    std::vector<double> v;
    const std::vector<Token> t = Page_Tokens();
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        if (t[i].text != "erf" && t[i].text != "max") continue;
        for (size_t k = i + 1; k < i + 4; ++k)
            if (Is_Number(t[k])) {
                v.push_back(Number(t[k]));
                break;
            }
    }
    return v;
}

// Register 3: "vorh" rows with their "erf" row, covers, axis distances and anchorage lengths, named
// as the print list's comparisons are.
Values Register_3_Values() {
    Values out;
    const std::vector<Token> t = Page_Tokens();
    const char *chord = "";
    int hanger = 0, face = 0, anchorage = 0, axis = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string &x = t[i].text;
        if (x == "oberhalb der Aussparung") chord = "o", face = 0, anchorage = 0, axis = 0;
        if (x == "unterhalb der Aussparung") chord = "u", face = 0, anchorage = 0, axis = 0;
        if (x == "vorh" && i + 3 < t.size()) {
            const std::string index = t[i + 2].text;
            Shown s;
            s.provided = Number(t[i + 3]);
            size_t k = i + 4;
            while (k < t.size() && t[k].text != "erf" && t[k].text != "vorh") {
                if (Is_Sign(t[k])) s.ok = Sign_Ok(t[k]);
                ++k;
            }
            if (k < t.size() && t[k].text == "erf") {
                s.required = t[k + 3].text == "XXX" ? -1.0 : Number(t[k + 3]);
                if (t[k + 3].text == "XXX") s.ok = false;
            }
            std::string key;
            if (index == "sa") key = std::string("hanger ") + (hanger++ == 0 ? "links" : "rechts");
            else if (index == "s") key = std::string("bars ") + chord + (face++ == 0 ? " oben" : " unten");
            else if (index == "sb") key = std::string("stirrups ") + chord;
            if (!key.empty() && k < t.size() && t[k].text == "erf") out[key] = s;
        }
        // covers: "c", "vo"/"vu", the field, "cm", sign, required, "cm"
        if (x == "c" && i + 5 < t.size() && (t[i + 1].text == "vo" || t[i + 1].text == "vu") &&
            Is_Sign(t[i + 4])) {
            out[std::string("cover ") + t[i + 1].text] = {Number(t[i + 2]), Number(t[i + 5]), Sign_Ok(t[i + 4])};
        }
        // axis distances: "vorh", "d", "o"/"u", what the chosen bars give, "cm", sign, "d" with the
        // index of register 1, the design's value
        if (x == "vorh" && i + 8 < t.size() && t[i + 1].text == "d" && (t[i + 2].text == "o" || t[i + 2].text == "u") &&
            Is_Sign(t[i + 5])) {
            EXPECT_EQ(t[i + 6].text, "d");
            out[std::string("axis ") + chord + (axis++ == 0 ? " oben" : " unten")] = {
                Number(t[i + 3]), Number(t[i + 8]), Sign_Ok(t[i + 5])};
        }
        // anchorage lengths: "l", "b", the field, "cm", sign, "erf", "l", "b", required
        if (x == "l" && i + 8 < t.size() && t[i + 1].text == "b" && t[i + 2].kind == SVA_FLOAT && Is_Sign(t[i + 4])) {
            out[std::string("anchorage ") + chord + (anchorage++ == 0 ? " links" : " rechts")] = {
                Number(t[i + 2]), Number(t[i + 8]), Sign_Ok(t[i + 4])};
        }
    }
    return out;
}

// ---- The print list -----------------------------------------------------------------------------

// "maximale Bewehrung": the nine values of the envelope in the order of register 1 (Heft 459 adds
// the sum of its two hanger values, which the page does not show).
std::vector<double> Envelope_Of_List(const std::string &list) {
    std::vector<double> v;
    const size_t at = list.find("maximale Bewehrung:");
    if (at == std::string::npos) return v;
    std::string s = list.substr(at, list.find("#END_OF_TEXT", at) - at);
    static const std::regex sum("A\xCE\\\\s,l\xCEr = A\xCE\\\\s,r\xCEr = [-0-9.]+");
    s = std::regex_replace(s, sum, "");
    for (size_t p = s.find(" = "); p != std::string::npos && v.size() < 9; p = s.find(" = ", p + 3))
        v.push_back(std::atof(s.c_str() + p + 3));
    return v;
}

// The comparisons of "Nachweis der Bewehrung", named as on the page.
Values Checks_Of_List(const std::string &list) {
    Values out;
    const size_t start = list.find("Nachweis der Bewehrung");
    const size_t at = start == std::string::npos ? list.find("Gewählte Bewehrung") : start;
    if (at == std::string::npos) return out;
    const std::string s = list.substr(at);
    const std::string ok = "\xCE" "Hok";
    auto verdict = [&](const std::string &rest) { return rest.find(ok) != std::string::npos; };
    const char *chord = "o";
    int face = 0, anchorage = 0, axis = 0, hanger = 0;
    bool hangers = false;
    size_t p = 0;
    while (p < s.size()) {
        size_t e = s.find('\n', p);
        if (e == std::string::npos) e = s.size();
        const std::string line = s.substr(p, e - p);
        p = e + 1;
        std::smatch m;
        if (line.find("Unterhalb der Aussparung") != std::string::npos) chord = "u", face = 0, anchorage = 0, axis = 0;
        if (line.find("Aufh\x84ngebewehrung") != std::string::npos) hangers = true;
        static const std::regex cover("c\xCE\\\\(v[ou])\xCEr = ([-0-9.]+) cm  .+?  c\xCE\\\\nom\xCEr = ([-0-9.]+) cm");
        if (std::regex_search(line, m, cover))
            out["cover " + m[1].str()] = {std::stod(m[2]), std::stod(m[3]), verdict(line)};
        static const std::regex bars("\xCEt\xCEtvorh A\xCE\\\\s\xCEr = ([-0-9.]+) cm\xFD(/m)?(  .+?  erf A\xCE\\\\s\xCEr = ([-0-9.]+)|, erf)");
        if (!hangers && std::regex_search(line, m, bars))
            out[std::string("bars ") + chord + (face++ % 2 == 0 ? " oben" : " unten")] = {
                std::stod(m[1]), m[4].matched ? std::stod(m[4]) : -1.0, verdict(line)};
        static const std::regex anchor("(links|rechts) ([-0-9.]+) cm  .+?  ([-0-9.]+) cm");
        if (std::regex_search(line, m, anchor))
            out[std::string("anchorage ") + chord + (anchorage++ == 0 ? " links" : " rechts")] = {
                std::stod(m[2]), std::stod(m[3]), verdict(line)};
        static const std::regex stirrups("vorh a\xCE\\\\sb\xCEr = ([-0-9.]+) cm\xFD/m\xFD?(  .+?  erf a\xCE\\\\sb\xCEr = ([-0-9.]+)|, erf)");
        if (std::regex_search(line, m, stirrups))
            out[std::string("stirrups ") + chord] = {std::stod(m[1]), m[3].matched ? std::stod(m[3]) : -1.0, verdict(line)};
        static const std::regex axis_re("vorh d\xCE\\\\1\xCEr = ([-0-9.]+) cm  .+?  clc d\xCE\\\\1\xCEr = ([-0-9.]+) cm");
        if (std::regex_search(line, m, axis_re))
            out[std::string("axis ") + chord + (axis++ == 0 ? " oben" : " unten")] = {std::stod(m[1]), std::stod(m[2]),
                                                                                     verdict(line)};
        static const std::regex hanger_re("vorh A\xCE\\\\s\xCEr = ([-0-9.]+) cm\xFD(/m)?(  .+?  erf A\xCE\\\\s\xCEr = ([-0-9.]+)|, erf)");
        if (hangers && std::regex_search(line, m, hanger_re))
            out[std::string("hanger ") + (hanger++ == 0 ? "links" : "rechts")] = {
                std::stod(m[1]), m[4].matched ? std::stod(m[4]) : -1.0, verdict(line)};
    }
    return out;
}

// ---- The positions --------------------------------------------------------------------------------

struct Case {
    const char *position;
    // a change made on the sheet before the online calculation (none for the examples)
    void (*edit)(OpeningModel *m);
};

// Five hangers ⌀10/5.0 cm with two legs on the right: only three stand within a distribution width
// of 12 cm (0.2 h of a 60 cm beam).
void narrow_hangers(OpeningModel *m) {
    m->h = 60.0;
    m->reinf.hanger_count[SIDE_RIGHT] = 5;
    m->reinf.hanger_legs[SIDE_RIGHT] = 2;
    m->reinf.hanger_size[SIDE_RIGHT] = 4;  // ⌀10
    m->reinf.hanger_spacing[SIDE_RIGHT] = 5.0;
}
// A height beyond the model check's bound, as a file may hold it: the check refuses the input.
void height_beyond_bound(OpeningModel *m) { m->h = 99999.0; }
// A base reinforcement above what the chords need: the outer faces keep it.
void high_base(OpeningModel *m) {
    m->A_so_0 = 12.0;
    m->A_su_0 = 20.0;
}

// UZ03 (Heft 459, rectangle 30/70, e_o = 20, e_u = 22 cm) with a fourth combination of a moment
// alone, after the three with shear: it needs no hangers. Eight anchorage hangers ⌀10/5.0 cm with two
// legs span 35 cm, more than the anchorage's distribution width.
void shear_in_some(OpeningModel *m) {
    std::vector<LoadCombination> kept(m->lc, m->lc + m->lc_count);
    LoadCombination moment_alone{};
    std::snprintf(moment_alone.name, sizeof moment_alone.name, "LK 4 ohne Querkraft");
    moment_alone.M = 150.0e6;  // Nmm
    kept.push_back(moment_alone);
    Alloc_Load_Combinations(m, static_cast<int>(kept.size()));
    std::copy(kept.begin(), kept.end(), m->lc);
    m->reinf.hanger_count[0] = 8;
    m->reinf.hanger_legs[0] = 2;
    m->reinf.hanger_size[0] = 4;  // ⌀10
    m->reinf.hanger_spacing[0] = 5.0;
    // the page's fields hold the count and the legs, which the sheet stores into the model
    Sheet_Edit_Variables()->hanger_count[0] = 8;
    Sheet_Edit_Variables()->hanger_legs[0] = 2;
}

class SheetAgrees : public ::testing::TestWithParam<Case> {
protected:
    zqhost::test::Session session_;
    fs::path root_;
    OpeningModel *m = Opening_Model();

    void SetUp() override {
        char pattern[] = "/tmp/sheet_agrees_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (root_ / v).c_str(), 1);
        fs::current_path(root_ / "projekt");
        Reset_Sheet_Edit_Variables();
        Reset_Main_Sheet();
        Reset_Load_Table();
        Reset_Layer_Tables();
        const char *id = GetParam().position;
        PositionContext *c = Position_Context();
        std::snprintf(c->component_id, sizeof c->component_id, "%s", id);
        c->file_id = 1;
        c->position_id = 1;
        c->BatchRefreshFlag = 0;
        Set_Position_Base_Path(id);
        PositionFileNames *n = Position_File_Names();
        std::snprintf(n->input_suffix, sizeof n->input_suffix, "_01.INP");
        std::snprintf(n->print_list_suffix, sizeof n->print_list_suffix, "_01.OLI");
        std::snprintf(n->plot_file_name, sizeof n->plot_file_name, "%s0001.SPF", id);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        Main_Sheet_Set_Up();
    }
    void TearDown() override {
        Main_Sheet_Close();
        Reset_Load_Table();
        Reset_Layer_Tables();
        Release_Model(m);
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The print list of the saved input as the batch run writes it.
    std::string Batch_List() {
        const std::string id = GetParam().position;
        const char *argv[] = {ZQ_PROGRAM, id.c_str(), "0", "1", "1", "-refresh", nullptr};
        setenv("ZQHOST_BACKEND", "null", 1);
        const fs::path log = root_ / "batch.log";
        EXPECT_EQ(Plat_Run(argv, log.c_str()), 1);
        return zq_test::Read_File((root_ / "projekt" / (id + "_01.OLI")).string());
    }
};

TEST_P(SheetAgrees, RegistersOneAndThreeShowThePrintListsValuesAndVerdicts) {
    if (GetParam().edit) GetParam().edit(m);
    m->online = 1;
    Invalidate_Online_Results();

    Set_Current_Register(1);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    const std::vector<double> envelope = Register_1_Values();
    bool says_input_error = false;
    for (const Token &t : Page_Tokens()) says_input_error |= t.text == "Fehler in den Eingabedaten";
    Set_Current_Register(3);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    const Values checks = Register_3_Values();
    std::vector<std::string> required_on_3;  // numbers shown right after an "erf" of register 3
    const std::vector<Token> page3 = Page_Tokens();
    for (size_t i = 0; i < page3.size(); ++i)
        if (page3[i].text == "erf")
            for (size_t k = i + 1; k < std::min(i + 4, page3.size()); ++k)
                if (Is_Number(page3[k])) required_on_3.push_back(page3[k].text);
    const bool chosen = m->choose_reinforcement != 0;
    const bool designed = Online_Results_Valid() && !m->design_error;
    // The batch run reads the example's own file (as stored, with whatever switches it holds), or
    // the input saved from the sheet after a change.
    if (GetParam().edit) {
        ASSERT_EQ(Main_Sheet_Save(m), 1);
    }
    const std::string list = Batch_List();
    const std::vector<double> printed = Envelope_Of_List(list);
    // Input the model check refuses has no results: the page shows none as a number (neither the
    // envelope nor a required value of register 3) and says what the list says.
    const bool refused = list.find("Fehler in den Eingabedaten") != std::string::npos;
    EXPECT_EQ(says_input_error, refused);
    if (refused) {
        EXPECT_TRUE(envelope.empty());
        for (const std::string &what : required_on_3) ADD_FAILURE() << "a result shown on register 3: " << what;
    }
    if (printed.size() == 9) {
        ASSERT_EQ(envelope.size(), 9u);
        for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(envelope[i], printed[i], 0.005) << "register 1, value " << i;
    }
    if (!chosen || !designed) return;
    const Values listed = Checks_Of_List(list);
    EXPECT_FALSE(checks.empty());
    for (const auto &[name, shown] : checks) {
        SCOPED_TRACE(name);
        const auto it = listed.find(name);
        ASSERT_NE(it, listed.end()) << "not in the print list";
        // the page rounds covers to 0.1 cm, the list's anchorage lengths and axis distances to 0.1
        EXPECT_NEAR(shown.provided, it->second.provided, 0.051);
        EXPECT_NEAR(shown.required, it->second.required, 0.051);
        EXPECT_EQ(shown.ok, it->second.ok);
    }
    // each area and stirrup comparison of the list stands on the page
    for (const auto &[name, c] : listed) {
        if (name.rfind("bars", 0) == 0 || name.rfind("stirrups", 0) == 0 || name.rfind("hanger", 0) == 0 ||
            name.rfind("axis", 0) == 0) {
            EXPECT_TRUE(checks.count(name)) << name << " not on the page";
        }
    }
}

// Hanger widths of a position whose combinations need hangers in some and none in others: the
// width beside the area is that of the combinations that need the hangers (Heft 459: the anchorage
// over 1.3 min(e_o, e_u) = 1.3·20 = 26.0 cm, the transfer over 0.9 h = 0.9·70 = 63.0 cm, the same
// in each of them), never the 0 of the combination without shear. Of the eight anchorage hangers at
// 5 cm, 1 + floor(26/5) = 6 stand within it: 6·2·0.785398 = 9.42 cm².
class HangerWidths : public SheetAgrees {};

TEST_P(HangerWidths, AreThoseOfTheCombinationsThatNeedHangers) {
    GetParam().edit(m);
    m->online = 1;
    Invalidate_Online_Results();
    Set_Current_Register(3);
    ASSERT_TRUE(Main_Sheet_Show_Page(m));
    std::vector<double> widths;
    const std::vector<Token> page = Page_Tokens();
    for (size_t i = 0; i < page.size(); ++i)
        if (page[i].text == "Verteilbreite")
            for (size_t k = i + 1; k < std::min(i + 3, page.size()); ++k)
                if (Is_Number(page[k])) {
                    widths.push_back(Number(page[k]));
                    break;
                }
    EXPECT_EQ(widths, (std::vector<double>{26.0, 63.0}));
    EXPECT_EQ(m->envelope[ENV_W_1], 26.0);
    EXPECT_EQ(m->envelope[ENV_W_2], 63.0);

    ASSERT_EQ(Main_Sheet_Save(m), 1);
    const std::string list = Batch_List();
    EXPECT_NE(list.find("LK 4 ohne Querkraft"), std::string::npos);
    const std::string checks = list.substr(std::min(list.find("Nachweis der Bewehrung"), list.size()));
    EXPECT_NE(checks.find("Verankerung ╬t╬t8 î10/5.0 cm (2-schnittig), vorh A╬\\s╬r = 9.42 cm²"_cp), std::string::npos)
        << zq_test::Shown(checks);
    EXPECT_NE(checks.find("╬t╬tnur 6 von 8 Bügeln innerhalb der Verteilbreite 26.0 cm\n"_cp), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ShearInSomeCombinations, HangerWidths, ::testing::Values(Case{"UZ03", shear_in_some}),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.position); });

const Case kCases[] = {
    {"UZ01", nullptr}, {"UZ02", nullptr}, {"UZ03", nullptr}, {"UZ04", nullptr}, {"PB01", nullptr},
    {"DT01", nullptr}, {"PL01", nullptr}, {"FE01", nullptr}, {"FE02", nullptr},
    {"PB01", narrow_hangers}, {"UZ04", high_base}, {"UZ04", height_beyond_bound},
};

INSTANTIATE_TEST_SUITE_P(Positions, SheetAgrees, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                             return std::string(i.param.position) + (i.param.edit == narrow_hangers ? "_narrow_hangers"
                                                                     : i.param.edit == high_base    ? "_high_base"
                                                                     : i.param.edit == height_beyond_bound ? "_height_beyond_bound"
                                                                                                    : "");
                         });

}  // namespace
