// Text writer, cells: tab-cell rows, a list begun over an active one, the symbol legend, one table
// cell by column type, the governing entry of a column, footnotes and the column array.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fresh_print_list.h"
#include "itools/memory.h"
#include "oli_capture.h"
#include "printlist/oli_legend.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"

namespace {

class OliTabCells : public FreshPrintList {};
class OliLegendBlock : public FreshPrintList {};
class OliFormatCell : public FreshPrintList {};
class OliFootnoteList : public FreshPrintList {};
class OliTableSupport : public FreshPrintList {};

const std::string kEnd = "#END_OF_TEXT\n0x0\n-1\n";

TEST_F(OliTabCells, FirstColumnAtZeroHasNoTab) {
    OliCapture out;
    Oli_Begin_Tab_Cells2(0.0, 5.0);
    EXPECT_EQ(Oli_Tab_Cell(out.f, "a"), 1);
    EXPECT_EQ(Oli_Tab_Cell(out.f, "%d", 2), 0);  // last of its row: a line end, back to 0
    Oli_Tab_Cell(out.f, "c");
    Oli_Tab_Cell(out.f, "d");
    Oli_End_Tab_Cells(out.f);
    EXPECT_EQ(Shown(out.text()),
              Shown("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n a\xCEt" "2\n c\xCEtd\n" + kEnd));
    EXPECT_EQ(Oli_Tab_Cell(out.f, "nach dem Ende"), 0);  // no list active
}

TEST_F(OliTabCells, EveryColumnTabbedWhenTheFirstIsNotAtZero) {
    OliCapture out;
    Oli_Begin_Tab_Cells3(4.0, 8.0, 12.0);
    Oli_Tab_Cells3(out.f, "fck", "=", "%.1f", 30.0);
    Oli_End_Tab_Cells(out.f);
    EXPECT_EQ(Shown(out.text()), Shown("\n#SHOWPARA\n0x40\n7\n0x0 3\n2 4\n2 8\n2 12\n-1\n"
                                       " \xCEtfck\xCEt=\xCEt" "30.0\n" + kEnd));
}

// A list begun while another is active: the first cell of the new list closes the previous block,
// and the new list's stops apply to its own block.
TEST_F(OliTabCells, ANewListOverAnActiveOneTakesEffect) {
    OliCapture out;
    Oli_Begin_Tab_Cells2(0.0, 5.0);
    Oli_Tab_Cell(out.f, "a");
    Oli_Tab_Cell(out.f, "b");
    Oli_Begin_Tab_Cells3(4.0, 8.0, 12.0);
    Oli_Tab_Cell(out.f, "x");
    Oli_Tab_Cell(out.f, "y");
    Oli_Tab_Cell(out.f, "z");
    Oli_End_Tab_Cells(out.f);
    EXPECT_EQ(Shown(out.text()),
              Shown("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n a\xCEtb\n" + kEnd +
                    "\n#SHOWPARA\n0x40\n7\n0x0 3\n2 4\n2 8\n2 12\n-1\n \xCEtx\xCEty\xCEtz\n" + kEnd));
}

TEST_F(OliTabCells, FailedComparisonGetsBoldPartsAndTheMarkAtTheRight) {
    OliCapture out;
    Oli_Begin_Tab_Cells3(0.0, 3.0, 6.0);
    Oli_Compare_Cells_Mark(out.f, "e", "=", "%.1f", 12.0, '>', "%.1f", 10.0, 0, "nicht ok");
    Oli_End_Tab_Cells(out.f);
    EXPECT_EQ(Shown(out.text()),
              Shown("\n#SHOWPARA\n0x40\n7\n0x0 2\n2 3\n2 6\n-1\n"
                    " e\xCEt=\xCEt\xCE" "b12.0\xCE" "b > \xCE" "b10.0\xCE" "b  nicht ok\n"
                    // one line up, measure C at the line width, the bold marks
                    "#END_OF_TEXT\n0x1004\n2 -0.38\n0x60\n7\n2 17 2 0\n0x0 2\n2 3\n2 6\n-1\n"
                    " \xCE" "b!!\n" + kEnd));
}

void Set_Legend(int i, const char *symbol, const char *explanation) {
    std::snprintf(OliLegend[i].symbol, sizeof OliLegend[i].symbol, "%s", symbol);
    std::snprintf(OliLegend[i].explanation, sizeof OliLegend[i].explanation, "%s", explanation);
    std::snprintf(OliLegend[i].line, sizeof OliLegend[i].line, "%s - %s", symbol, explanation);
}

TEST_F(OliLegendBlock, FlowingLinesJoinEntriesThatFit) {
    Set_Legend(0, "fck", "Festigkeit");
    Set_Legend(1, "fyk", "Stahl");
    Set_Legend(2, "Es", "Modul");
    OliLegendCount = 3;
    Oli_Set_Left_Margin(nullptr, 12.75);  // 160 * 4.25 / 17 = 40 characters
    OliCapture out;
    Oli_Print_Legend(out.f, 0);
    EXPECT_EQ(out.text(), "\n#SHOWPARA\n0x0\n3\n-1\n fck - Festigkeit     fyk - Stahl  \n" + kEnd +
                              "\n#SHOWPARA\n0x0\n3\n-1\n Es - Modul  \n" + kEnd +
                              "\n#OLI setYPositionCM 1 0.400\n");
}

TEST_F(OliLegendBlock, AnEntryLongerThanALineIsWrittenWhole) {
    const std::string explanation(200, 'e');
    Set_Legend(0, "x", explanation.c_str());
    OliLegendCount = 1;
    OliCapture out;
    Oli_Print_Legend(out.f, 0);
    EXPECT_NE(out.text().find(" x - " + explanation + "  \n"), std::string::npos);
}

TEST_F(OliLegendBlock, TwoColumnsAtTheWidestSymbol) {
    Set_Legend(0, "f\xCE\\ck\xCEr", "Festigkeit");
    Set_Legend(1, "Es", "Modul");
    OliLegendCount = 2;
    OliCapture out;
    Oli_Print_Legend(out.f, 1);
    EXPECT_EQ(Shown(out.text()), Shown("\n#SHOWPARA\n0x40\n3\n0x0 1\n2 4\n-1\n"
                                       " f\xCE\\ck\xCEr\xCEtFestigkeit\n Es\xCEtModul\n" + kEnd));
    EXPECT_EQ(Oli_Cell_Style(), 7);  // set back
    OliCapture none;
    OliLegendCount = 0;
    Oli_Print_Legend(none.f, 1);
    EXPECT_EQ(none.text(), "");
}

std::string Cell(const char *type, const void *values, int row, int width, int decimals,
                 int emphasis = 0, int bold = 0, const int *key = nullptr) {
    char out[OLI_CELL_SIZE];
    Oli_Format_Cell(type, values, row, width, width, decimals, 1.0, emphasis, bold, out, key);
    return out;
}

TEST_F(OliFormatCell, NumbersAndSentinels) {
    const double v[] = {12.5, OLI_NOT_GIVEN, OLI_NONE, OLI_BLANK, OLI_AUTO, OLI_INFINITE, 0.0, 2.0};
    EXPECT_EQ(Cell("kN", v, 0, 8, 2), "    12.50");
    EXPECT_EQ(Cell("kN", v, 0, 8, 2, 1), " \xCEu   12.50\xCEr");
    EXPECT_EQ(Cell("kN", v, 0, 8, 2, 0, 1), " \xCE" "b   12.50\xCEr");
    EXPECT_EQ(Cell("kN", v, 1, 8, 2), "    n.e. ");
    EXPECT_EQ(Cell("kN", v, 2, 8, 2, 1), "      ---");  // a sentinel is never emphasised
    EXPECT_EQ(Cell("kN", v, 3, 8, 2), std::string(9, ' '));
    EXPECT_EQ(Cell("kN", v, 4, 8, 2), "     auto");
    EXPECT_EQ(Cell("kN", v, 5, 8, 2), "      \xEC  ");
    EXPECT_EQ(Cell("kN", v, 5, 2, 2), "  \xEC  ");     // longer than its field: shown whole
    EXPECT_EQ(Cell("cm\xCE/2", v, 6, 8, 2), "     -   ");  // zero reinforcement
    EXPECT_EQ(Cell("kN", v, 7, 4, 0), "    2");
    EXPECT_EQ(Cell("ZZ", nullptr, 2, 4, 0), "    3");   // row numbers from 1
    EXPECT_EQ(Cell("ZZ", nullptr, 2, 4, 5), "    7");
}

TEST_F(OliFormatCell, TextsCharactersAndBars) {
    const char texts[] = "Balken\0\0Platte\0\0";
    EXPECT_EQ(Cell("TXT", texts, 1, 8, 0), "  Platte ");
    const char marked[] = "A\xCE/s\xCEr";  // 6 bytes, 2 on the page: 4 blanks make up the room
    EXPECT_EQ(Cell("TXT", marked, 0, 7, 0), "  A\xCE/s\xCEr    ");
    const char chars[] = "xy";
    EXPECT_EQ(Cell("CHAR", chars, 1, 5, 0), "   y  ");
    OliBarEntry bars[4] = {};
    bars[0] = {4, 1, 5, {}};
    bars[1] = {3, 2, 7, {}};
    bars[2] = {-1, 0, 0, {}};
    bars[3] = {2, 1, 40, {}};
    EXPECT_EQ(Cell("GEW", bars, 0, 10, 0), "     \xCE" "b\xCEu" "4 \x8c 16\xCEr");
    EXPECT_EQ(Cell("GEW", bars, 1, 10, 0), " \xCE" "b\xCEu" "3 \x8c 25 2er Bnd.\xCEr");
    EXPECT_EQ(Cell("GEW", bars, 2, 10, 0), "---  ");
    EXPECT_EQ(Cell("GEW", bars, 3, 10, 0), "?????");  // no such bar diameter
}

// The print list's bar table, index by index (rows of stored tables name their bars by it): 6 … 32 mm,
// then 18 and 22 mm at the end. It differs from the standard diameters of the bar-area functions.
TEST_F(OliFormatCell, BarTableOfThePrintList) {
    const int mm[] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 18, 22};
    for (int k = 0; k < 12; ++k) {
        OliBarEntry bar[1] = {};
        bar[0] = {1, 1, k, {}};
        const std::string text = Cell("GEW", bar, 0, 10, 0);
        EXPECT_NE(text.find("1 \x8c " + std::to_string(mm[k]) + "\xCEr"), std::string::npos) << k << ": " << text;
    }
    OliBarEntry past[1] = {};
    past[0] = {1, 1, 12, {}};
    EXPECT_EQ(Cell("GEW", past, 0, 10, 0), "?????");
}

