// EN 1992 annex record: defaults, body round trip, older body versions, hardened reading,
// comparison tolerance and the choice check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "annex/nad_ec2.h"
#include "annex/nad_norm.h"
#include "annex_test_util.h"

using namespace annex_test;

namespace {

std::string Body(const NadEC2Params &r) {
    return Write_To_String([&](FILE *f) { Write_NAD_EC2(f, &r); });
}

int Read_Body(const std::string &text, NadEC2Params *r) {
    return Read_From_String(text, [&](FILE *f) { return Read_NAD_EC2(f, r); });
}

NadEC2Params Ec() {
    NadEC2Params r;
    std::memset(&r, 0x5A, sizeof r);  // every field the initialiser forgets shows as garbage
    Init_NAD_EC2(&r);
    return r;
}

// The body of the EC values with every double distinct (1.5, 2.5, ... in writing order).
std::vector<std::string> Distinct_Body_Lines() { return Split_Lines(Distinct_Doubles(Body(Ec()))); }

// An older body: the current lines 1 .. last with the version line replaced.
std::string Older_Body(int version, size_t last_line, int rules_indicator = -1) {
    auto lines = Distinct_Body_Lines();
    lines[7] = " " + std::to_string(version) + "\n";
    if (rules_indicator >= 0) lines[16] = " 0 " + std::to_string(rules_indicator) + "\n";
    return Join(lines, 0, last_line);
}

}  // namespace

TEST(NadEC2Defaults, EcValuesOfTheKeyFields) {
    const NadEC2Params r = Ec();
    EXPECT_EQ(r.rules_indicator, 0);
    EXPECT_EQ(r.version, 20);
    EXPECT_STREQ(r.exposure_names[1], "X0 ");
    EXPECT_STREQ(r.exposure_names[11], "XS3");
    EXPECT_STREQ(r.joint_names[3], "sehr glatt");
    EXPECT_STREQ(r.situation_names[0], "st\x84ndig/ver\x84nderlich");  // code page 850
    EXPECT_DOUBLE_EQ(r.gamma_c[3], 1.2);
    EXPECT_DOUBLE_EQ(r.gamma_s[0], 1.15);
    EXPECT_DOUBLE_EQ(r.alpha_cc, 1.0);
    EXPECT_DOUBLE_EQ(r.dc_dev, 1.0);
    EXPECT_DOUBLE_EQ(r.k_redistribution[1], 1.25);
    EXPECT_DOUBLE_EQ(r.alpha_ct_pl, 0.8);
    EXPECT_DOUBLE_EQ(r.alpha_lcc, 0.85);
    EXPECT_DOUBLE_EQ(r.as_min_column, 0.1);
    EXPECT_DOUBLE_EQ(r.r_sup_post, 1.10);
    EXPECT_EQ(r.form_k2, 2);
    EXPECT_EQ(r.hsc_class_fire, 1);
    EXPECT_EQ(Repair_NAD_EC2_Choices(nullptr, 1), 0);
}

TEST(NadEC2Defaults, ByCodeGivesEcForEurocodesAndNationalOtherwise) {
    NadEC2Params r = Ec();
    Init_NAD_EC2_ByCode(21, &r);
    const NadEC2Params ec = Ec();
    EXPECT_EQ(Compare_NAD_EC2(&r, &ec), 0);

    EXPECT_EQ(Get_Norm_Edition(), 1);  // before anyone sets it
    r.k_stress_bridge[2] = 0.77;       // kept by the national variant
    r.r_inf_post = 0.88;
    Init_NAD_EC2_ByCode(1, &r);
    EXPECT_DOUBLE_EQ(r.alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(r.gamma_c[3], 1.3);
    // EN 1992-2/NA 2.4.2.4(1): γs of bridges is that of buildings, 1.15 (accidental 1.0), not a
    // copy of γc.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r.gamma_s_bridge[i], 1.15) << i;
    EXPECT_DOUBLE_EQ(r.gamma_s_bridge[3], 1.0);
    EXPECT_DOUBLE_EQ(r.gamma_c_bridge[3], 1.3);
    EXPECT_DOUBLE_EQ(r.k4_crack, 5.0 / 18.0);
    EXPECT_EQ(r.form_k2, 1);
    EXPECT_DOUBLE_EQ(r.k_stress_bridge[2], 0.77);
    EXPECT_DOUBLE_EQ(r.r_inf_post, 0.88);

    struct Case {
        int edition;
        double c[4], mu[4], nu[4];
    };
    const Case cases[] = {
        {1, {2.4, 2.0, 1.4, 0}, {1.0, 0.7, 0.6, 0.5}, {0.75, 0.75, 0.75, 0.75}},
        {0, {0.5, 0.4, 0.2, 0}, {0.9, 0.7, 0.6, 0.5}, {0.7, 0.5, 0.2, 0}},
    };
    for (const Case &c : cases) {
        Set_Norm_Edition(c.edition);
        Init_NAD_EC2_ByCode(0, &r);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(r.joint_c[i], c.c[i]) << "edition " << c.edition << " joint " << i;
            EXPECT_DOUBLE_EQ(r.joint_mu[i], c.mu[i]) << "edition " << c.edition << " joint " << i;
            EXPECT_DOUBLE_EQ(r.joint_nu[i], c.nu[i]) << "edition " << c.edition << " joint " << i;
        }
    }
    Set_Norm_Edition(1);
}

