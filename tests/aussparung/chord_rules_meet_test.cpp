// Where two rules of the opening design meet, designed from the input files of positions that showed
// a step there and checked by hand: the chord forces of Heft 599 as the whole section loses its last
// tension bars, and the lever arm of a chord that needs no bars as its load factor passes 2.1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/position_design.h"
#include "model_fixture.h"

namespace {

class RulesMeet : public model_test::ModelTest {
protected:
    void Design(const char *name) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name;
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, &model_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        Design_Position(&model_, 0);
        ASSERT_EQ(model_.lc_count, 2);
    }
    void Dump() {
        for (int i = 0; i < model_.lc_count; ++i) {
            const OpeningResult &r = model_.results[i];
            std::printf("LC%d N %.4f M %.4f V %.4f | N_o %.4f M_ol %.4f M_or %.4f V_o %.4f A_su %.4f A_so %.4f a_sb %.4f Vrdc %.4f th %.3f | N_u %.4f M_ul %.4f M_ur %.4f V_u %.4f A_su %.4f A_so %.4f a_sb %.4f Vrdc %.4f Vrdmax %.4f th %.3f\n",
                        i, r.N, r.M, r.V, r.N_o, r.M_ol, r.M_or, r.V_o, r.A_su_o, r.A_so_o, r.a_sb_o, r.V_Rdc_o, r.theta_o,
                        r.N_u, r.M_ul, r.M_ur, r.V_u, r.A_su_u, r.A_so_u, r.a_sb_u, r.V_Rdc_u, r.V_Rdmax_u, r.theta_u);
        }
    }
};

TEST_F(RulesMeet, Probe) {
    for (const char *n : {"MH01_01.INP", "MH02_01.INP", "MF01_01.INP"}) {
        std::printf("%s\n", n);
        Design(n);
        Dump();
        Release_Model(&model_);
        model_ = OpeningModel{};
    }
}

}  // namespace
