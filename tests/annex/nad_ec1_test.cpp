// EN 1991 tables: definitions, value entries of a set, the variant by the rules indicator, writing
// user entries, comparison and copy.
#include <gtest/gtest.h>

#include "annex/nad_ec1.h"
#include "annex_test_env.h"

using annex_test::TempEnvironment;

namespace {

// Table 3 of 4 columns and 2 rows, tables 8 and 9 of 1 × 1.
const char *kDefinitions =
    "Tabellen der Lastnorm\n"
    "#TAB3\nSchneelastzonen\nWerte s_k\n10 20 0 0\n110 220 0 0\n4 2 Zone\n"
    "#TAB8\nWind 1\nq\n0 0 0 0\n1 1 0 0\n1 1 Fall1\n"
    "#TAB9\nWind 2\nq\n0 0 0 0\n1 1 0 0\n1 1\n"
    "#TAB11\nkeine\n\n";

class NadEC1 : public ::testing::Test {
protected:
    void SetUp() override {
        env.Use("DATA", "DATA");
        env.Use("DRAM", "DRAM");
        env.Write("DATA/NAD/WUSL-Tabs.def", kDefinitions);
    }
    void TearDown() override { Free_NAD_EC1_Tables(&rec); }
    TempEnvironment env;
    NadEC1Tables rec{};
};

}  // namespace

TEST_F(NadEC1, DefinitionsAndValuesInFileOrder) {
    EXPECT_EQ(Read_NAD_EC1_Table_Defs(&rec), 3);
    ASSERT_NE(rec.tables[2], nullptr);
    const NadEC1Table &t = *rec.tables[2];
    EXPECT_STREQ(t.title, "Schneelastzonen");
    EXPECT_STREQ(t.note, "Zone");
    EXPECT_STREQ(rec.tables[8]->note, "");  // no note on its line: none, not the next line's word
    EXPECT_EQ(t.columns, 4);
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.layout[4], 100);  // width x2 - x1
    EXPECT_EQ(t.layout[5], 200);
    EXPECT_EQ(rec.tables[0], nullptr);

    env.Write("DATA/NAD/WUSL-Tabs.val",
              "#NAD\nEC-Standardparameter\n 1\n~DATA\n1 3 4\n~TAB3\nEC-Werte\n 1 2 3 4\n 5 6 7 8\n"
              "~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n");
    EXPECT_EQ(Init_NAD_EC1(&rec), 1);
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(t.values[i], i + 1.0) << i;  // values[k + 4 j]
    EXPECT_EQ(t.has_values, 1);
    EXPECT_STREQ(t.value_set_name, "EC-Werte");
    EXPECT_EQ(rec.variant, 1);
    EXPECT_EQ(rec.data_values[0], 3);
    EXPECT_EQ(rec.data_values[1], 4);
    EXPECT_EQ(rec.list_values[9], 10);  // a count of 12 reads 10 list values
}

TEST_F(NadEC1, LaterEntriesWinUnlessDirectlyFollowing) {
    Read_NAD_EC1_Table_Defs(&rec);
    const char *table = "~TAB3\nX\n %d %d %d %d %d %d %d %d\n";
    auto entry = [&](const char *name, int v) {
        char body[200];
        std::snprintf(body, sizeof body, table, v, v, v, v, v, v, v, v);
        return std::string("#NAD\n") + name + "\n 2\n" + body;
    };
    env.Write("DRAM/WUSL-NADs.def", entry("Hamburg", 1) + entry("Hamburg", 2) + entry("Bremen", 3) + entry("Hamburg", 4));
    EXPECT_EQ(Read_NAD_EC1_Tables(1, "Hamburg", &rec), 2);
    EXPECT_DOUBLE_EQ(rec.tables[2]->values[0], 4.0);
    EXPECT_EQ(rec.variant, 2);
    env.Write("DRAM/WUSL-NADs.def", entry("Hamburg", 1) + entry("Hamburg", 2));
    Read_NAD_EC1_Tables(1, "Hamburg", &rec);
    EXPECT_DOUBLE_EQ(rec.tables[2]->values[0], 1.0);  // the directly following entry is not examined
}