TEST_F(OliFormatCell, FootnoteMarkersKeepTheColumnWidth) {
    EXPECT_EQ(Oli_Add_Footnote(1, "a", "nach Tabelle 3.1"), 1);
    EXPECT_EQ(Oli_Add_Footnote(2, "bb", "gemittelt"), 2);
    const double v[] = {12.5};
    const int key_a = 1, key_none = 9;
    // The number gives up as many characters as the widest marker takes; a shorter marker is padded.
    EXPECT_EQ(Cell("kN", v, 0, 8, 2, 0, 0, &key_a), "  12.50\xCE/a\xCEr ");
    EXPECT_EQ(Cell("kN", v, 0, 8, 2, 0, 0, &key_none), "  12.50\xCE/\xCEr  ");
    EXPECT_EQ(OliFootnotes.uses[0], 1);
}

TEST_F(OliFootnoteList, KnownMarkersAndKeys) {
    EXPECT_EQ(Oli_Add_Footnote(1, "a", "erste"), 1);
    EXPECT_EQ(Oli_Add_Footnote(2, "a", "andere"), 0);    // the marker is known
    EXPECT_NE(Oli_Add_Footnote(1, "b", "gleicher Schl\x81ssel"), 0);
    EXPECT_EQ(Oli_Footnote_Count(), 1);
    for (int i = 0; i < 12; ++i) Oli_Add_Footnote(10 + i, std::to_string(i).c_str(), "t");
    EXPECT_EQ(Oli_Footnote_Count(), 13);
    EXPECT_STREQ(OliFootnotes.markers[12], "11");
    Oli_Clear_Footnotes();
    EXPECT_EQ(Oli_Footnote_Count(), 0);
}

