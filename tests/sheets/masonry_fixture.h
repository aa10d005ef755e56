// Masonry tests: every test starts in DIN mode with an annex set whose EN 1996 record the test may
// change (EC 6 mode reads the active set's record).
#pragma once

#include <gtest/gtest.h>

#include "annex/nad_ec6.h"
#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "sheets/masonry.h"
#include "zqhost/test_api.h"

class MasonryTest : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        Masonry_Reset_For_Tests();
    }
    void TearDown() override {
        Masonry_Reset_For_Tests();
        NAD_Reset_For_Tests();
    }
    // EC 6 mode on the active set's record with the given rules indicator and γM 1.5 / 1.3 / 1.0 / 1.0.
    NadEC6Params *Ec6(int rules, int values_switch) {
        NadEC6Params *p = Masonry_Set_Code(22);
        p->rules_indicator = rules;
        p->gamma_m_masonry[0] = 1.5;
        p->gamma_m_masonry[1] = 1.3;
        p->gamma_m_masonry[2] = 1.0;
        p->gamma_m_masonry[3] = 1.0;
        Masonry_Set_EC6_Values(values_switch);
        return p;
    }
    zqhost::test::Session session;
};
