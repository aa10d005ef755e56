// Verdict marks: the bytes of every mark and sign, which of them set the error-mark flag, the
// length guard of the coloured texts, and the verdict lines.
#include <gtest/gtest.h>

#include <string>

#include "fresh_print_list.h"
#include "oli_capture.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

class VerdictMarks : public FreshPrintList {};
class VerdictSigns : public FreshPrintList {};
class VerdictTexts : public FreshPrintList {};
class VerdictLines : public FreshPrintList {};

const std::string kRed = "\xCE{C 1 230 0 0}";
const std::string kBlue = "\xCE{C 1 40 140 255}";
const std::string kViolet = "\xCE{C 1 165 75 165}";
const std::string kGrey = "\xCE{C 1 110 110 110}";
const std::string kReset = "\xCE{C 768}";
const std::string kHead = "\n#SHOWPARA\n0x0\n4\n-1\n";

TEST_F(VerdictMarks, BytesAndTheErrorMarkFlag) {
    struct Case {
        const char *(*mark)();
        std::string bytes;
        int sets_flag;
    };
    const Case cases[] = {
        {Oli_Mark_Ok, kBlue + "\xCEHok" + kReset, 0},
        {Oli_Mark_Not_Ok, kRed + "\xCEHnicht ok !!" + kReset, 1},
        {Oli_Mark_Error, kRed + "\xCEH!!" + kReset, 1},
        {Oli_Mark_Hint, kViolet + "\xCEH!!" + kReset, 0},
        {Oli_Mark_EC3_Condition, kViolet + "EC 3-Bedingung !!" + kReset, 0},
        {Oli_Color_Grey, kGrey, 0},
        {Oli_Proof_Ok_Text, kBlue + "Nachweis erbracht" + kReset, 0},
        {Oli_Capacity_Not_Ok_Text, kRed + "Tragf\x84higkeit nicht gew\x84hrleistet !!" + kReset, 0},
    };
    for (const Case &c : cases) {
        ErrorMarkFlag = 0;
        EXPECT_EQ(Shown(c.mark()), Shown(c.bytes));
        EXPECT_EQ(ErrorMarkFlag, c.sets_flag) << Shown(c.bytes);
    }
}

TEST_F(VerdictMarks, OkLeavesAFlagThatIsSetAlone) {
    ErrorMarkFlag = 1;
    Oli_Mark_Ok();
    Oli_Mark_Hint();
    EXPECT_EQ(ErrorMarkFlag, 1);
}

TEST_F(VerdictMarks, TwoDifferentMarksStandInOneFormatCall) {
    OliCapture out;
    Oli_Printf(out.f, "%s / %s\n", Oli_Mark_Ok(), Oli_Mark_Not_Ok());
    EXPECT_EQ(out.text(), kHead + " " + kBlue + "\xCEHok" + kReset + " / " + kRed +
                              "\xCEHnicht ok !!" + kReset + "\n");
}

TEST_F(VerdictSigns, AtMostAndAtLeastWithTheirTolerance) {
    const std::string red_greater = kRed + "\xCEH>\xCEr" + kReset;
    const std::string red_less = kRed + "\xCEH<\xCEr" + kReset;
    struct Case {
        double a, b;
        std::string at_most, at_least;
    };
    const Case cases[] = {
        {9.998, 10.0, "<", red_less},
        {10.0008, 10.0, "=", "="},   // within 0.001 above
        {9.9992, 10.0, "=", "="},    // within 0.001 below
        {10.002, 10.0, red_greater, ">"},
        {-5.0, -5.0, "=", "="},
    };
    for (const Case &c : cases) {
        ErrorMarkFlag = 0;
        EXPECT_EQ(Shown(Oli_Sign_At_Most(c.a, c.b)), Shown(c.at_most)) << c.a << " " << c.b;
        EXPECT_EQ(Shown(Oli_Sign_At_Least(c.a, c.b)), Shown(c.at_least)) << c.a << " " << c.b;
        EXPECT_EQ(ErrorMarkFlag, 0);  // a sign is no failure mark
    }
}