TEST_F(OliTableSupport, ExtremeEntrySkipsUnusedAndSentinels) {
    const double v[] = {3.0, -5.0, -4.0, OLI_NOT_GIVEN, OLI_AUTO, -4.0};
    const int use[] = {1, 0, 1, 1, 1, 1};
    struct Case {
        int mode, index;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, -1}};
    for (const Case &c : cases) EXPECT_EQ(Index_of_Extreme_Entry(c.mode, 6, v, use), c.index) << c.mode;
    EXPECT_EQ(Index_of_Extreme_Entry(0, 0, v, use), -1);
    const double only_sentinels[] = {OLI_NONE, OLI_BLANK};
    EXPECT_EQ(Index_of_Extreme_Entry(0, 2, only_sentinels, nullptr), -1);
}

TEST_F(OliTableSupport, ColumnArrayDefaultsAndWidths) {
    OliColumn *columns = nullptr;
    ASSERT_NE(Oli_Alloc_Table_Columns(3, &columns), nullptr);
    EXPECT_EQ(Oli_Table_Column_Capacity(), 3);
    EXPECT_STREQ(columns[2].heading, "Nr");
    EXPECT_STREQ(columns[2].type, "ZZ");
    EXPECT_EQ(columns[2].width, 4);
    EXPECT_EQ(columns[2].stride, -1);
    EXPECT_EQ(columns[2].rule_flag, 1);
    EXPECT_EQ(OliColumn_Is_Numeric(&columns[2]), 0);
    std::strcpy(columns[1].type, "TXT cm");
    EXPECT_EQ(OliColumn_Is_Numeric(&columns[1]), 0);
    std::strcpy(columns[0].type, "kN/m");
    EXPECT_EQ(OliColumn_Is_Numeric(&columns[0]), 1);
    Mem_Free(&columns);
    // Raised and lowered characters take a fifth less room, the saving truncated: four of them
    // save nothing, five save one place.
    EXPECT_EQ(Oli_Display_Width("A\xCE\\abcd\xCEr"), 5);
    EXPECT_EQ(Oli_Display_Width("A\xCE\\abcde\xCEr"), 5);
    EXPECT_EQ(Oli_Display_Width("A\xCE\\abcdef\xCEr"), 6);
    EXPECT_EQ(Oli_Display_Width("\xCE{C 1 0 0 0}ab"), 2);
}

}  // namespace
