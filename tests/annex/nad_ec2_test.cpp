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
    EXPECT_EQ(r.version, 21);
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

// EN 1992-1-1 E.1(2): the minimum strength classes (f_ck) by exposure class, Table E.1N for the EC
// values, the national Table E.1DE (DIN 1045-1 Table 3) for the national values.
TEST(NadEC2Defaults, MinimumStrengthClassesByExposureClass) {
    NadEC2Params national = Ec();
    Init_NAD_EC2_ByCode(0, &national);
    const NadEC2Params ec = Ec();
    struct Case {
        const char *name;
        int row, attack;  // one of them given
        double ec, national;
    } cases[] = {
        {"X0 ", 1, 0, 12, 12}, {"XC1", 2, 0, 20, 16},  {"XC2", 3, 0, 25, 16},  {"XC3", 4, 0, 30, 20},
        {"XC4", 5, 0, 30, 25}, {"XD1", 6, 0, 30, 30},  {"XD2", 7, 0, 30, 35},  {"XD3", 8, 0, 35, 35},
        {"XS1", 9, 0, 30, 30}, {"XS2", 10, 0, 35, 35}, {"XS3", 11, 0, 35, 35}, {"XF1", 0, 1, 30, 25},
        {"XF2", 0, 2, 25, 35}, {"XF3", 0, 3, 30, 35},  {"XF4", 0, 4, 30, 30},  {"XA1", 0, 5, 30, 25},
        {"XA2", 0, 6, 30, 35}, {"XA3", 0, 7, 35, 35},  {"XM1", 0, 8, 12, 30},  {"XM2", 0, 9, 12, 35},
        {"XM3", 0, 10, 12, 35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.row > 0) {
            EXPECT_STREQ(ec.exposure_names[c.row], c.name);
            EXPECT_DOUBLE_EQ(ec.min_fck_corrosion[c.row], c.ec);
            EXPECT_DOUBLE_EQ(national.min_fck_corrosion[c.row], c.national);
        } else {
            EXPECT_STREQ(NAD_EC2_Attack_Names[c.attack], c.name);
            EXPECT_DOUBLE_EQ(ec.min_fck_attack[c.attack], c.ec);
            EXPECT_DOUBLE_EQ(national.min_fck_attack[c.attack], c.national);
        }
    }
    // Each is a class; an f_ck that is no class has no name.
    EXPECT_STREQ(NAD_EC2_Strength_Class_Name(30.0), "C30/37");
    EXPECT_STREQ(NAD_EC2_Strength_Class_Name(100.0), "C100/115");
    EXPECT_EQ(NAD_EC2_Strength_Class_Name(28.0), nullptr);
    EXPECT_EQ(NAD_EC2_Strength_Class_Name(0.0), nullptr);
    // The comparison sees them.
    NadEC2Params other = ec;
    other.min_fck_attack[2] = 35.0;
    EXPECT_EQ(Compare_NAD_EC2(&other, &ec), 1);
}

TEST(NadEC2Body, DefaultsRoundTripAndGammaMfiIsFixed) {
    for (int code : {4, 0}) {
        NadEC2Params written = Ec();
        Init_NAD_EC2_ByCode(code, &written);
        NadEC2Params read;
        EXPECT_EQ(Read_Body(Body(written), &read), 0);
        EXPECT_EQ(Compare_NAD_EC2(&read, &written), 0) << "code " << code;
        EXPECT_EQ(read.version, 21);
    }
    NadEC2Params odd = Ec();
    odd.gamma_m_fi = 1.7;
    NadEC2Params read;
    Read_Body(Body(odd), &read);
    EXPECT_DOUBLE_EQ(read.gamma_m_fi, 1.0);
}

// Every double of the body distinct: reading and writing again must give the same text (but γM,fi,
// which the reader fixes at 1.0), so no field is read from another field's place.
TEST(NadEC2Body, EveryFieldIsReadFromItsOwnPlace) {
    const std::string distinct = Distinct_Doubles(Body(Ec()));
    NadEC2Params r;
    ASSERT_EQ(Read_Body(distinct, &r), 0);
    std::string again = Body(r);
    auto a = Split_Lines(distinct), b = Split_Lines(again);
    ASSERT_EQ(a.size(), b.size());
    // γM,fi ends line 30
    a[29] = a[29].substr(0, a[29].rfind(' ')) + " 1.000000\n";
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
        EXPECT_EQ(Read_Body(Join(lines, 0, 30) + " 7.000000\n", &r), 0);
        EXPECT_DOUBLE_EQ(r.gamma_m_fi, 1.0);
        EXPECT_DOUBLE_EQ(r.k_span[0], full.k_span[0]);
        EXPECT_DOUBLE_EQ(r.theta_0_inverse, 7.0);
    }
    {   // a newer body is read as far as this reader knows it; the version is kept
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Older_Body(25, 32), &r), 0);
        EXPECT_EQ(r.version, 25);
        EXPECT_DOUBLE_EQ(r.theta_0_inverse, full.theta_0_inverse);
        EXPECT_DOUBLE_EQ(r.min_fck_attack[10], full.min_fck_attack[10]);
    }
    // Version 20, before the minimum strength classes: a set with national rules (line 17) takes
    // the national classes, a set with EC rules the EC ones; everything else in its place.
    NadEC2Params national = Ec();
    Init_NAD_EC2_ByCode(0, &national);
    for (int rules : {0, 1}) {
        SCOPED_TRACE("version 20, rules indicator " + std::to_string(rules));
        const NadEC2Params &classes = rules ? national : ec;
        NadEC2Params r;
        EXPECT_EQ(Read_Body(Older_Body(20, 30, rules), &r), 0);
        EXPECT_EQ(r.version, 20);
        EXPECT_DOUBLE_EQ(r.theta_0_inverse, full.theta_0_inverse);
        for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(r.min_fck_corrosion[i], classes.min_fck_corrosion[i]) << i;
        for (int k = 0; k < 11; ++k) EXPECT_DOUBLE_EQ(r.min_fck_attack[k], classes.min_fck_attack[k]) << k;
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
        EXPECT_EQ(r.version, 21) << "no version change after a short read";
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
    EXPECT_EQ(dst.version, 21);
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
