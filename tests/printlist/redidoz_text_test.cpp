// Text writer, running text: raised square and cube signs, trailing zeros, remarks, percent signs
// through two formatting passes, comparison signs and check lines, the version line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fresh_print_list.h"
#include "oli_capture.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

class OliText : public FreshPrintList {};
class OliRemark : public FreshPrintList {};
class OliTabText : public FreshPrintList {};
class OliCompare : public FreshPrintList {};
class OliCheck : public FreshPrintList {};
class OliVersionLine : public FreshPrintList {};

std::string Body(const std::string &line, int style = 7) {
    return "\n#SHOWPARA\n0x0\n" + std::to_string(style) + "\n-1\n " + line +
           "\n#END_OF_TEXT\n0x0\n-1\n";
}

TEST_F(OliText, TrailingZerosAndTheRaisedSquare) {
    OliCapture out;
    Oli_Set_Zero_Trim(1);
    Oli_Text(out.f, "A = %.2f cm²"_cp, 12.5);
    EXPECT_EQ(Shown(out.text()), Shown(Body("A = 12.5 cm\xCE/2\xCEr")));
}

TEST_F(OliText, ZeroTrimming) {
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"12.500 m", "12.5 m"}, {"3.00", "3"},   {"(5.)", "(5)"},  {"1.05", "1.05"},
        {"10.0 / 20.10", "10 / 20.1"}, {".50", ".50"}, {"Abs. 6.2", "Abs. 6.2"}, {"x.00", "x.00"},
    };
    Oli_Set_Zero_Trim(1);
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        OliCapture out;
        Oli_Text(out.f, "%s", c.in);
        EXPECT_EQ(out.text(), Body(c.out)) << c.in;
    }
}

// A raised sign ends with a reset; every markup in force at the sign is opened again after it.
TEST_F(OliText, SignsInsideMarkupReopenIt) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"\xCE\\s\xFD b", "\xCE\\s\xCE/2\xCEr\xCE\\ b"},
        {"\xCE" "b\xCEuA\xFA\xCEr x\xFD", "\xCE" "b\xCEuA\xCE/3\xCEr\xCEu\xCE" "b\xCEr x\xCE/2\xCEr"},
        {"\xCE_m\xCEr\xFD", "\xCE_m\xCEr\xCE/2\xCEr"},  // reset before the sign: nothing reopened
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        OliCapture out;
        Oli_Text(out.f, c.in.c_str());
        EXPECT_EQ(Shown(out.text()), Shown(Body(c.out))) << Shown(c.in);
    }
}

TEST_F(OliText, ManySignsInOneLineLoseNothing) {
    OliCapture out;
    const std::string in = "As = 1 cm² + 2 cm² + 3 cm² + 4 cm² + 5 cm² = 15 cm² Ende"_cp;
    Oli_Text(out.f, in.c_str());
    std::string expected = in;
    for (size_t p; (p = expected.find('\xFD')) != std::string::npos;)
        expected.replace(p, 1, "\xCE/2\xCEr");
    EXPECT_EQ(out.text(), Body(expected));
}

TEST_F(OliText, ReplaceSignInACallersBufferStaysInIt) {
    char text[16] = "m\xFD m\xFD m\xFD";
    Oli_Replace_Sign(text, '\xFD', "\xCE/2\xCEr", 11);
    EXPECT_STREQ(text, "m\xCE/2\xCEr m");  // cut to size - 2, no escape left without its letter
}

TEST_F(OliText, MarkupInForceBeforeAPosition) {
    const char *t = "a\xCE/b\xCEr c\xCE/d";
    EXPECT_EQ(Oli_Superscript_Open(t, 3), 1);  // inside the first raised part
    EXPECT_EQ(Oli_Superscript_Open(t, 7), 0);  // after its reset
    EXPECT_EQ(Oli_Superscript_Open(t, 11), 1);
    EXPECT_EQ(Oli_Subscript_Open(t, 11), 0);
}

// Writers that format and then hand the text to the paragraph writer as a format: "%%%%" makes one
// "%", a "%%" that came in as data halves once more, and a stray "%s" or "%n" stays as written.
TEST_F(OliText, PercentSignsThroughTwoPasses) {
    struct Case {
        void (*write)(FILE *);
        const char *line;
    };
    const Case cases[] = {
        {[](FILE *f) { Oli_Text(f, "Ausnutzung 80%%%%"); }, "Ausnutzung 80%"},
        {[](FILE *f) { Oli_Text(f, "%d%%%%", 80); }, "80%"},
        {[](FILE *f) { Oli_Text(f, "%s", "a%%b"); }, "a%b"},
        {[](FILE *f) { Oli_Text(f, "%s", "Lk %s %n 5%"); }, "Lk %s %n 5%"},
        {[](FILE *f) { Oli_Text(f, "Lk %s %d"); }, "Lk %s %d"},
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        OliCapture out;
        c.write(out.f);
        EXPECT_EQ(out.text(), Body(c.line)) << c.line;
    }
}

TEST_F(OliText, FormattedTextIsCutAt254WithoutALoneEscape) {
    OliCapture out;
    const std::string text = std::string(253, 'x') + "\xCE" "b";
    Oli_Text(out.f, "%s", text.c_str());
    EXPECT_EQ(out.text(), Body(std::string(253, 'x')));
}