TEST(NadEC2Body, DefaultsRoundTripAndGammaMfiIsFixed) {
    for (int code : {4, 0}) {
        NadEC2Params written = Ec();
        Init_NAD_EC2_ByCode(code, &written);
        NadEC2Params read;
        EXPECT_EQ(Read_Body(Body(written), &read), 0);
        EXPECT_EQ(Compare_NAD_EC2(&read, &written), 0) << "code " << code;
        EXPECT_EQ(read.version, 20);
    }
    NadEC2Params odd = Ec();
    odd.gamma_m_fi = 1.7;
    NadEC2Params read;
    Read_Body(Body(odd), &read);
    EXPECT_DOUBLE_EQ(read.gamma_m_fi, 1.0);
}

// Every double of the body distinct: reading and writing again must give the same text (but the last
// token, γM,fi, which the reader fixes at 1.0), so no field is read from another field's place.
TEST(NadEC2Body, EveryFieldIsReadFromItsOwnPlace) {
    const std::string distinct = Distinct_Doubles(Body(Ec()));
    NadEC2Params r;
    ASSERT_EQ(Read_Body(distinct, &r), 0);
    std::string again = Body(r);
    auto a = Split_Lines(distinct), b = Split_Lines(again);
    ASSERT_EQ(a.size(), b.size());
    a.back() = a.back().substr(0, a.back().rfind(' ')) + " 1.000000\n";
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
}

