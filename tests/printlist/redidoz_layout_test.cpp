// Text writer layout: heading numbers and bookmarks, the bold line of level 0, the positioning
// slots, and the characters per line.
#include <gtest/gtest.h>

#include <string>

#include "fresh_print_list.h"
#include "oli_capture.h"
#include "printlist/oli_writer.h"
#include "itools/logging.h"
#include "printlist/redidoz.h"

namespace {

class OliHeading : public FreshPrintList {};
class OliPositions : public FreshPrintList {};
class OliLayout : public FreshPrintList {};

// As a print list of the design program is opened: numbers followed by a blank, bookmark depth 6,
// limit 1.
void Design_Program_Headings() {
    Oli_Init_Headings(0, 0, 1);
    Oli_Set_Bookmark_Depth(6);
    Oli_Set_Bookmark_Limit(1);
}

TEST_F(OliHeading, NumbersBookmarksAndTextOfADesignPrintList) {
    OliCapture out;
    Design_Program_Headings();
    Oli_Heading(out.f, 1, "Eingabe");
    Oli_Heading(out.f, 2, "Material");
    Oli_Heading(out.f, 2, "%s", "Querschnitt");
    Oli_Heading(out.f, 1, "Ergebnisse");
    Oli_Heading(out.f, 3, "Lk %d", 1);
    EXPECT_EQ(Shown(out.text()), Shown(Golden("headings.oli")));
    EXPECT_STREQ(Oli_Last_Heading_Number(), "2.0.1.");
}

TEST_F(OliHeading, NumberingOverLevels) {
    struct Step {
        int level;
        const char *number;
    };
    const Step steps[] = {{1, "1."}, {2, "1.1."}, {2, "1.2."}, {1, "2."},      {3, "2.0.1."},
                          {3, "2.0.2."}, {2, "2.1."}, {9, "2.1.0.0.0.1."}};  // above 6 counts as 6
    OliCapture out;
    Oli_Init_Headings(0, 0, 1);
    for (const Step &s : steps) {
        Oli_Heading(out.f, s.level, "T");
        EXPECT_STREQ(Oli_Last_Heading_Number(), s.number) << s.level;
    }
    EXPECT_EQ(Oli_Heading_Counter(1), 2);
    EXPECT_EQ(Oli_Heading_Counter(0), 2);  // levels are clamped to 1..6
}

TEST_F(OliHeading, ThreeTopHeadingsCloseAndOpenTheirGroups) {
    OliCapture out;
    Design_Program_Headings();
    for (int i = 0; i < 3; ++i) Oli_Heading(out.f, 1, "Teil");
    const std::string t = out.text();
    std::string codes;
    for (size_t p = 0; (p = t.find("#OLI setBookmark ", p)) != std::string::npos; ++p)
        codes += t.substr(p + 17, 2) + ",";
    EXPECT_EQ(codes, "16,17,16,17,16,");
}

TEST_F(OliHeading, UnnumberedHeadingsHaveNeitherNumberNorMarkup) {
    OliCapture out;
    Oli_Init_Headings(0, 0, 3);  // no indent, no numbers: the print option without numbers
    Oli_Heading(out.f, 2, "Ergebnisse");
    EXPECT_NE(out.text().find("setBookmark 0 \xAE" "Ergebnisse\xAF"), std::string::npos);
    EXPECT_NE(out.text().find("\n \xCEHErgebnisse\xCEr\n"), std::string::npos);
    EXPECT_EQ(Oli_Last_Heading_Number(), nullptr);
}

TEST_F(OliHeading, HangingIndentWithoutTheNoIndentSwitch) {
    OliCapture out;
    Oli_Init_Headings(3, 1, 0);
    Oli_Heading(out.f, 2, "Titel");
    // Margin 0 for the heading, a tab at the sum of three number widths plus 0.3, the number and
    // the tab markup, then the margin under the title.
    EXPECT_EQ(Shown(out.text()),
              Shown("\n#OLI setMarginsCM 1 0.000 0.000\n"
                    "\n#OLI setYPositionCM 1 0.254\n"
                    "\n#OLI reserveSpaceCM 3.000\n"
                    "\n#OLI setBookmark 0 \xAE\xCE@0.1. Titel\xAF\n"
                    "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n \xCEH\xCE@0.1.\xCEtTitel\xCEr\n"
                    "#END_OF_TEXT\n0x0\n-1\n"
                    "\n#OLI setMarginsCM 1 1.140 0.000\n"));
    EXPECT_DOUBLE_EQ(Oli_Left_Margin(), float(1.14));
}

TEST_F(OliHeading, LevelZeroIsABoldLineAndKeepsTheStyle) {
    OliCapture out;
    Oli_Set_Paragraph_Style(7);
    Oli_Heading(out.f, 0, "Hinweise");
    EXPECT_EQ(out.text(), "\n#OLI setYPositionCM 1 0.114\n"
                          "\n#SHOWPARA\n0x0\n4\n-1\n \xCEHHinweise\xCEr\n#END_OF_TEXT\n0x0\n-1\n");
    EXPECT_EQ(Oli_Para_Style(), 7);
}

TEST_F(OliHeading, BookmarkOnlyCountsAndReadsTheTextAsAFormatOnceMore) {
    OliCapture out;
    Design_Program_Headings();
    Oli_Heading_Bookmark_Only(out.f, 1, "%s", "Teil 50%% %s");
    EXPECT_EQ(Shown(out.text()), Shown("\n#OLI setBookmark 16 \xAE\xCE@1. Teil 50% %s\xAF\n"));
    EXPECT_EQ(Oli_Heading_Counter(1), 1);
    Oli_Heading(out.f, 2, "danach");  // the layout is back on
    EXPECT_NE(out.text().find("#SHOWPARA"), std::string::npos);
}

TEST_F(OliHeading, NothingForNoStreamOrANegativeLevel) {
    OliCapture out;
    EXPECT_EQ(Oli_Heading(nullptr, 1, "x"), 0);
    EXPECT_EQ(Oli_Heading(out.f, -1, "x"), 0);
    EXPECT_EQ(out.text(), "");
}

TEST_F(OliPositions, ElevenStoresWithoutRestoreAndTheLowestFreeSlot) {
    OliCapture out;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Oli_Store_Position(out.f), i);
    EXPECT_EQ(Oli_Store_Position(out.f), -1);
    Oli_Restore_Position(out.f, 3);
    EXPECT_EQ(Oli_Store_Position(out.f), 3);
    Oli_Restore_Position(out.f, 12);  // outside 0..9: ignored
    Oli_Free_Position(0);
    Oli_Return_To_Position(out.f, 0);  // free: nothing to return to
    Oli_Return_To_Position(out.f, 5);  // used: returns and stays used
    EXPECT_EQ(Oli_Store_Position(out.f), 0);
    EXPECT_EQ(Oli_Store_Position(out.f), -1);
    const std::string t = out.text();
    EXPECT_NE(t.find("#OLI storeYPosition 9\n\n#OLI restoreYPosition 3\n\n#OLI storeYPosition 3\n"
                     "\n#OLI restoreYPosition 5\n\n#OLI storeYPosition 0\n"),
              std::string::npos);
    EXPECT_EQ(Oli_Store_Position(nullptr), -1);
}