TEST_F(VerdictTexts, ColouredTextsRefuseTwoHundredAndOneCharacters) {
    const std::string fits(200, 'g'), too_long(201, 'g');
    ErrorMarkFlag = 0;
    EXPECT_EQ(Oli_Grey_Text(fits.c_str()), kGrey + fits + kReset);
    EXPECT_EQ(Oli_Violet_Text(fits.c_str()), kViolet + fits + kReset);
    EXPECT_EQ(ErrorMarkFlag, 0);
    EXPECT_EQ(Oli_Grey_Text(too_long.c_str()), kRed + "\xCEHnicht ok !!" + kReset);
    EXPECT_EQ(ErrorMarkFlag, 1);
    ErrorMarkFlag = 0;
    EXPECT_EQ(Oli_Red_Text_Mark("Bewehrung"), kRed + "\xCEHBewehrung !!" + kReset);
    EXPECT_EQ(ErrorMarkFlag, 1);
}

TEST_F(VerdictTexts, PlainModeGivesEmptyMarksAndLeavesTheFlag) {
    Oli_Set_Plain_Marks(1);
    ErrorMarkFlag = 0;
    EXPECT_STREQ(Oli_Mark_Error(), "");
    EXPECT_STREQ(Oli_Mark_Not_Ok(), "");
    EXPECT_EQ(ErrorMarkFlag, 0);
}

TEST_F(VerdictLines, EachLineAndWhetherItSetsTheFlag) {
    struct Case {
        int (*write)(FILE *);
        std::string line;
        int sets_flag;
    };
    const Case cases[] = {
        {[](FILE *f) { return Oli_Hint_Line(f, "Hinweis"); },
         kViolet + "Hinweis !" + kReset + "\n", 0},
        {[](FILE *f) { return Oli_Error_Line(f, "Bewehrung fehlt"); },
         kRed + "Bewehrung fehlt" + kReset + " " + kRed + "\xCEH!!" + kReset + "\n", 1},
        {[](FILE *f) { return Oli_Proof_Failed_Line(f, "Abs. 6.2"); },
         "\xCEHDer Nachweis konnte nicht erbracht werden, s. Abs. 6.2 " + kRed + "\xCEH!!" + kReset +
             "\n",
         1},
        {[](FILE *f) { return Oli_Calc_Error_Line(f, "Gurt oben"); },
         "\xCEH" + kRed + "Fehler bei der Berechnung Gurt oben" + kReset + " " + kRed + "\xCEH!!" +
             kReset + "\n",
         1},
        {[](FILE *f) { return Oli_Datacheck_Error_Line(f, ""); },
         "\xCEH" + kRed + "Fehler beim Datencheck" + kReset + " " + kRed + "\xCEH!!" + kReset + "\n",
         1},
        {[](FILE *f) { return Oli_Ok_Line(f, "Mindestbewehrung"); },
         "Mindestbewehrung  " + kBlue + "\xCEHok" + kReset + "\n", 0},
        {[](FILE *f) { return Oli_Not_Done_Line(f, "Lk 3"); },
         "Lk 3: Berechnung nicht durchgef\x81hrt " + kViolet + "\xCEH!!" + kReset + "\n", 0},
    };
    for (const Case &c : cases) {
        Oli_Reset_Writer_For_Tests();
        ErrorMarkFlag = 0;
        OliCapture out;
        c.write(out.f);
        EXPECT_EQ(Shown(out.text()), Shown(kHead + " " + c.line));
        EXPECT_EQ(ErrorMarkFlag, c.sets_flag) << Shown(c.line);
    }
}

TEST_F(VerdictLines, MessagesFromDataAreNotFormats) {
    OliCapture out;
    Oli_Hint_Line(out.f, "Lk %s 50%");
    EXPECT_EQ(out.text(), kHead + " " + kViolet + "Lk %s 50% !" + kReset + "\n");
}

TEST_F(VerdictLines, NothingWithoutAStream) {
    ErrorMarkFlag = 0;
    EXPECT_EQ(Oli_Error_Line(nullptr, "x"), 0);
    EXPECT_EQ(Oli_Hint_Line(nullptr, "x"), 0);
    EXPECT_EQ(ErrorMarkFlag, 0);
}

TEST_F(VerdictLines, TheConditionHintIsWrittenOncePerSwitch) {
    OliCapture out;
    EXPECT_EQ(Oli_EC3_Condition_Hint(out.f), 0);
    EXPECT_EQ(out.text(), "");
    Oli_Set_EC3_Condition_Pending(1);
    Oli_EC3_Condition_Hint(out.f);
    Oli_EC3_Condition_Hint(out.f);
    EXPECT_EQ(out.text(),
              kHead + " " + kViolet + "Bedingung nach EC 3-1-8 sollte eingehalten werden" + kReset + "\n");
}

}  // namespace