TEST(NadEC2Body, OlderVersionsReadTheirBlocksAndUpgrade) {
    NadEC2Params full;
    ASSERT_EQ(Read_Body(Distinct_Doubles(Body(Ec())), &full), 0);
    const NadEC2Params ec = Ec();

    {   // version 12: placeholders for extra_value_1/2 and the serviceability factors are skipped
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Older_Body(12, 24), &r), 0);
        EXPECT_EQ(r.version, 12);
        EXPECT_DOUBLE_EQ(r.extra_value_1, 0.0);
        EXPECT_DOUBLE_EQ(r.extra_value_2, 0.0);
        EXPECT_DOUBLE_EQ(r.gamma_c_sls, 1.0);
        EXPECT_DOUBLE_EQ(r.gamma_s_sls, 1.0);
        EXPECT_DOUBLE_EQ(r.factor_v12, full.factor_v12);  // line 24 read from its place
        EXPECT_DOUBLE_EQ(r.as_min_beam_lower, full.as_min_beam_lower);
        EXPECT_DOUBLE_EQ(r.gamma_cE, full.gamma_cE);
    }
    {   // version 16, national rules: bridge factors and prestress scatter of that branch
        NadEC2Params r;
        Read_Body(Older_Body(16, 27, 1), &r);
        EXPECT_EQ(r.rules_indicator, 1);
        EXPECT_DOUBLE_EQ(r.gamma_c_bridge[3], 1.3);
        EXPECT_DOUBLE_EQ(r.gamma_s_bridge[0], 1.15);
        EXPECT_DOUBLE_EQ(r.r_sup_pre, 1.05);
        EXPECT_DOUBLE_EQ(r.r_inf_pre, 0.95);
        EXPECT_DOUBLE_EQ(r.r_inf_post, 0.90);
        EXPECT_DOUBLE_EQ(r.alpha_cc_bridge, full.alpha_cc_bridge);  // version 15 block kept
        EXPECT_DOUBLE_EQ(r.k_stress_bridge[4], full.k_stress_bridge[4]);
    }
    {   // version 16, EC rules
        NadEC2Params r;
        Read_Body(Older_Body(16, 27, 0), &r);
        EXPECT_DOUBLE_EQ(r.gamma_c_bridge[3], 1.2);
        EXPECT_DOUBLE_EQ(r.r_sup_pre, 1.0);
        EXPECT_DOUBLE_EQ(r.r_sup_post, 1.0);
        EXPECT_DOUBLE_EQ(r.r_inf_pre, 1.0);
        EXPECT_DOUBLE_EQ(r.r_inf_post, ec.r_inf_post);
    }
    {   // version 14, national rules: the whole bridge block of that branch
        NadEC2Params r;
        Read_Body(Older_Body(14, 24, 1), &r);
        EXPECT_DOUBLE_EQ(r.cot_theta_max_bridge, 1.75);
        EXPECT_DOUBLE_EQ(r.as_min_column_lower_bridge, 0.003);
        EXPECT_EQ(r.form_nu_1_bridge, 1);
    }
    {   // version 6: v_min without γc, torsion factors from the shear factors
        auto lines = Split_Lines(Body(Ec()));
        lines[7] = " 6\n";
        std::string text = Join(lines, 0, 14);
        const std::string vmin = " 0.052500 ";
        text.replace(text.find(vmin), vmin.size(), " 0.035000 ");
        NadEC2Params r;
        Read_Body(text, &r);
        EXPECT_NEAR(r.v_min_coeff, 0.0525, 1e-12);
        EXPECT_DOUBLE_EQ(r.nu_torsion, r.nu_shear);
        EXPECT_DOUBLE_EQ(r.nu_l_torsion, r.nu_l_shear);
        EXPECT_DOUBLE_EQ(r.beta_1, ec.beta_1);  // version 7 block not read
    }
    {   // version 19: γM,fi right after line 11; everything after it still in its place
        auto lines = Distinct_Body_Lines();
        lines[7] = " 19\n";
        lines.insert(lines.begin() + 11, " 0.900000\n");
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Join(lines, 0, lines.size() - 1) + " 7.000000\n", &r), 0);
        EXPECT_DOUBLE_EQ(r.gamma_m_fi, 1.0);
        EXPECT_DOUBLE_EQ(r.k_span[0], full.k_span[0]);
        EXPECT_DOUBLE_EQ(r.theta_0_inverse, 7.0);
    }
    {   // a newer body is read as far as this reader knows it; the version is kept
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Older_Body(25, 30), &r), 0);
        EXPECT_EQ(r.version, 25);
        EXPECT_DOUBLE_EQ(r.theta_0_inverse, full.theta_0_inverse);
    }
}

TEST(NadEC2Body, ShortOrMalformedBodiesStopWithoutHarm) {
    const auto lines = Distinct_Body_Lines();
    NadEC2Params full;
    ASSERT_EQ(Read_Body(Join(lines, 0, lines.size()), &full), 0);
    // Cut after every line: each stops with -1 and keeps what it read.
    for (size_t cut = 0; cut < lines.size(); ++cut) {
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Join(lines, 0, cut), &r), -1) << "cut after line " << cut;
        if (cut >= 1) {
            EXPECT_EQ(r.form_k2, full.form_k2);
        }
        if (cut >= 2) {
            EXPECT_DOUBLE_EQ(r.as_min_beam, full.as_min_beam);
        }
        if (cut < 13) {
            EXPECT_DOUBLE_EQ(r.alpha_cc, 1.0) << "EC value kept, cut " << cut;
        }
        EXPECT_EQ(r.version, 20) << "no version change after a short read";
    }
    struct Case {
        const char *what;
        std::string token;
    };
    const Case bad[] = {
        {"word", "abc"},
        {"number with trailing text", "2x"},
        {"int out of range", "99999999999999999999"},
        {"not finite", "nan"},
        {"over-long token", std::string(100000, '7')},
    };
    for (const Case &c : bad) {
        auto l = lines;
        l[0] = " " + c.token + l[0].substr(l[0].find(' ', 1));
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Join(l, 0, l.size()), &r), -1) << c.what;
        EXPECT_EQ(r.form_k2, 2) << c.what;
    }
    NadEC2Params r;
    EXPECT_EQ(Read_NAD_EC2(nullptr, &r), 0);
}