TEST_F(OliRemark, SwitchLengthAndStyle) {
    OliCapture out;
    OliRemarkSwitch = 0;
    EXPECT_EQ(Oli_Remark(out.f, "%s", "fck = 30"), 8);
    EXPECT_EQ(out.text(), "");
    Oli_Remark_Always(out.f, "immer");
    EXPECT_EQ(OliRemarkSwitch, 0);
    OliRemarkSwitch = 1;
    Oli_Remark(out.f, "Bemerkung\n");
    Oli_Bold_Line(out.f, "");
    EXPECT_EQ(out.text(), Body("immer", 3) + Body("Bemerkung", 3) + Body("", 5));
}

TEST_F(OliTabText, OneStopForOneLine) {
    OliCapture out;
    Oli_Tab_Textf(out.f, 4.5, "a\xCEtb %d", 7);
    EXPECT_EQ(Shown(out.text()), Shown("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 4.5\n-1\n a\xCEtb 7\n"
                                       "#END_OF_TEXT\n0x0\n-1\n"));
}

TEST_F(OliCompare, SignsWithRoundingAndTolerance) {
    struct Case {
        double a, b;
        int decimals;
        double tolerance;
        char tol_sign, sign;
    };
    const Case cases[] = {
        {10.0, 10.04, 2, 0.05, '\xF7', '<'},  // below within the tolerance: approximately equal
        {10.04, 10.0, 2, 0.05, '>', '>'},     // the tolerance only widens the lower side
        {10.0, 10.1, 2, 0.05, '<', '<'},
        {10.0, 10.004, 2, 0.05, '=', '='},    // equal after rounding
        {-3.0, -3.0, 0, 0.0, '=', '='},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Oli_Compare_Sign_Tol(c.a, c.b, c.decimals, c.tolerance), c.tol_sign) << c.a << " " << c.b;
        EXPECT_EQ(Oli_Compare_Sign(c.a, c.b, c.decimals), c.sign) << c.a << " " << c.b;
    }
}

TEST_F(OliCompare, TextNamesTheGoverningValue) {
    struct Case {
        double a, b;
        int type;
        const char *name, *unit, *text;
    };
    const Case cases[] = {
        {12.0, 10.0, 1, "As", "cm", "12.00 cm > 10.00 cm"},
        {8.0, 10.0, 1, "As", "cm", "8.00 cm < 10.00 cm  \x88 As = 8.00 cm"},
        {12.0, 10.0, 2, "As", "cm", "12.00 cm > 10.00 cm  \x88 As = 12.00 cm"},
        {8.0, 10.0, 3, "req", nullptr, "8.00 < 10.00  \x88 req = 10.00 "},
        {12.0, 10.0, 4, "req", "%", "12.00 % > 10.00 %  \x88 req = 10.00 %"},  // a unit is no format
    };
    for (const Case &c : cases)
        EXPECT_STREQ(Oli_Compare_Text(c.a, c.b, 2, 0.0, c.type, c.name, c.unit), c.text);
}

TEST_F(OliCheck, CheckTextAndTheRelations) {
    char buffer[OLI_CHECK_TEXT_SIZE];
    struct Case {
        double a;
        const char *relation;
        const char *text;
    };
    const Case cases[] = {
        {9.0, "<=", "9.0 < 10.0"},  {11.0, "<=", "11.0 > 10.0  \x88  max = 10.0"},
        {11.0, "=>", "11.0 > 10.0"}, {9.0, ">=", "9.0 < 10.0  \x88  max = 10.0"},
        {10.0, "<", "10.0 = 10.0  \x88  max = 10.0"}, {10.0, "?", "10.0 = 10.0"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(Oli_Check_Text("max", c.a, c.relation, 10.0, 1, buffer), c.text) << c.relation;
    const std::string long_name(1000, 'n');
    Oli_Check_Text(long_name.c_str(), 1e300, "<=", 0.0, 2, buffer);
    EXPECT_EQ(std::strlen(buffer), size_t(OLI_CHECK_TEXT_SIZE - 1));
}

TEST_F(OliCheck, FailedCheckLineIsBoldWithTheMarkAtTheRight) {
    OliCapture out;
    EXPECT_EQ(Oli_Check_Line(out.f, "Nachweis", 12.0, "<=", 10.0, 2, "cm", "ok", "nicht eingehalten"), 0);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("check_line_failed.oli")));
}

TEST_F(OliCheck, HoldingCheckLineAndAFailureWithoutText) {
    OliCapture out;
    EXPECT_EQ(Oli_Check_Line(out.f, "e", 1.0, "<", 2.0, 1, "m", "ok", "!"), 1);
    EXPECT_EQ(Oli_Check_Line(out.f, "e", 3.0, "<", 2.0, 1, "m", "ok", nullptr), 0);
    EXPECT_EQ(out.text(), "\n#OLI reserveSpaceCM 0.760\n" + Body("e 1.0 < 2.0\xCEr m ok") +
                              "\n#OLI reserveSpaceCM 0.760\n" +
                              Body("e \xCE" "b3.0 > 2.0\xCEr m \xCE" "b"));
}

TEST_F(OliVersionLine, WithoutVersionFileTheNameStandsAtTheRight) {
    zqhost::test::Session session;
    session.set_env("EXEC", nullptr);
    OliCapture out;
    Oli_Version_Line(out.f, "zq-ec2");
    // 19 characters end near the right edge: 0 - 0.13333 * 19 + 17 + 1 = 15.467 cm
    EXPECT_EQ(out.text(), "\n#OLI setMarginsCM 1 15.467 0.000\n" + Body("ZQ-EC2 Version: ???", 3) +
                              "\n#OLI setMarginsCM 1 0.000 0.000\n");
}

}  // namespace
