// Print options of the steel programs: defaults per host application, every version of the file
// form, damaged records (a remark length beyond the file), the sheet's layout per application and
// the range of the tolerance.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "stahl_ec3/steel_print_options.h"
#include "zqhost/host.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

using zqhost::Elem;
using zqhost::test::Session;

FILE *Stream_Of(const std::string &bytes) {
    FILE *f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

struct Options {
    SteelPrintOptions o{};
    Options() { Steel_Print_Options_Defaults(&o); }
    ~Options() { Steel_Print_Options_Defaults(&o); }
};

TEST(SteelPrintOptions, DefaultsFollowTheApplication) {
    struct Case {
        const char *app;
        int results_mode, tabular_switch;
    } cases[] = {{"150", 1, 0}, {"152", 1, 0}, {"162", 1, 0}, {"157", 3, 1},
                 {"170", 3, 1}, {"153", 3, 0}, {"771", 3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.app);
        Session s;
        s.set_env("ZQHOST_APPNO", c.app);
        Options opt;
        EXPECT_EQ(opt.o.results_mode, c.results_mode);
        EXPECT_EQ(opt.o.tabular_switch, c.tabular_switch);
        EXPECT_EQ(opt.o.drawing, 1);
        EXPECT_EQ(opt.o.annex_parameters, 0);
        EXPECT_EQ(opt.o.detail, 1);
        EXPECT_EQ(opt.o.remark, nullptr);
    }
}

// The defaults of application 771 as the file form of version 7 writes them (field order 1, 2, 3,
// 4, 10, 14, 5, 6, 7, 8, 9, 11, 12, 13, 15, then the remark's length).
TEST(SteelPrintOptions, TheFileFormOfVersion7) {
    Session s;
    Options opt;
    opt.o.tolerance = 2.5;
    opt.o.remark = strdup("Stütze A 1\nzweite Zeile"_cp);
    FILE *f = std::tmpfile();
    ASSERT_EQ(Write_Steel_Print_Options(f, &opt.o), 0);
    std::string bytes(200, '\0');
    std::rewind(f);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    EXPECT_EQ(bytes, " 7\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 0 2.500000\n 23 Stütze~A~1\nzweite~Zeile\n"_cp);
    EXPECT_STREQ(opt.o.remark, "Stütze A 1\nzweite Zeile"_cp);  // blanks given back in memory
    std::rewind(f);
    Options back;
    ASSERT_EQ(Read_Steel_Print_Options(f, &back.o), 0);
    EXPECT_EQ(back.o.tolerance, 2.5);
    EXPECT_STREQ(back.o.remark, "Stütze A 1\nzweite Zeile"_cp);
    std::fclose(f);
    EXPECT_EQ(Write_Steel_Print_Options(nullptr, &opt.o), 1);
    EXPECT_EQ(Write_Steel_Print_Options(stdout, nullptr), 1);
}

// Every version: the nine first fields always; field 8 from version 1, 9 from 2, 11 from 3, 12 from
// 4, the remark from 5, field 13 from 6 and the tolerance from 7. Fields a version lacks keep the
// defaults (8, 9, 11 are 1; 12, 13, 15 are 0). The file values differ from every default.
TEST(SteelPrintOptions, EveryVersionOfTheRecord) {
    const std::string nine = " 0 1 0 0 2 50.0 1 0 0";
    struct Case {
        int version;
        std::string rest;
        int f8, f9, f11, f12, f13;
        double f15;
        const char *remark;
    } cases[] = {
        {0, "", 1, 1, 1, 0, 0, 0.0, nullptr},
        {1, " 0", 0, 1, 1, 0, 0, 0.0, nullptr},
        {2, " 0 0", 0, 0, 1, 0, 0, 0.0, nullptr},
        {3, " 0 0 -4", 0, 0, -4, 0, 0, 0.0, nullptr},
        {4, " 0 0 -4 1", 0, 0, -4, 1, 0, 0.0, nullptr},
        {5, " 0 0 -4 1\n 5 ab~cd\n", 0, 0, -4, 1, 0, 0.0, "ab cd"},
        {6, " 0 0 -4 1 1\n 5 ab~cd\n", 0, 0, -4, 1, 1, 0.0, "ab cd"},
        {7, " 0 0 -4 1 1 3.5\n 5 ab~cd\n", 0, 0, -4, 1, 1, 3.5, "ab cd"},
        {7, " 0 0 -4 1 1 3.5\n 0\n", 0, 0, -4, 1, 1, 3.5, nullptr},
    };
    Session s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Options opt;
        FILE *f = Stream_Of(" " + std::to_string(c.version) + "\n" + nine + c.rest);
        EXPECT_EQ(Read_Steel_Print_Options(f, &opt.o), 0);
        std::fclose(f);
        const SteelPrintOptions &o = opt.o;
        EXPECT_EQ(o.drawing, 0);
        EXPECT_EQ(o.additional_information, 1);
        EXPECT_EQ(o.material_safety_factors, 0);
        EXPECT_EQ(o.input_parameters, 0);
        EXPECT_EQ(o.results_mode, 2);
        EXPECT_EQ(o.drawing_scale, 50.0);
        EXPECT_EQ(o.annex_parameters, 1);
        EXPECT_EQ(o.rules, 0);
        EXPECT_EQ(o.design_values, 0);
        EXPECT_EQ(o.intermediate_results, c.f8);
        EXPECT_EQ(o.explanatory_sketches, c.f9);
        EXPECT_EQ(o.detail, c.f11);
        EXPECT_EQ(o.no_section_numbering, c.f12);
        EXPECT_EQ(o.tabular_switch, c.f13);
        EXPECT_EQ(o.tolerance, c.f15);
        if (c.remark) {
            ASSERT_NE(o.remark, nullptr);
            EXPECT_STREQ(o.remark, c.remark);
        } else {
            EXPECT_EQ(o.remark, nullptr);
        }
    }
}

