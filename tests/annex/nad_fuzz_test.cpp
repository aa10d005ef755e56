// Annex set files on mutation: the shipped sets as seeds, each mutated file activated as the user
// set and its parameter lists printed, under the sanitizers. A set is used only whole and
// plausible; anything else leaves the EC defaults in use under their own name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../fuzz_mutator.h"
#include "annex/nad_file.h"
#include "annex/nad_filter.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "annex_test_env.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

using zq_test::Read_File;

TEST(NadFuzz, MutatedSetFilesAreUsedWholeOrNotAtAll) {
    zqhost::test::Session session;
    TempEnvironment env;
    env.Use("DRAM", "DRAM");
    env.Write("DRAM/NADS/.keep", "");
    std::vector<std::string> corpus;
    for (const char *stem : {"Deutschland", "Standard"})
        corpus.push_back(Read_File(std::string(ZQ_DATA_DIR) + "/NAD/" + stem + ".NAD"));
    for (const std::string &s : corpus) ASSERT_FALSE(s.empty());

    long used = 0, refused = 0;
    FILE *list = std::tmpfile();
    ASSERT_NE(list, nullptr);
    const long runs = fuzz::Run("nad", corpus, 300, [&](const std::string &bytes) {
        NAD_Reset_For_Tests();
        NAD_Filter_Reset_For_Tests();
        env.Write("DRAM/NADS/1.NAD", bytes);
        const NadList *sets = (Build_NAD_List(), Get_NAD_List());
        ASSERT_GE(sets->count, 2);
        // A copy: the activation rebuilds the list and frees its names.
        const std::string name = sets->count > 2 ? sets->names[2] : "Deutschland";
        Set_Active_NAD(name.c_str());
        const bool whole = std::strcmp(Get_NAD_Used_Name(), "EC-Standardparameter") != 0;
        (whole ? used : refused) += 1;
        if (whole) {
            EXPECT_EQ(NAD_Values_Out_Of_Range(Get_Active_NAD_Set(), nullptr, 0), 0);
        }
        std::rewind(list);
        Print_NAD_Params_Used(list);
        Print_NAD_EC2(list);
        Print_NAD_EC0(list);
    });
    std::fclose(list);
    std::printf("nad: %ld sets used whole, %ld refused\n", used, refused);
    EXPECT_GT(runs, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
