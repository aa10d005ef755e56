// Note channels: the line counts and widths, and the print-list blocks of every style and kind,
// framed and as remarks, compared byte for byte with golden files written out by hand.
#include <string>

#include <gtest/gtest.h>

#include "../../printlist/fresh_print_list.h"
#include "../../printlist/oli_capture.h"
#include "extras/message.h"
#include "extras/printlist/oli_notes.h"
#include "itools/logging.h"
#include "printlist/redidoz.h"
#include "zqhost/oli.h"

namespace {

class NoteChannels : public FreshPrintList {
protected:
    void SetUp() override {
        FreshPrintList::SetUp();
        Oli_Note_Reset_For_Tests();
    }
};

void Expect_Golden(const std::string &actual, const char *name) {
    EXPECT_EQ(Shown(actual), Shown(Golden(name))) << name;
}

// Five stored lines that meet every row of the style table: a text line, a blank line, a bullet
// point, a bullet point without text, and a line with a percent sign, which is printed as stored.
void fill_plain(int channel) {
    Oli_Note_Open(channel);
    Oli_Note_Add(channel, "Erste Zeile");
    Oli_Note_Add(channel, "   ");
    Oli_Note_Add(channel, "+Unterpunkt %d", 1);
    Oli_Note_Add(channel, "+  ");
    Oli_Note_Add(channel, "%s", "100% sicher");
}

TEST_F(NoteChannels, CountsWidthsAndTheLineStore) {
    Oli_Note_Open(3);
    Oli_Note_Add(3, "\xCE" "bfett\xCEr und mehr");   // markup does not count: 13 characters
    Oli_Note_Add(3, "%s", "");                      // a format that gives an empty line is text
    const char *empty = "";
    Oli_Note_Add(3, empty);                         // an empty format is a blank line
    Oli_Note_Add(3, "kurz");
    EXPECT_EQ(Oli_Note_Line_Count(3), 4);
    EXPECT_EQ(Oli_Note_Width(3), 13);
    EXPECT_STREQ(Oli_Note_Line(3, 3), "kurz");
    EXPECT_STREQ(Oli_Note_Line(4, 0), "?????");        // closed channel
    EXPECT_STREQ(Oli_Note_Line(11, 0), "?????");       // no such channel
    EXPECT_EQ(Oli_Note_Drop(3, 5), 0);                 // three text lines, never below 0
    EXPECT_EQ(Oli_Note_Line_Count(3), 1);              // the blank line stays
    EXPECT_EQ(Oli_Note_Is_Open(3), 1);
    EXPECT_EQ(Oli_Note_Is_Open(-1), 0);

    // Kind 2: the width is taken at every second text line, the cell plus the second tab.
    Oli_Note_Open_2(5, 0.0, 20.0);
    for (const char *cell : {"a", "zweite Zelle", "langer erster Eintrag", "b"}) Oli_Note_Add(5, "%s", cell);
    EXPECT_EQ(Oli_Note_Width(5), 32);   // max(12 + 20, 1 + 20)
    // Opened again as plain lines before it was written: kind 1 again, empty.
    Oli_Note_Open(5);
    Oli_Note_Add(5, "x");
    EXPECT_EQ(Oli_Note_Width(5), 1);

    // A hundred lines at most; the 101st is dropped.
    Oli_Note_Open(0);
    for (int i = 0; i < 101; ++i) Oli_Note_Add(0, "Zeile %d", i);
    EXPECT_EQ(Oli_Note_Line_Count(0), 100);
    EXPECT_STREQ(Oli_Note_Line(0, 99), "Zeile 99");

    // Writing closes the channel; with no file it is only closed.
    Oli_Note_Print(3, 0, nullptr);
    EXPECT_EQ(Oli_Note_Is_Open(3), 0);
}

TEST_F(NoteChannels, PlainLinesInEveryStyle) {
    OliCapture oli;
    for (int style = 0; style <= 5; ++style) {
        fill_plain(2);
        Oli_Note_Print(2, style, oli.f);
        EXPECT_EQ(Oli_Note_Is_Open(2), 0);
    }
    Expect_Golden(oli.text(), "notes_styles.oli");
}

TEST_F(NoteChannels, RowsOfTwoAndThreeCells) {
    OliCapture oli;
    // Two cells with a first tab of 0: one stop, the first cell of a row without tab markup.
    Oli_Note_Open_2(1, 0.0, 6.5);
    Oli_Note_Add(1, "f_ck");
    Oli_Note_Add(1, "%.1f MN/m2", 30.0);
    Oli_Note_Add(1, " ");
    Oli_Note_Add(1, "f_yk");
    Oli_Note_Add(1, "%d MN/m2", 500);
    Oli_Note_Print(1, 0, oli.f);
    // Three cells with three stops.
    Oli_Note_Open_3(7, 1.0, 4.0, 9.0);
    for (const char *cell : {"1", "N", "-120.00", "2", "M", "85.50"}) Oli_Note_Add(7, "%s", cell);
    Oli_Note_Print(7, 0, oli.f);
    Expect_Golden(oli.text(), "notes_rows.oli");
}

TEST_F(NoteChannels, FramedBlocksAndRemarks) {
    OliCapture oli;
    // Plain, as wide as its longest line: "Bewehrung prüfen" has 16 characters, 16 × 0.18 = 2.88 cm;
    // two text lines and one blank: h = (2 + 0.8) × 0.38 + 1 × 0.38 = 1.444 cm.
    Oli_Note_Open(6);
    Oli_Note_Add(6, "Achtung:");
    Oli_Note_Add(6, " ");
    Oli_Note_Add(6, "Bewehrung pr\x81" "fen");
    Oli_Note_Block_Plain(oli.f, 6, -1.0);
    // As remarks while the remark switch is off: it is on for the block and off again after it.
    // One text line at a given width of 10 cm: h = (1 + 0.8) × 0.286 = 0.5148 cm.
    OliRemarkSwitch = 0;
    Oli_Note_Open(6);
    Oli_Note_Add(6, "Hinweis zur Lage");
    Oli_Note_Block_Remarks(oli.f, 6, 10.0);
    EXPECT_EQ(OliRemarkSwitch, 0);
    // Rows of two cells framed: four cell lines make two rows, h = (4 × 1/2 + 0.8) × 0.38 = 1.064.
    Oli_Note_Open_2(8, 0.5, 3.0);
    for (const char *cell : {"a", "1", "b", "2"}) Oli_Note_Add(8, "%s", cell);
    Oli_Note_Block_Plain(oli.f, 8, 5.0);
    Expect_Golden(oli.text(), "notes_framed.oli");
}

TEST_F(NoteChannels, AllTenPositionSlotsTaken) {
    OliCapture oli;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Oli_Store_Position(oli.f), i);
    const std::string before = oli.text();
    static int on;
    Log_Switch(&on);
    Oli_Note_Open(9);
    Oli_Note_Add(9, "unter dem Rahmen");
    testing::internal::CaptureStdout();
    Oli_Note_Block_Plain(oli.f, 9, 4.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler in 'redidoz': Kein Positionierungsindex mehr frei!\n");
    Log_Switch(nullptr);
    // The slots stay taken; the frame is drawn without storing and restoring the position.
    EXPECT_EQ(Oli_Store_Position(oli.f), -1);
    Expect_Golden(oli.text().substr(before.size()), "notes_no_slot.oli");
}

TEST_F(NoteChannels, MessageListAsBoldLinesOfChannelFour) {
    OliCapture oli;
    New_Message_List();
    Set_Message_Mode(MESSAGE_MODE_COLLECT);
    Error_Message("Stab %d zu kurz", 3);
    Message_Printf("%s", "Ausnutzung 105%");
    Write_Message_List_to_Note(oli.f);
    Set_Message_Mode(MESSAGE_MODE_NOTE);
    Free_Message_List(0);
    Write_Message_List_to_Note(oli.f);   // a free current list writes an empty block
    Expect_Golden(oli.text(), "notes_message_list.oli");
}

TEST_F(NoteChannels, NothingWrittenWithoutAFile) {
    Oli_Note_Open(4);
    Oli_Note_Add(4, "x");
    Oli_Note_Block(nullptr, 4, 0, -1.0);
    EXPECT_EQ(Oli_Note_Is_Open(4), 0);
    OliCapture oli;
    EXPECT_EQ(Oli_Store_Position(oli.f), 0);   // no slot was taken
}

}  // namespace