TEST_F(NadEC1, VariantByRulesIndicator) {
    Read_NAD_EC1_Table_Defs(&rec);
    rec.tables[7]->has_values = rec.tables[8]->has_values = 1;
    EXPECT_EQ(Set_NAD_EC1_Variant(&rec, 1), rec.tables[8]);
    EXPECT_EQ(rec.variant, 2);
    EXPECT_EQ(rec.tables[8]->has_values, 0);
    EXPECT_EQ(rec.tables[7]->has_values, 1);
    EXPECT_EQ(Set_NAD_EC1_Variant(&rec, 0), rec.tables[7]);
    EXPECT_EQ(rec.variant, 1);
    EXPECT_EQ(rec.tables[7]->has_values, 0);
}

TEST_F(NadEC1, UserEntryRoundTripCopyAndCompare) {
    Read_NAD_EC1_Table_Defs(&rec);
    for (int i = 0; i < 8; ++i) rec.tables[2]->values[i] = 0.125 * i;
    rec.tables[2]->has_values = 1;
    rec.list_values[3] = 7;
    rec.data_values[0] = 2, rec.data_values[1] = 5;
    rec.variant = 2;
    ASSERT_EQ(Write_NAD_EC1_User_Entry(0, "Hamburg", &rec), 1);
    EXPECT_FALSE(env.Exists("DRAM/WUSL-NADs.def.tmp"));

    NadEC1Tables back{};
    Read_NAD_EC1_Table_Defs(&back);
    EXPECT_EQ(Compare_NAD_EC1(&back, &rec), 1);  // table 3 without values yet
    EXPECT_EQ(Read_NAD_EC1_Tables(1, "Hamburg", &back), 1);
    EXPECT_EQ(Compare_NAD_EC1(&back, &rec), 0);
    back.tables[2]->values[7] += 0.0002;
    EXPECT_EQ(Compare_NAD_EC1(&back, &rec), 1);

    NadEC1Tables copy{};
    Read_NAD_EC1_Table_Defs(&copy);
    Copy_NAD_EC1(&copy, &rec);
    EXPECT_EQ(Compare_NAD_EC1(&copy, &rec), 0);
    EXPECT_STREQ(copy.tables[2]->value_set_name, "benutzerdefiniert, editierbar");
    Free_NAD_EC1_Tables(&back);
    Free_NAD_EC1_Tables(&copy);
    unsetenv("DRAM");
    EXPECT_EQ(Write_NAD_EC1_User_Entry(1, "Hamburg", &rec), 0);
}

TEST_F(NadEC1, MissingOrBrokenDefinitions) {
    struct Case {
        const char *what;
        std::string file;
        int tables;
    };
    const Case cases[] = {
        {"cut inside the first table", std::string(kDefinitions).substr(0, 70), 0},
        {"cut inside the second table", std::string(kDefinitions).substr(0, 100), 1},
        {"negative size", "#TAB1\nA\nB\n0 0 0 0\n1 1 0 0\n-4 2 x\n", 0},
        {"size beyond any table", "#TAB1\nA\nB\n0 0 0 0\n1 1 0 0\n100000 100000 x\n", 0},
        {"a word for a number", "#TAB1\nA\nB\n0 zero 0 0\n1 1 0 0\n1 1 x\n", 0},
    };
    for (const Case &c : cases) {
        env.Write("DATA/NAD/WUSL-Tabs.def", c.file);
        NadEC1Tables r{};
        EXPECT_EQ(Read_NAD_EC1_Table_Defs(&r), c.tables) << c.what;
        Free_NAD_EC1_Tables(&r);
    }
    unsetenv("DATA");
    NadEC1Tables r{};
    r.list_values[0] = 5;
    EXPECT_EQ(Read_NAD_EC1_Table_Defs(&r), 0);
    EXPECT_EQ(r.list_values[0], 5);  // unchanged
}