// A length beyond what the file holds is a read error, never an allocation of that size.
TEST(SteelPrintOptions, DamagedRecords) {
    Session s;
    const std::string head = " 7\n 1 0 1 1 3 0.0 0 1 1 1 1 1 0 0 0.0\n";
    const std::string cases[] = {
        head + " 2147483647 kurz\n",
        head + " 6 ab~cd",         // one character short
        head + " 5",               // no separator
        head,                      // no length
        " 7\n 1 0 1 1 3 0.0 0 1\n",  // eight of the first nine
        " 7\n 1 0 1 1 3 0.0 0 1 1 x\n",
        " 8\n 1 0 1 1 3 0.0 0 1 1 1 1 1 0 0 0.0\n 0\n",  // newer than the program
        "",
    };
    for (const std::string &bytes : cases) {
        Options opt;
        FILE *f = Stream_Of(bytes);
        EXPECT_EQ(Read_Steel_Print_Options(f, &opt.o), 1) << bytes;
        EXPECT_EQ(opt.o.remark, nullptr);
        std::fclose(f);
    }
}

TEST(SteelPrintOptions, CopiesOwnTheirRemark) {
    Session s;
    Options a, b;
    a.o.remark = strdup("Bemerkung");
    a.o.tolerance = 4.0;
    a.o.detail = -3;
    Steel_Print_Options_Copy(&a.o, &b.o);
    ASSERT_NE(b.o.remark, nullptr);
    EXPECT_NE(b.o.remark, a.o.remark);
    EXPECT_STREQ(b.o.remark, "Bemerkung");
    EXPECT_EQ(b.o.tolerance, 4.0);
    EXPECT_EQ(b.o.detail, -3);
    a.o.remark[0] = '\0';  // an empty remark is not copied
    Steel_Print_Options_Copy(&a.o, &b.o);
    EXPECT_EQ(b.o.remark, nullptr);
}

TEST(SteelPrintOptions, TheToleranceStaysWithin0And10Percent) {
    struct Case {
        double in, out;
    } cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {4.2, 4.2}, {10.0, 10.0}, {10.1, 10.0}, {1e9, 10.0}};
    for (const Case &c : cases) {
        double v = c.in;
        Check_Tolerance_Range(&v);
        EXPECT_EQ(v, c.out) << c.in;
    }
    Check_Tolerance_Range(nullptr);
}

