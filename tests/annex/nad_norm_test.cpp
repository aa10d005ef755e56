// Names of standards and literature lists, and the design-code edition switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <memory>

#include "annex/nad_file.h"
#include "annex/nad_norm.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "annex_test_util.h"
#include "zqhost/test_api.h"

namespace {

// A whole set file of the EC values under the given header.
std::string Set_File(const char *name, int flag_index, int rules) {
    auto set = std::make_unique<NadSet>();
    std::memset(set.get(), 0, sizeof(NadSet));
    Reset_NAD_Set(set.get());
    NAD_Copy_Text(set->name, sizeof set->name, name);
    set->flag_index = flag_index;
    set->rules_indicator = rules;
    std::string file = annex_test::Write_To_String([&](FILE *f) { Write_NAD_File(f, set.get()); });
    Free_NAD_EC1_Tables(&set->ec1);
    return file;
}

}  // namespace

TEST(NormNames, FormsDatesAndEditions) {
    EXPECT_EQ(Get_Norm_Edition(), 1);
    struct Case {
        int edition, code, with_date, short_form;
        const char *name;
    };
    const Case cases[] = {
        {1, 4, 1, 1, "EC 2 (1.11)"},
        {1, 4, 0, 0, "EN 1992-1-1 (EC 2, Hochbau)"},
        {1, 4, 1, 0, "EN 1992-1-1 (EC 2, Hochbau, 1.11)"},
        {1, 21, 1, 0, "EN 1992-2 (EC 2, Betonbr\x81" "cken, 12.10)"},
        {1, 21, 1, 1, "EC 2-2 (12.10)"},
        {1, 2, 0, 1, "DIN-Fb 102"},
        {0, 2, 1, 1, "DIN-Fb 102 (3.09)"},
        {1, 0, 1, 0, "DIN 1045 (7.88)"},
        {1, 1, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
        {1, 1, 1, 1, "DIN 1045-1 (7.01)"},
        {0, 1, 1, 0, "DIN 1045-1 (8.08)"},
        {0, 1, 1, 1, "DIN 1045-1 (8.08)"},
        {1, 3, 1, 1, "\x99N B 4700 (6.01)"},
        {1, 14, 1, 0, ""},
        {1, 30, 0, 0, ""},
        {1, 34, 0, 0, ""},
        {1, -1, 1, 1, ""},
    };
    for (const Case &c : cases) {
        Set_Norm_Edition(c.edition);
        EXPECT_STREQ(Get_Norm_Name(c.code, c.with_date, c.short_form), c.name)
            << "code " << c.code << " edition " << c.edition;
    }
    Set_Norm_Edition(1);
    // One buffer: the second call overwrites the first result.
    const char *a = Get_Norm_Name(4, 0, 1);
    const char *b = Get_Norm_Name(11, 0, 1);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "EC 0");
}

TEST(NormLiterature, NationalLinesOnlyWithTheGermanSet) {
    annex_test::TempEnvironment env;
    zqhost::test::Session session;
    env.Use("DRAM", "DRAM");
    env.Use("DATA", "DATA");
    env.Write("DRAM/NADS/1.NAD", Set_File("Hamburg", 31, 0));
    env.Write("DATA/NAD/Deutschland.NAD", Set_File("Deutschland", 18, 1));
    const char *lines[kNormLiteratureMaxLines] = {};

    Set_Active_NAD("Deutschland");
    EXPECT_EQ(Get_Norm_Literature(4, lines), 4);
    EXPECT_STREQ(lines[3], "EN 1992-1-1/NA, Nationaler Anhang zur EN 1992-1-1, Ausgabe April 2013");
    EXPECT_STREQ(lines[1], "  Teil 1-1: Allgemeine Bemessungsregeln und Regeln f\x81r den Hochbau;");
    EXPECT_EQ(Get_Norm_Literature(11, lines), 3);
    EXPECT_EQ(Get_Norm_Literature(19, lines), 6);
    // The bridge part: three lines of the standard and its German annex.
    const char *bridges[] = {
        "EN 1992-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken -",
        "  Teil 2: Betonbr\x81" "cken - Bemessungs- und Konstruktionsregeln;",
        "  Deutsche Fassung EN 1992-2:2005 + AC:2008, Ausgabe Dezember 2010",
        "EN 1992-2/NA, Nationaler Anhang zur EN 1992-2, Ausgabe April 2013",
    };
    ASSERT_EQ(Get_Norm_Literature(21, lines), 4);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(lines[i], bridges[i]) << "line " << i;
    for (const char *set : {"Hamburg", "EC-Standardparameter"}) {
        Set_Active_NAD(set);
        EXPECT_EQ(Get_Norm_Literature(4, lines), 3) << set;
        EXPECT_EQ(Get_Norm_Literature(11, lines), 2) << set;
        EXPECT_EQ(Get_Norm_Literature(19, lines), 3) << set;
        EXPECT_EQ(Get_Norm_Literature(21, lines), 3) << set;
    }
    EXPECT_EQ(Get_Norm_Literature(6, lines), 0);
    EXPECT_EQ(Get_Norm_Literature(40, lines), 1);
    EXPECT_STREQ(lines[0], "");
    // "Deutschland" chosen but its file unreadable: the EC values are used, the annex is not cited.
    env.Write("DATA/NAD/Deutschland.NAD", "kaputt\n");
    Set_Active_NAD("Deutschland");
    EXPECT_EQ(Get_Norm_Literature(4, lines), 3);
    env.Write("DATA/NAD/Deutschland.NAD", Set_File("Deutschland", 18, 1));

    // Switches: the 8.08 edition of DIN 1045-1 and the pre-standard of the fire part.
    Set_Norm_Edition(0);
    EXPECT_EQ(Get_Norm_Literature(1, lines), 3);
    EXPECT_STREQ(lines[1], "  Ausgabe August 2008");
    Set_Norm_Edition(1);
    EXPECT_EQ(Get_Norm_Literature(1, lines), 4);
    static const int marker = 1;
    Set_Norm_Prestandard_Flag(&marker);
    Set_Active_NAD("Deutschland");
    EXPECT_EQ(Get_Norm_Literature(10, lines), 4);
    EXPECT_EQ(std::strncmp(lines[0], "ENV 1992-1-2", 12), 0);
    Set_Norm_Prestandard_Flag(nullptr);

    // No line of any code is cut by the 110-byte line buffers.
    for (int code = 0; code <= 33; ++code) {
        const int n = Get_Norm_Literature(code, lines);
        for (int i = 0; i < n; ++i) EXPECT_LT(std::strlen(lines[i]), 109u) << "code " << code << " line " << i;
    }
}
