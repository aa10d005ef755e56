// The shipped annex data: Standard.NAD and Deutschland.NAD read back and compared with the records
// they are written from, the EN 1991 table files, and the built-in sets at work with them.
//
// The two set files are written by the annex writer from the records of annex_shipped_sets.h:
//   annex_nad_shipped_data_test --gtest_also_run_disabled_tests --gtest_filter='*WriteShippedSets*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "annex/nad_file.h"
#include "annex/nad_filter.h"
#include "annex/nad_norm.h"
#include "annex/nad_set.h"
#include "annex_shipped_sets.h"
#include "annex_test_util.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

const std::string kDataDir = ZQ_DATA_DIR;

void Expect_Same_Records(const NadSet &read, const NadSet &written) {
    EXPECT_EQ(read.flag_index, written.flag_index);
    EXPECT_STREQ(read.name, written.name);
    EXPECT_EQ(read.rules_indicator, written.rules_indicator);
    EXPECT_EQ(Compare_NAD_EC0(&read.ec0, &written.ec0), 0);
    EXPECT_EQ(Compare_NAD_EC2(&read.ec2, &written.ec2), 0);
    EXPECT_EQ(Compare_NAD_EC3(&read.ec3, &written.ec3), 0);
    EXPECT_EQ(Compare_NAD_EC5(&read.ec5, &written.ec5), 0);
    EXPECT_EQ(Equal_NAD_EC6(&read.ec6, &written.ec6), 1);
    EXPECT_EQ(Equal_NAD_EC9(&read.ec9, &written.ec9), 1);
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        setenv("DATA", kDataDir.c_str(), 1);
        unsetenv("DRAM");
        unsetenv("EXEC");
    }
    void TearDown() override {
        NAD_Reset_For_Tests();
        unsetenv("DATA");
    }
    zqhost::test::Session session;
};

}  // namespace

TEST_F(ShippedData, DISABLED_WriteShippedSets) {
    for (const char *stem : {"Standard", "Deutschland"}) {
        const auto set = std::string(stem) == "Standard" ? Standard_Set() : Germany_Set();
        const std::string path = kDataDir + "/NAD/" + stem + ".NAD";
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        Write_NAD_File(f, set.get());
        std::fclose(f);
    }
}

TEST_F(ShippedData, SetFilesReadBackAsTheirRecords) {
    struct Shipped {
        const char *stem;
        std::unique_ptr<NadSet> written;
    };
    Shipped shipped[] = {{"Standard", Standard_Set()}, {"Deutschland", Germany_Set()}};
    for (Shipped &s : shipped) {
        auto read = Empty_Set();
        Reset_NAD_Set(read.get());
        ASSERT_EQ(Load_NAD_File(0, s.stem, read.get()), 1) << s.stem;
        SCOPED_TRACE(s.stem);
        Expect_Same_Records(*read, *s.written);
        // The file is exactly what the writer makes of the record.
        const std::string file = Write_To_String([&](FILE *f) { Write_NAD_File(f, s.written.get()); });
        FILE *in = std::fopen((kDataDir + "/NAD/" + s.stem + ".NAD").c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string bytes;
        for (int c; (c = std::fgetc(in)) != EOF;) bytes += static_cast<char>(c);
        std::fclose(in);
        EXPECT_EQ(bytes, file);
        Free_NAD_EC1_Tables(&read->ec1);
    }
}

TEST_F(ShippedData, BuiltInSetsAtWork) {
    // "Deutschland" is active by default: German values, national rules, the German literature.
    EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
    EXPECT_STREQ(Get_NAD_Used_Name(), "Deutschland");
    EXPECT_EQ(Get_NAD_RulesFlag(), 1);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(Get_NAD_EC2_Params()->dc_dev, 1.5);
    const char *lines[kNormLiteratureMaxLines];
    EXPECT_EQ(Get_Norm_Literature(4, lines), 4);
    // The EN 1991 tables: the German variant has the table of velocity pressures, not the terrain table.
    const NadEC1Tables *t = Get_NAD_EC1_Tables();
    EXPECT_EQ(t->variant, 2);
    ASSERT_NE(t->tables[7], nullptr);
    EXPECT_EQ(t->tables[7]->has_values, 1);
    EXPECT_DOUBLE_EQ(t->tables[7]->values[11], 1.30);  // wind zone 4, up to 25 m
    EXPECT_EQ(t->tables[8]->has_values, 0);

    Set_Active_NAD("EC-Standardparameter");
    EXPECT_STREQ(Get_NAD_Used_Name(), "EC-Standardparameter");
    EXPECT_EQ(Get_NAD_RulesFlag(), 0);
    NadEC2Params ec;
    Init_NAD_EC2(&ec);
    EXPECT_EQ(Compare_NAD_EC2(Get_NAD_EC2_Params(), &ec), 0);
    EXPECT_EQ(Get_Norm_Literature(4, lines), 3);
    EXPECT_EQ(t->variant, 1);
    EXPECT_EQ(t->tables[8]->has_values, 1);
    EXPECT_DOUBLE_EQ(t->tables[8]->values[9], 10.0);  // category IV: z_min
    EXPECT_EQ(t->tables[7]->has_values, 0);
    EXPECT_DOUBLE_EQ(t->tables[1]->values[5], 0.0);  // roof pitch 60°: μ1 = 0

    // The cached German copy for the materials code, whatever set is active.
    NadEC2Params de;
    Init_NAD_EC2_Germany(&de);
    EXPECT_EQ(de.rules_indicator, 1);
    EXPECT_DOUBLE_EQ(de.nu_shear, 0.675);
    EXPECT_EQ(Load_NAD_EC1_DIN1055_Tables(), 1);
}