// The eleventh store reports on the diagnostic log only while the log is switched on.
TEST_F(OliPositions, FullSlotsAreReportedOnTheSwitchedLog) {
    OliCapture out;
    for (int i = 0; i < 10; ++i) Oli_Store_Position(out.f);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Oli_Store_Position(out.f), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    static const int on = 1;
    Log_Switch(&on);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Oli_Store_Position(out.f), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fehler in 'redidoz': Kein Positionierungsindex mehr frei!\n");
    Log_Switch(nullptr);
}

TEST_F(OliLayout, CharactersPerLineFollowTheLeftMargin) {
    struct Case {
        int style;
        double left;
        int chars;
    };
    const Case cases[] = {{4, 8.5, 48}, {4, 0.0, 96}, {2, 0.0, 165}, {5, 3.0, 60}, {11, 0.0, 96}, {-1, 8.5, 48}};
    for (const Case &c : cases) {
        Oli_Set_Left_Margin(nullptr, c.left);
        EXPECT_EQ(Oli_Chars_Per_Line(c.style), c.chars) << c.style << " " << c.left;
    }
    Oli_Set_Left_Margin(nullptr, 0.0);
    EXPECT_EQ(Oli_Text_Chars_Per_Line(), 106);  // text style 7
    EXPECT_EQ(Trimmed_Length("ab   "), 2);
    EXPECT_EQ(Trimmed_Length("   "), 0);
}

TEST_F(OliLayout, MovesAndReservationsCountLines) {
    OliCapture out;
    Oli_Move_Lines(out.f, 2);
    Oli_Reserve_Lines(out.f, 3);
    Oli_Reserve_Small_Lines(out.f, 10);
    Oli_Y_Position_Mode4(out.f);
    Oli_Set_Right_Margin(out.f, 1.5);
    EXPECT_EQ(out.text(), "\n#OLI setYPositionCM 1 0.760\n\n#OLI reserveSpaceCM 1.140\n"
                          "\n#OLI reserveSpaceCM 2.860\n\n#OLI setYPositionCM 4 0.000\n"
                          "\n#OLI setMarginsCM 1 0.000 1.500\n");
}

}  // namespace
