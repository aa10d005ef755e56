// KXP keyed records: key lines, the search by key pattern, values by name key through the two
// value-name tables, and the kind-dependent getters.
#include <string>

#include <gtest/gtest.h>

#include "dezovo/kxpkeys.h"
#include "support/test_support.h"

namespace {

using zq_test::Input;
using zq_test::Output;

TEST(KxpKeys, KeyLines) {
    struct Case {
        const char *text;
        int result;
        int keys[KXP_KEY_COUNT];
        const char *rest;
    };
    const Case cases[] = {
        {"3|1|-1|-1|-1|-1|2\nX", 1, {3, 1, -1, -1, -1, -1, 2}, "X"},
        {"3|1\nX", 1, {3, 1, -1, -1, -1, -1, -1}, "X"},
        {"3|1\r\nX", 1, {3, 1, -1, -1, -1, -1, -1}, "X"},
        {"\n  3|4|5|6|7|8|9|10|11\nX", 1, {3, 4, 5, 6, 7, 8, 9}, "X"},   // further keys passed over
        {"3;1\n", 0, {3, -1, -1, -1, -1, -1, -1}, nullptr},
        {"3|x\n", 0, {3, -1, -1, -1, -1, -1, -1}, nullptr},
        {"", 0, {-1, -1, -1, -1, -1, -1, -1}, nullptr},
    };
    for (const Case &c : cases) {
        Input in(c.text);
        int keys[KXP_KEY_COUNT];
        EXPECT_EQ(Read_KXP_Keys(in.get(), keys), c.result) << c.text;
        for (int i = 0; i < KXP_KEY_COUNT; ++i) EXPECT_EQ(keys[i], c.keys[i]) << c.text << " key " << i;
        if (c.rest != nullptr) {
            EXPECT_EQ(in.rest(), c.rest) << c.text;
        }
    }
    const int keys[KXP_KEY_COUNT] = {3, 1, -1, -1, -1, -1, 2};
    Output out;
    ASSERT_EQ(Write_KXP_Keys(out.get(), keys), 1);
    EXPECT_EQ(out.text(), "3|1|-1|-1|-1|-1|2\n");
    EXPECT_EQ(Get_KXP_Key(keys, 6), 2);
    EXPECT_EQ(Get_KXP_Key(keys, 7), 0);
}

TEST(KxpKeys, ReaderSkipsRecordsThatDoNotFitThePattern) {
    const std::string file =
        "\n<KXP\n3|2|-1|-1|-1|-1|0\n0 1 0\n 2.000000e+00\n"
        "\n<KXP\n3|1|-1|-1|-1|-1|0\n0 1 0\n 1.000000e+00\n"
        "\n<KXP\n4|1|-1|-1|-1|-1|0\n0 1 0\n 4.000000e+00\n";
    Input in(file);
    const int pattern[KXP_KEY_COUNT] = {-1, 1, -1, -1, -1, -1, -1};
    KxpKeyRecord *r = New_KXP_Key_Record();
    ASSERT_EQ(Read_KXP_Key_Record(in.get(), pattern, r), 1);
    EXPECT_EQ(r->keys[0], 3);
    EXPECT_EQ(Get_KXP_Record_Double(r, 0), 1.0);
    ASSERT_EQ(Read_KXP_Key_Record(in.get(), pattern, r), 1);   // the values read before are released
    EXPECT_EQ(r->keys[0], 4);
    EXPECT_EQ(Read_KXP_Key_Record(in.get(), pattern, r), 0);
    EXPECT_EQ(KXP_Keys_Match(r->keys, nullptr), 1);
    EXPECT_EQ(Init_KXP_Keys(r), 1);
    EXPECT_EQ(r->values.n_double, 0);
    EXPECT_EQ(r->keys[0], -1);
    Free_KXP_Key_Record(r);
}

TEST(KxpKeys, DoublesByNameKey) {
    KxpKeyRecord *r = New_KXP_Key_Record();
    ASSERT_EQ(Resize_KXP_Record_Values(r, 1, 13, 0), 1);
    for (int i = 0; i < 13; ++i) r->values.doubles[i] = 100 + i;
    r->values.ints[0] = 9;

    const int keys[3] = {6, 24, 12};   // N, kmod, and a key of the other table
    double out[3];
    r->keys[KXP_KEY_KIND] = 0;
    ASSERT_EQ(Get_KXP_Record_Doubles(r, keys, 3, out), 1);
    EXPECT_EQ(out[0], 106);
    EXPECT_EQ(out[1], 112);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(Get_KXP_Record_Kmod(r), 0) << "kmod only for kinds 2 and 3";
    EXPECT_EQ(Get_KXP_Record_First_Int(r), 0);

    r->keys[KXP_KEY_KIND] = 3;
    ASSERT_EQ(Get_KXP_Record_Doubles(r, keys, 3, out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(Get_KXP_Record_Kmod(r), 112);
    EXPECT_EQ(Get_KXP_Record_First_Int(r), 9);

    // A kind without a table: by key nothing (zeros, 0), by position the doubles themselves.
    r->keys[KXP_KEY_KIND] = 5;
    EXPECT_EQ(Get_KXP_Record_Doubles(r, keys, 3, out), 0);
    EXPECT_EQ(out[0], 0);
    double all[15];
    ASSERT_EQ(Get_KXP_Record_Doubles(r, nullptr, 15, all), 1);
    EXPECT_EQ(all[12], 112);
    EXPECT_EQ(all[14], 0);
    EXPECT_EQ(Get_KXP_Record_Doubles(nullptr, keys, 3, out), 0);
    Free_KXP_Key_Record(r);
}

TEST(KxpKeys, ValueNameTables) {
    const KxpValueNames *global = KXP_Value_Names(1);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, KXP_Value_Names(3));
    EXPECT_EQ(KXP_Value_Names(4), nullptr);
    EXPECT_EQ(Find_KXP_Value_Index(global, 24), 12);
    EXPECT_EQ(Find_KXP_Value_Index(global, 5), -1);
    EXPECT_EQ(Find_KXP_Value_Index(nullptr, 5), -1);
    const KxpValueName *shear = Find_KXP_Value_Name(KXP_Value_Names(2), 7);
    ASSERT_NE(shear, nullptr);
    EXPECT_STREQ(shear->name, "V\xC1");
    EXPECT_STREQ(shear->unit, "kN");
    EXPECT_STREQ(Find_KXP_Value_Name(global, 15)->unit, "\x89");
}

}  // namespace