// Baseline of a text of the page (content y), -1 when the page does not show it. The page is built
// into a view area whose top stands at y 100 of the screen.
int Row_Of(const Session &s, const char *text) {
    for (const auto &t : s.text_on_screen())
        if (t.text == text) return t.baseline - 100;
    return -1;
}

// The page of each application: which rows it shows, and at which baseline.
TEST(SteelPrintOptions, ThePageFollowsTheApplication) {
    struct Row {
        const char *text;
        int y;  // content baseline; -1: not shown
    };
    struct Case {
        const char *app;
        int results_mode;
        std::vector<Row> rows;
    } cases[] = {
        // 162: the governing notch point in place of the tabular mode; the rows below from 297.
        {"162", 1, {{"maßgebender Kerbpunkt"_cp, 292}, {"Zwischenergebnisse", 319}, {"tabellarisch", -1},
                    {"Toleranz im Endergebnis", 390}}},
        // 150 and 152: nothing after "minimal"; rows from 279; no tolerance.
        {"150", 1, {{"Zwischenergebnisse", 301}, {"tabellarisch", -1}, {"Toleranz im Endergebnis", -1},
                    {"Materialsicherheitsbeiwerte", 113}}},
        {"152", 1, {{"Materialsicherheitsbeiwerte", -1}, {"Abschnittsnummerierung unterdrücken"_cp, 345}}},
        // Others: "tabellarisch" at 292, the governing combination 18 below the last row, the design
        // values check 27 below it for the programs that have one, the rows from there.
        {"153", 1, {{"tabellarisch", 292}, {"maßgebende Lastkombination"_cp, 310},
                    {"Bemessungsgrößen"_cp, 337}, {"Zwischenergebnisse", 359}}},
        {"153", 3, {{"keine detaillierte Ausgabe", 346}, {"maßgebende Lastkombination"_cp, 364},
                    {"Bemessungsgrößen"_cp, 391}, {"Toleranz im Endergebnis", 484}}},
        {"164", 1, {{"optimierte Tabelle (FEM-Ergebnisse)", 337}}},
        {"181", 1, {{"Ermüdung: maßgebender Kerbpunkt"_cp, 292}, {"/ Kerbpunkt", 310},
                    {"Bemessungsgrößen"_cp, 337}}},
        {"771", 1, {{"maßgebende Lastkombination"_cp, 310}, {"Bemessungsgrößen"_cp, -1},
                    {"Zwischenergebnisse", 337}, {"%", 408}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.app) + " mode " + std::to_string(c.results_mode));
        Session s{{.screen = {1024, 768}}};
        s.set_env("ZQHOST_APPNO", c.app);
        Options opt;
        opt.o.results_mode = c.results_mode;
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
        Init_Screen_Colors();
        const int area = Define_Scrollable_View_Area(100, 100, 500, 700, 0, 0);
        Activate_Prop_Sheet();
        Steel_Print_Options_Page(&opt.o, area);
        for (const Row &r : c.rows) EXPECT_EQ(Row_Of(s, r.text), r.y) << r.text;
        Undefine_SVA(area);
        Undefine_Prop_Sheet();
    }
}

// The whole sheet: the stored combination -5 shows as number 5 with the tabular mode, the choice
// "keine detaillierte Ausgabe" is stored as 0, and break keeps what was changed.
TEST(SteelPrintOptions, TheSheetStoresTheDetailChoice) {
    Session s{{.unattended = zqhost::Unattended::Fail}};
    Options opt;
    opt.o.detail = -5;
    s.script("expect-sheet \"Ausdrucksteuerung\"\nexpect-text \"   5\"\n");
    s.click_text("Lastkombination detailliert: Nr.", 4, -4);
    s.script("expect-text \"   5\"\n");
    s.click_text("keine detaillierte Ausgabe", 4, -4);
    s.click_element(Elem::Break);
    Steel_Print_Options_Sheet(&opt.o);
    EXPECT_EQ(opt.o.detail, 0);
    EXPECT_TRUE(s.failures().empty());
}

}  // namespace
