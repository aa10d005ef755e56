// Envelope over the load combinations: a value without design stays in the envelope and sets the
// error flag, ties of the reinforcement ratio keep the first combination, the minimum rule of the
// hanger widths; the required-reinforcement text of a combination and of the envelope, written by
// hand from its rules.
#include <gtest/gtest.h>

#include <string>

#include "beton_ec2/aussparung/envelope.h"
#include "opening_fixture.h"
#include "zqhost/cp850.h"

namespace {

using model_test::Capture;
using model_test::Shown;

class Envelope : public opening_test::OpeningTest {
protected:
    // n combinations whose results all hold designed values (1.0 everywhere, widths 20 cm).
    void Results(int n) {
        Alloc_Load_Combinations(m_, n);
        Alloc_Results(m_);
        for (int i = 0; i < n; ++i) {
            OpeningResult &r = m_->results[i];
            for (OpeningChordResult &c : r.chord) c.A_su = c.A_so = c.a_sb = 1.0;
            r.A_s_l = r.A_s_r = 1.0;
            r.w_1 = r.w_2 = 20.0;
            r.rho = 0.001;
        }
    }
    OpeningResult &R(int i) { return m_->results[i]; }
    const double *E() const { return m_->envelope; }
};

TEST_F(Envelope, MissingDesignStaysAndSetsTheErrorFlag) {
    // A_so,o of 2.0, then -1, then 3.0: the envelope keeps -1
    Results(3);
    R(0).chord[CHORD_UPPER].A_so = 2.0;
    R(1).chord[CHORD_UPPER].A_so = -1.0;
    R(2).chord[CHORD_UPPER].A_so = 3.0;
    EXPECT_EQ(Design_Envelope(m_), 0);
    EXPECT_EQ(E()[ENV_A_SO_O], -1.0);
    EXPECT_EQ(m_->design_error, 1);

    // stirrups and hangers the same way; widths are minima
    struct Case {
        const char *what;
        double &(*field)(OpeningResult &r);
        int env;
    } cases[] = {
        {"a_sb,u", [](OpeningResult &r) -> double & { return r.chord[CHORD_LOWER].a_sb; }, ENV_A_SB_U},
        {"A_s,r", [](OpeningResult &r) -> double & { return r.A_s_r; }, ENV_A_S_R},
        {"A_su,u", [](OpeningResult &r) -> double & { return r.chord[CHORD_LOWER].A_su; }, ENV_A_SU_U},
        {"w_2", [](OpeningResult &r) -> double & { return r.w_2; }, ENV_W_2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Results(3);
        c.field(R(0)) = 5.0;
        c.field(R(1)) = -1.0;
        c.field(R(2)) = 9.0;
        m_->design_error = 0;
        EXPECT_EQ(Design_Envelope(m_), 0);
        EXPECT_EQ(E()[c.env], -1.0);
        EXPECT_EQ(m_->design_error, 1);
    }
}

TEST_F(Envelope, AllDesigned) {
    Results(3);
    R(0).chord[CHORD_UPPER].A_su = 2.0;
    R(1).chord[CHORD_UPPER].A_su = 5.5;
    R(2).chord[CHORD_UPPER].A_su = 0.0;
    R(1).chord[CHORD_UPPER].a_sb = 0.0;
    R(2).chord[CHORD_UPPER].a_sb = 4.25;
    EXPECT_EQ(Design_Envelope(m_), 1);
    EXPECT_EQ(E()[ENV_A_SU_O], 5.5);
    EXPECT_EQ(E()[ENV_A_SB_O], 4.25);
    EXPECT_EQ(E()[ENV_A_SO_U], 1.0);
    EXPECT_EQ(m_->design_error, 0);

    // the flag set before (a combination that ended with the material error) is never cleared
    m_->design_error = 1;
    EXPECT_EQ(Design_Envelope(m_), 1);
    EXPECT_EQ(m_->design_error, 1);

    // no combinations: nothing to envelope
    m_->lc_count = 0;
    EXPECT_EQ(Design_Envelope(m_), 1);
    EXPECT_EQ(m_->governing_lc, -1);
    m_->lc_count = 3;
}

TEST_F(Envelope, GoverningCombinationAndWidths) {
    struct Case {
        double rho[3];
        int governing;
        double env_rho;
    } cases[] = {
        {{0.01, 0.005, 0.01}, 1, 0.01},   // a tie keeps the first
        {{0.005, 0.01, 0.01}, 2, 0.01},
        {{0.02, -1.0, 0.03}, 2, -1.0},    // a combination without design governs from then on
        {{0.0, 0.0, 0.0}, 1, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.governing);
        Results(3);
        for (int i = 0; i < 3; ++i) R(i).rho = c.rho[i];
        Design_Envelope(m_);
        EXPECT_EQ(m_->governing_lc, c.governing);
        EXPECT_EQ(E()[ENV_RHO], c.env_rho);
    }

    // The width of a hanger group is the smallest among the combinations that need the group's
    // hangers: the envelope's (largest) area set within it lies within each of their widths. A
    // combination that needs none of them has no width (0), or one its other group keeps.
    struct Widths {
        const char *what;
        double w[3], A[3];
        double env;
    } widths[] = {
        {"no hangers first", {0.0, 30.0, 20.0}, {0.0, 2.0, 1.0}, 20.0},
        {"no hangers after", {30.0, 0.0, 0.0}, {1.5, 0.0, 0.0}, 30.0},
        {"all need them", {25.0, 30.0, 12.5}, {1.0, 1.0, 1.0}, 12.5},
        {"the smaller width with the smaller area", {30.0, 12.5, 0.0}, {4.0, 0.5, 0.0}, 12.5},
        {"a width kept for the other group", {30.0, 12.5, 20.0}, {1.0, 0.0, 1.0}, 20.0},
        {"area shown from 0.005 on", {30.0, 12.5, 20.0}, {1.0, 0.0049, 0.005}, 20.0},
        {"none needs hangers", {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 0.0},
    };
    for (const Widths &c : widths) {
        SCOPED_TRACE(c.what);
        Results(3);
        for (int i = 0; i < 3; ++i) {
            R(i).w_1 = c.w[i];
            R(i).A_s_l = c.A[i];
        }
        EXPECT_EQ(Design_Envelope(m_), 1);
        EXPECT_EQ(E()[ENV_W_1], c.env);
        EXPECT_EQ(E()[ENV_W_2], 20.0);  // the other group needs hangers everywhere
    }
}

// The text lines of a print-list piece: the lines that carry text, without the blank the writer
// puts before each.
std::string Lines(const std::string &oli) {
    std::string out;
    size_t pos = 0;
    bool in_para = false;
    int header = 0;
    while (pos < oli.size()) {
        size_t end = oli.find('\n', pos);
        if (end == std::string::npos) end = oli.size();
        const std::string line = oli.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind("#SHOWPARA", 0) == 0) {
            in_para = true;
            header = 1;
            continue;
        }
        if (line.rfind("#END_OF_TEXT", 0) == 0) {
            in_para = false;
            continue;
        }
        if (!in_para) continue;
        if (header) {  // the paragraph record up to its closing "-1"
            if (line == "-1") header = 0;
            continue;
        }
        out += line.substr(1) + "\n";
    }
    return out;
}

// A combination of a beam with a prefix: the upper chord, the lower chord's bars, a line break, the
// lower chord's stirrups, the hangers left and right and the ratio.
TEST_F(Envelope, CombinationText) {
    Results(2);
    OpeningResult &r = R(1);
    OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
    o.A_so = 0.0, o.A_su = 1.2, o.a_sb = 2.78;
    u.A_so = 3.746, u.A_su = 7.5, u.a_sb = 5.6;
    r.A_s_l = 2.84, r.A_s_r = 1.92, r.rho = 0.0047;
    m_->method = METHOD_HEFT_599;
    Capture out;
    Print_Required_Reinforcement(m_, 1, out.f, "╬_Gesamt╬r"_cp);
    const std::string expected =
        "╬_Gesamt╬r: ╬tA╬\\so,o╬r = 0.00 cm², A╬\\su,o╬r = 1.20 cm², a╬\\sb,o╬r = 2.78 cm²/m, "
        "A╬\\so,u╬r = 3.75 cm², A╬\\su,u╬r = 7.50 cm²\n"
        "╬ta╬\\sb,u╬r = 5.60 cm²/m, A╬\\s,l╬r = 2.84 cm², A╬\\s,r╬r = 1.92 cm², ╦╬\\╬r = 0.47%\n"_cp;
    EXPECT_EQ(Shown(Lines(out.text())), Shown(expected));

    // without a prefix no tab; a value without design is the red "Fehler" of its name
    r.chord[CHORD_LOWER].a_sb = -1.0;
    r.A_s_r = -1.0;
    r.rho = -1.0;
    Oli_Reset_Writer_For_Tests();  // a fresh print list
    Capture bare;
    Print_Required_Reinforcement(m_, 1, bare.f, "");
    const std::string expected_bare =
        "A╬\\so,o╬r = 0.00 cm², A╬\\su,o╬r = 1.20 cm², a╬\\sb,o╬r = 2.78 cm²/m, "
        "A╬\\so,u╬r = 3.75 cm², A╬\\su,u╬r = 7.50 cm²\n"
        "╬{C 1 230 0 0}a╬\\sb,u╬r Fehler╬{C 768}, A╬\\s,l╬r = 2.84 cm², "
        "╬{C 1 230 0 0}A╬\\s,r╬r Fehler╬{C 768}, ╬{C 1 230 0 0}╦╬\\╬r Fehler╬{C 768}\n"_cp;
    EXPECT_EQ(Shown(Lines(bare.text())), Shown(expected_bare));

    Capture none;
    EXPECT_EQ(Print_Required_Reinforcement(m_, 2, none.f, ""), -1);  // no such combination
    EXPECT_EQ(Print_Required_Reinforcement(m_, 0, nullptr, ""), -1);
    EXPECT_EQ(none.text(), "");
}

// The envelope of a slab designed after Heft 459 with a base reinforcement: two lines, the hangers
// A_s1, A_s2 and their sum, the line of the base reinforcement without a line end.
TEST_F(Envelope, EnvelopeTextOfASlabWithBaseReinforcement) {
    m_->section_type = SECTION_SLAB;
    m_->method = METHOD_HEFT_459;
    m_->A_so_0 = 4.5;
    double *e = m_->envelope;
    e[ENV_A_SU_O] = 1.0, e[ENV_A_SO_O] = 2.0, e[ENV_A_SB_O] = 3.0;
    e[ENV_A_SU_U] = 6.0, e[ENV_A_SO_U] = 5.0, e[ENV_A_SB_U] = 4.0;
    e[ENV_A_S_L] = 0.61, e[ENV_A_S_R] = 2.99, e[ENV_RHO] = 0.0125;
    Capture out;
    Print_Required_Reinforcement(m_, -1, out.f, "maximale Bewehrung");
    const std::string expected =
        "maximale Bewehrung: ╬tA╬\\so,o╬r = 2.00 cm²/m, A╬\\su,o╬r = 1.00 cm²/m, a╬\\sb,o╬r = 3.00 cm²/m², "
        "A╬\\so,u╬r = 5.00 cm²/m\n"
        "╬tA╬\\su,u╬r = 6.00 cm²/m, a╬\\sb,u╬r = 4.00 cm²/m², A╬\\s1╬r = 0.61 cm²/m, A╬\\s2╬r = 2.99 cm²/m, "
        "A╬\\s,l╬r = A╬\\s,r╬r = 3.60 cm²/m\n"
        "╬t╦╬\\╬r = 1.25%\n"
        "einschl. Grundbewehrung: ╬tA╬\\so,o╬r = 4.50 cm²/m, A╬\\su,u╬r = 6.00 cm²/m"_cp;
    EXPECT_EQ(Shown(Lines(out.text() + "\n")), Shown(expected + "\n"));
}

}  // namespace
