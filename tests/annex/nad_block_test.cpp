// The annex block after a record of a position or material file: one reader serves both files, so
// the embedded set of an older file, the named set of a newer one and the fallback are read alike.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "annex/nad_ec2.h"
#include "annex/nad_ec3.h"
#include "annex/nad_file.h"
#include "annex/nad_position.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "annex_test_util.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

// A hook call counter cannot be observed (the hook does nothing), so the test checks what the
// block makes active and the result that tells the two block kinds apart.
class NadBlock : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        env.Use("DRAM", "DRAM");
        NadSet set;
        std::memset(&set, 0, sizeof set);
        Reset_NAD_Set(&set);
        Free_NAD_EC1_Tables(&set.ec1);
        NAD_Copy_Text(set.name, sizeof set.name, "Hamburg");
        set.flag_index = 31;
        set.ec2.alpha_cc = 0.95;
        env.Write("DRAM/NADS/1.NAD", Write_To_String([&](FILE *f) { Write_NAD_File(f, &set); }));
    }
    void TearDown() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
    }
    TempEnvironment env;
    zqhost::test::Session session;
};

}  // namespace

TEST_F(NadBlock, NamedEmbeddedAndMissingBlocks) {
    NadEC2Params ec2;
    Init_NAD_EC2(&ec2);
    NadEC3Params ec3;
    Init_NAD_EC3(&ec3);
    const std::string embedded = "-20 0\nACTIV_NAD_EC2\n" +
                                 Write_To_String([&](FILE *f) { Write_NAD_EC2(f, &ec2); }) +
                                 " EC3 Parameter\n 0\n" +
                                 Write_To_String([&](FILE *f) { Write_NAD_EC3(f, &ec3); });
    struct Case {
        const char *what;
        std::string file;
        int hook;
        int result;
        const char *active;
    };
    const Case cases[] = {
        {"named set", "-20 0\n\n\nACTIV_NADNAME\n\xAEHamburg\xAF\n", 0, 0, "Hamburg"},
        // The EC values of an older file match the built-in standard element of the stored sets.
        {"embedded set", embedded, 0, 1, "EC-Standardparameter"},
        {"embedded set with the local hook", embedded, 1, 1, "EC-Standardparameter"},
        {"no block", "-20 0\n", 0, 0, "Deutschland"},
    };
    for (const Case &c : cases) {
        NAD_Stored_Reset_For_Tests();
        Set_Active_NAD("Hamburg");
        if (std::strcmp(c.active, "Hamburg") == 0) Set_Active_NAD("Deutschland");
        const int hook = c.hook;
        EXPECT_EQ(Read_From_String(c.file, [hook](FILE *f) { return Read_NAD_Block(f, hook); }), c.result) << c.what;
        EXPECT_STREQ(Get_Active_NADName(), c.active) << c.what;
    }
}