TEST(NadEC2Compare, ToleranceVersionAndNulls) {
    const NadEC2Params ec = Ec();
    struct Case {
        const char *what;
        void (*change)(NadEC2Params &);
        int expected;
    };
    const Case cases[] = {
        {"double within 1e-4", [](NadEC2Params &r) { r.k_p += 0.00005; }, 0},
        {"double beyond 1e-4", [](NadEC2Params &r) { r.k_p += 0.0002; }, 1},
        {"last double compared", [](NadEC2Params &r) { r.r_inf_post += 0.0002; }, 1},
        {"first double compared", [](NadEC2Params &r) { r.c_min_dur[0] += 0.0002; }, 1},
        {"version only", [](NadEC2Params &r) { r.version = 7; }, 0},
        {"version 0 equals anything", [](NadEC2Params &r) { r.version = 0, r.k_p = 9; }, 0},
        {"names not compared", [](NadEC2Params &r) { r.joint_names[0][0] = 'X'; }, 0},
        {"extra values not compared", [](NadEC2Params &r) { r.extra_value_1 = 3, r.extra_value_2 = 4; }, 0},
        {"form field", [](NadEC2Params &r) { r.form_nu_1_bridge = 1; }, 1},
        {"extra switch", [](NadEC2Params &r) { r.extra_switch = 2; }, 1},
        {"rules indicator", [](NadEC2Params &r) { r.rules_indicator = 1; }, 1},
    };
    for (const Case &c : cases) {
        NadEC2Params b = ec;
        c.change(b);
        EXPECT_EQ(Compare_NAD_EC2(&ec, &b), c.expected) << c.what;
    }
    EXPECT_EQ(Compare_NAD_EC2(&ec, nullptr), 1);
}

TEST(NadEC2Copy, CarriesAllButVersionAndExtraValues) {
    NadEC2Params src = Ec(), dst = Ec();
    src.version = 9, src.extra_value_1 = 1.5, src.extra_value_2 = 2.5, src.k_p = 4.0, src.extra_switch = 2;
    std::strcpy(src.joint_names[1], "rauh");
    std::memset(src.exposure_names[2], 'A', 5);  // a name without terminator
    Copy_NAD_EC2(&dst, &src);
    EXPECT_EQ(dst.version, 20);
    EXPECT_DOUBLE_EQ(dst.extra_value_1, 0.0);
    EXPECT_DOUBLE_EQ(dst.extra_value_2, 0.0);
    EXPECT_DOUBLE_EQ(dst.k_p, 4.0);
    EXPECT_EQ(dst.extra_switch, 2);
    EXPECT_STREQ(dst.joint_names[1], "rauh");
    EXPECT_STREQ(dst.exposure_names[2], "AAAA");
    Copy_NAD_EC2(&dst, nullptr);
    Copy_NAD_EC2(nullptr, &src);
}

TEST(NadEC2Repair, CountsAndFixesChoiceFields) {
    NadEC2Params r = Ec();
    r.form_nu = 3, r.steel_class_fire = 2, r.hsc_class_fire = 4, r.extra_switch = 3;
    r.lambda_c_choice = 77;  // any value is valid
    r.gamma_m_fi = 1.4;
    NadEC2Params counted = r;
    EXPECT_EQ(Repair_NAD_EC2_Choices(&counted, 0), 4);
    EXPECT_EQ(counted.form_nu, 3);  // counted, not changed
    EXPECT_DOUBLE_EQ(counted.gamma_m_fi, 1.0);
    EXPECT_EQ(Repair_NAD_EC2_Choices(&r, 1), 4);
    EXPECT_EQ(r.form_nu, 2);
    EXPECT_EQ(r.steel_class_fire, 0);
    EXPECT_EQ(r.hsc_class_fire, 1);
    EXPECT_EQ(r.extra_switch, 1);
    EXPECT_EQ(r.lambda_c_choice, 77);
    EXPECT_EQ(Repair_NAD_EC2_Choices(&r, 1), 0);

    r.rules_indicator = 1, r.k_fire_section = 1.1, r.k_m_fire = 0.95;
    Repair_NAD_EC2_Choices(&r, 0);
    EXPECT_DOUBLE_EQ(r.k_fire_section, 1.0);
    EXPECT_DOUBLE_EQ(r.k_m_fire, 1.0);
}
