// Page-layout records in the print-list stream and the reader/renderer that reads them back:
// records must land on lines of their own (also while a paragraph line is begun), go through the
// program's stdio table, and survive a round trip through the reader; bad files render what they
// can and say what was skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/oli_model.h"
#include "support/test_support.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

using zq_test::Golden;

// The program's stdio table stand-in: counts the fprintf slot, forwards to the C runtime.
int g_fprintf_calls = 0;
int Counting_Fprintf(FILE *f, const char *format, ...) {
    ++g_fprintf_calls;
    va_list ap;
    va_start(ap, format);
    const int rc = std::vfprintf(f, format, ap);
    va_end(ap);
    return rc;
}

KveStdioTable Counting_Table() {
    KveStdioTable t{};
    t.count = 18;
    t.fprintf_fn = Counting_Fprintf;
    return t;
}

// Everything in a temporary file, read back as bytes.
struct MemFile {
    FILE *f = std::tmpfile();
    ~MemFile() {
        if (f) std::fclose(f);
    }
    std::string Bytes() {
        std::fflush(f);
        return zq_test::Read_Stream(f);
    }
};

// Writes the sample print list the way the program's writers do: paragraph text, a line left begun
// when a record comes, a table and a graphic block straight into the stream, records between.
void Write_Sample(FILE *f) {
    OLI_setFlags(f, 896);
    std::fputs("#CONTENTS\n POS. 12: Unterzug\n", f);
    std::fputs("\n#SHOWPARA\n0x0\n4\n-1\n", f);
    std::fputs(" Bemessung der \xCE" "bAussparung\xCEr\n", f);
    std::fputs(" f\xCE\\ck\xCEr = 30 N/mm\xFD, ", f);  // line begun (writer state 3)
    OLI_reserveSpaceCM(f, 3.0f);
    std::fputs("gew\x84hlt\n", f);                       // the writer continues without a blank
    std::fputs("#END_OF_TEXT\n0x0\n-1\n", f);
    OLI_setYPositionCM(f, 1, -0.5f);
    OLI_setYPositionCM(f, 4, -0.0f);
    std::fputs("#SHOWTABLE\n0 1 0\n \xCEHTitel\n1 0 -1 -1 2\n 10 20\n Spalte A  Spalte B\n"
               " 1.00      2.00\n#END_OF_TEXT\n", f);
    OLI_storeYPosition(f, 2);
    OLI_setMarginsChar(f, 0x80001, 1.5f, 7, 0, 7);
    std::fputs("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 15.000000 26.000000 0.000000\n"
               " 1  0.000000 0.000000 15.000000 0.000000\n"
               " 2 1.000000 1.000000 \xAE" "b = 30 cm\xAF\n"
               " 9 5.000000 5.000000 5.000000 5.000000 210 \xAE\xBE\xCE\\c\xCEr\xAF\n -1\n", f);
    OLI_setBookmark(f, 16, "Kapitel\n2");
    OLI_setBookmark(f, 17);
    OLI_popMargins(f, 0x100000);
}

TEST(OliRecords, SampleListIsWrittenThroughSlotSevenAndReadsBack) {
    KveStdioTable table = Counting_Table();
    KVESetStdioFctPtr(&table);
    g_fprintf_calls = 0;
    MemFile m;
    Write_Sample(m.f);
    KVESetStdioFctPtr(nullptr);
    EXPECT_EQ(g_fprintf_calls, 9);  // one call per record, all through the table
    const std::string bytes = m.Bytes();
    ASSERT_EQ(bytes, Golden("records.oli"));

    zqhost::oli::Document doc;
    std::rewind(m.f);
    ASSERT_TRUE(zqhost::oli::Read(m.f, doc));
    EXPECT_TRUE(doc.notes.empty()) << doc.notes.front();

    using zqhost::oli::Kind;
    struct Want {
        Kind kind;
        std::string text;  // text, contents line, record name
        std::vector<std::string> args;
    };
    const std::vector<Want> want = {
        {Kind::Record, "setFlags", {"0x380"}},
        {Kind::Contents, "POS. 12: Unterzug", {}},
        {Kind::Paragraph, "", {}},
        {Kind::Text, "Bemessung der \xCE" "bAussparung\xCEr", {}},
        {Kind::Text, "f\xCE\\ck\xCEr = 30 N/mm\xFD, gew\x84hlt", {}},  // joined over the record
        {Kind::Record, "reserveSpaceCM", {"3.000"}},                    // applied after the line
        {Kind::Record, "setYPositionCM", {"1", "-0.500"}},
        {Kind::Record, "setYPositionCM", {"4", "0.000"}},
        {Kind::Table, "", {}},
        {Kind::Record, "storeYPosition", {"2"}},
        {Kind::Record, "setMarginsChar", {"0x80001", "1.500", "7", "0", "7"}},
        {Kind::Graphic, "", {}},
        {Kind::Record, "setBookmark", {"16", "\xAEKapitel 2\xAF"}},
        {Kind::Record, "setBookmark", {"17"}},
        {Kind::Record, "popMargins", {"0x100000"}},
    };
    ASSERT_EQ(doc.elements.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const auto &e = doc.elements[k];
        EXPECT_EQ(e.kind, want[k].kind) << "element " << k;
        if (e.kind != Kind::Paragraph && e.kind != Kind::Table && e.kind != Kind::Graphic) {
            EXPECT_EQ(e.text, want[k].text) << "element " << k;
        }
        EXPECT_EQ(e.args, want[k].args) << "element " << k;
    }
    const auto &table_el = doc.elements[8];
    EXPECT_EQ(table_el.titles, std::vector<std::string>{"\xCEHTitel"});
    EXPECT_EQ(table_el.columns, (std::vector<double>{10, 20}));
    EXPECT_EQ(table_el.rows.size(), 2u);
    const auto &g = doc.elements[11];
    EXPECT_EQ(g.commands.size(), 3u);
    EXPECT_DOUBLE_EQ(g.x2, 15.0);
    EXPECT_DOUBLE_EQ(g.y1, 26.0);

    EXPECT_EQ(zqhost::oli::Render_Text(doc), Golden("records.txt"));
}

TEST(OliRecords, NullStreamFailedWriteAndNoTable) {
    KVESetStdioFctPtr(nullptr);
    EXPECT_EQ(OLI_setFlags(nullptr, 896), -1);
    EXPECT_EQ(OLI_setBookmark(nullptr, 17), -1);
    // Without a registered table the C runtime writes the same record.
    MemFile m;
    EXPECT_EQ(OLI_resetMaxMargin(m.f), 0);
    EXPECT_EQ(OLI_setLayout(m.f, 4115), 0);
    EXPECT_EQ(OLI_setConvertionFlags(m.f, 1), 0);
    EXPECT_EQ(OLI_setMarginsCM(m.f, 1, 12.5f, 0.0f), 0);
    EXPECT_EQ(OLI_restoreYPosition(m.f, 8), 0);
    EXPECT_EQ(OLI_pushMargins(m.f), 0);
    EXPECT_EQ(m.Bytes(),
              "\n#OLI resetMaxMargin\n\n#OLI setLayout 4115\n\n#OLI setConvertionFlags 0x1\n"
              "\n#OLI setMarginsCM 1 12.500 0.000\n\n#OLI restoreYPosition 8\n\n#OLI pushMargins\n");
    // A stream that cannot be written reports the failure.
    const std::string path = (std::filesystem::temp_directory_path() / "zqhost-ro.oli").string();
    { std::ofstream(path) << "x"; }
    FILE *ro = std::fopen(path.c_str(), "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(OLI_setFlags(ro, 640), -1);
    std::fclose(ro);
    std::filesystem::remove(path);
    // A bookmark text with format signs is written as it is, never used as a format.
    MemFile b;
    EXPECT_EQ(OLI_setBookmark(b.f, 16, "100 %s %n %%"), 0);
    EXPECT_EQ(b.Bytes(), "\n#OLI setBookmark 16 \xAE" "100 %s %n %%\xAF\n");
}

TEST(MtStringLength, MarkupCountsNothing) {
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"abc", 3},
        {"\xCE" "bfett\xCEr", 4},
        {"\xCE{C 1 230 0 0}rot\xCE{C 768}", 3},
        {"A\xCE\\s,l\xCEr = 2", 8},
        {"x\xCE", 1},                  // trailing escape
        {"\xCE{C 1 230", 0},           // group never closed
        {"a\xCE{C 1\nb", 3},           // a group ends at a line end, which stays
        {"", 0},
        {nullptr, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(MT_String_Length(c.text), c.expected) << (c.text ? c.text : "null");
}

// Bad print lists: render what can be rendered, note what was skipped, never crash or hang.
TEST(OliReader, BadInputRendersWhatItCanAndSaysWhatItSkipped) {
    const std::string para = "\n#SHOWPARA\n0x0\n4\n-1\n Text\n#END_OF_TEXT\n0x0\n-1\n";
    struct Case {
        const char *what;
        std::string input;
        std::string text;
        std::vector<std::string> notes;  // substrings, in order
    } cases[] = {
        {"unknown keyword", "#FOO bar\n" + para, "Text\n", {"Zeile 1: unbekannter Satz"}},
        {"unknown record", "\n#OLI frobnicate 1\n" + para, "Text\n", {"Zeile 2: unbekannter #OLI-Satz"}},
        {"stray end of text", "#END_OF_TEXT\n" + para, "Text\n", {"Zeile 1: #END_OF_TEXT ohne"}},
        {"truncated graphic at the end",
         para + "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 1  0 0 1 1\n 2 1 1 \xAE" "a\xAF\n",
         "Text\n[Bild 10.0 × 5.0 cm]\n",
         {"Grafikblock abgebrochen"}},
        {"truncated graphic before a paragraph",
         "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 1  0 0 1 1\n" + para,
         "[Bild 10.0 × 5.0 cm]\nText\n", {"Zeile 1: Grafikblock abgebrochen"}},
        {"absurd table counts",
         "#SHOWTABLE\n999999 0 0\n Titel\n0 0 -1 -1 2000000000\n 1 2\n Zeile\n#END_OF_TEXT\n",
         "Titel\nZeile\n", {"Titelzeilen", "Spaltenzahl"}},
        {"table never ended", "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Zeile\n", "Zeile\n", {"Tabelle ohne #END_OF_TEXT"}},
        {"paragraph record without -1", "\n#SHOWPARA\n0x0\n4\n Text\n#END_OF_TEXT\n0x0\n-1\n", "Text\n",
         {"Absatzsatz ohne"}},
        {"paragraph never closed", "\n#SHOWPARA\n0x0\n4\n-1\n Text\n", "Text\n", {"nicht abgeschlossen"}},
        {"windows line ends", "\r\n#SHOWPARA\r\n0x0\r\n4\r\n-1\r\n Text\r\n#END_OF_TEXT\r\n0x0\r\n-1\r\n",
         "Text\n", {}},
        {"empty file", "", "", {}},
        // A line that begins with a NUL byte (a damaged list) is a line of its own, skipped.
        {"NUL at a line start", std::string("\0 x\n", 4) + para, "Text\n",
         {"Zeile 1: Zeile au\xC3\x9F" "erhalb eines Blocks"}},
        {"NUL only, no line end", std::string("\0", 1), "", {"Zeile 1: Zeile au\xC3\x9F" "erhalb"}},
        // A line indented past the text width goes on under the widest indentation a continuation
        // may have.
        {"line indented past the width",
         "\n#SHOWPARA\n0x0\n4\n-1\n " + std::string(95, ' ') + "abc def ghi\n#END_OF_TEXT\n0x0\n-1\n",
         std::string(60, ' ') + "abc def ghi\n", {}},
    };
    for (const Case &c : cases) {
        MemFile m;
        std::fwrite(c.input.data(), 1, c.input.size(), m.f);
        std::rewind(m.f);
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read(m.f, doc)) << c.what;
        EXPECT_EQ(zqhost::oli::Render_Text(doc), c.text) << c.what;
        ASSERT_EQ(doc.notes.size(), c.notes.size()) << c.what;
        for (size_t k = 0; k < c.notes.size(); ++k)
            EXPECT_NE(doc.notes[k].find(c.notes[k]), std::string::npos) << c.what << ": " << doc.notes[k];
    }
}

TEST(OliReader, TabsSubscriptsAndPageBreaksInText) {
    // One tab stop at 2 quarter centimetres (0.5 cm, column 3 of 90 on 17 cm), a second block in
    // another format with a pending space, a page break written as text, and the records of the
    // paragraph head. Indices stand in line, as on the page.
    const std::string input =
        "\n#SHOWPARA\n0x40\n4\n0x0 1\n2 2\n-1\n"
        " a\xCEtb\n"
        "#END_OF_TEXT\n0x1004\n2 0.3\n0x0\n5\n-1\n"
        " #NEWPAGE\n"
        " \xCE\\x\xCEr\xCE/2\xCEr \xF2 \x8C" "12 \x89 \xCB\xCE\\\xCEr = 1%\n"
        "#END_OF_TEXT\n0x0\n-1\n";
    MemFile m;
    std::fwrite(input.data(), 1, input.size(), m.f);
    std::rewind(m.f);
    zqhost::oli::Document doc;
    ASSERT_TRUE(zqhost::oli::Read(m.f, doc));
    EXPECT_TRUE(doc.notes.empty());
    ASSERT_GE(doc.elements.size(), 3u);
    EXPECT_EQ(doc.elements[0].tabs, std::vector<double>{2.0});
    EXPECT_EQ(doc.elements[2].kind, zqhost::oli::Kind::Paragraph);
    EXPECT_DOUBLE_EQ(doc.elements[2].space_cm, 0.3);
    EXPECT_EQ(doc.elements[2].style, 5);
    EXPECT_EQ(zqhost::oli::Render_Text(doc), "a  b\n\n\f\nx2 ≥ ⌀12 ‰ ρ = 1%\n");
}

// The text rendering keeps to the page's text width of 90 columns: a long line goes on under the
// text after its tab, broken after a comma so that no value is torn from its unit; a table wider
// than the width is set in parts that repeat its first column; the raised dot reads "·".
TEST(OliReader, TextRenderingKeepsToTheTextWidth) {
    std::string values;
    for (int k = 1; k <= 9; ++k) values += (k > 1 ? ", " : "") + std::string("A\xCE\\s,") + char('0' + k) + "\xCEr = 1" + char('0' + k) + ".25 cm\xFD";
    std::string row1 = " Lk ", row2 = " 1  ", row3 = " 2  ";  // 14 columns of 9 characters after the number
    for (int k = 0; k < 14; ++k) {
        row1 += "   a" + std::string(1, char('a' + k)) + "    ";
        row2 += " " + std::to_string(10 + k) + ".00   ";
        row3 += " 0." + std::to_string(k % 10) + "\xCE/.\xCErk   ";  // a factor with the raised dot
    }
    const std::string input = "\n#SHOWPARA\n0x40\n4\n0x0 1\n2 7\n-1\n"
                              " Gesamt:\xCEt" + values + "\n"
                              " 0.37\xCE/.\xCErl\xCE\\A\xCEr = 22.3 cm\n"
                              "#END_OF_TEXT\n0x0\n-1\n"
                              "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + row1 + "\n" + row2 + "\n" + row3 + "\n#END_OF_TEXT\n";
    MemFile m;
    std::fwrite(input.data(), 1, input.size(), m.f);
    std::rewind(m.f);
    zqhost::oli::Document doc;
    ASSERT_TRUE(zqhost::oli::Read(m.f, doc));
    const std::string text = zqhost::oli::Render_Text(doc);
    EXPECT_EQ(text,
              "Gesamt:  As,1 = 11.25 cm², As,2 = 12.25 cm², As,3 = 13.25 cm², As,4 = 14.25 cm²,\n"
              "         As,5 = 15.25 cm², As,6 = 16.25 cm², As,7 = 17.25 cm², As,8 = 18.25 cm²,\n"
              "         As,9 = 19.25 cm²\n"
              "0.37·lA = 22.3 cm\n"
              "Lk    aa       ab       ac       ad       ae       af       ag       ah       ai       aj\n"
              "1   10.00    11.00    12.00    13.00    14.00    15.00    16.00    17.00    18.00    19.00\n"
              "2   0.0·k    0.1·k    0.2·k    0.3·k    0.4·k    0.5·k    0.6·k    0.7·k    0.8·k    0.9·k\n"
              "\n"
              "Lk      ak       al       am       an\n"
              "1     20.00    21.00    22.00    23.00\n"
              "2     0.0·k    0.1·k    0.2·k    0.3·k\n");
}

// Lines that must be broken in the text rendering, in a block with the tab stops of the checks of
// the chosen reinforcement (13, 18 and 47 quarter centimetres) or the one stop of the summary (7):
// a tab goes to the stop the printed line goes to, a continuation goes on under the text after a
// tab of its line, and a verdict stays with its comparison.
TEST(OliReader, TextRenderingBreaksLinesAsThePageSetsThem) {
    const std::string checks = "\n#SHOWPARA\n0x40\n4\n0x0 3\n2 13\n2 18\n2 47\n-1\n";
    const std::string summary = "\n#SHOWPARA\n0x40\n4\n0x0 1\n2 7\n-1\n";
    const std::string ok = "\xCE{C 1 40 140 255}\xCEHok\xCE{C 768}";
    const std::string not_ok = "\xCE{C 1 230 0 0}\xCEHnicht ok !!\xCE{C 768}";
    const std::string blanks24(24, ' ');
    struct Case {
        const char *what;
        std::string input;
        std::string text;
    } cases[] = {
        // 17 characters fall short of the first stop on paper (3.0 of 3.25 cm), though not in the
        // columns of the text: the value goes under "links" at the second stop, not to the third.
        {"label as long as the first stop",
         checks + " B\x81gelbew. links \xCEt\xCEt" "3 \x8C" "12/5.0 cm (4-schnittig), vorh A\xCE\\s\xCEr = 13.57 cm\xFD  >  erf A\xCE\\s\xCEr = 9.24 cm\xFD  " + ok + "\n" +
             " B\x81gelbew. rechts \xCEt\xCEt" "3 \x8C" "12/5.0 cm (2-schnittig), vorh A\xCE\\s\xCEr = 6.79 cm\xFD  >  erf A\xCE\\s\xCEr = 4.70 cm\xFD  " + ok + "\n",
         "Bügelbew. links" + std::string(9, ' ') + "3 ⌀12/5.0 cm (4-schnittig),\n" + blanks24 +
             "vorh As = 13.57 cm²  >  erf As = 9.24 cm²  ok\n"
             "Bügelbew. rechts" + std::string(8, ' ') + "3 ⌀12/5.0 cm (2-schnittig),\n" + blanks24 +
             "vorh As = 6.79 cm²  >  erf As = 4.70 cm²  ok\n"},
        // The comparison after the third stop does not fit behind it: it goes on whole under the
        // text of the second stop, the right side's line too.
        {"comparison with its verdict after the last stop",
         checks + " \xCEt\xCEtVerankerungsl\x84nge ab Aussparungsrand\xCEt links 120.0 cm  >  79.9 cm  " + ok + "\n" +
             " \xCEt\xCEt\xCEt rechts 120.0 cm  >  79.9 cm  " + ok + "\n",
         blanks24 + "Verankerungslänge ab Aussparungsrand\n" + blanks24 + "links 120.0 cm  >  79.9 cm  ok\n" +
             blanks24 + "rechts 120.0 cm  >  79.9 cm  ok\n"},
        {"failed check",
         checks + " \xCEt\xCEtVerankerungsl\x84nge ab Aussparungsrand\xCEt links 20.0 cm  \xCE{C 1 230 0 0}\xCEH<\xCEr\xCE{C 768}  79.9 cm  " + not_ok + "\n",
         blanks24 + "Verankerungslänge ab Aussparungsrand\n" + blanks24 + "links 20.0 cm  <  79.9 cm  nicht ok !!\n"},
        // Past its only stop the tab goes to the next eighth column; the summary's next line and a
        // break both go on at the stop, as the printed summary does.
        {"label past the stop",
         summary + " maximale Bewehrung: \xCEtA\xCE\\so,o\xCEr = 8.45 cm\xFD, A\xCE\\su,o\xCEr = 2.58 cm\xFD, a\xCE\\sb,o\xCEr = 21.06 cm\xFD/m, A\xCE\\so,u\xCEr = 8.32 cm\xFD\n" +
             " \xCEtA\xCE\\su,u\xCEr = 11.33 cm\xFD, a\xCE\\sb,u\xCEr = 30.88 cm\xFD/m\n",
         "maximale Bewehrung:     Aso,o = 8.45 cm², Asu,o = 2.58 cm², asb,o = 21.06 cm²/m,\n"
         "         Aso,u = 8.32 cm²\n"
         "         Asu,u = 11.33 cm², asb,u = 30.88 cm²/m\n"},
    };
    for (const Case &c : cases) {
        const std::string input = c.input + "#END_OF_TEXT\n0x0\n-1\n";
        MemFile m;
        std::fwrite(input.data(), 1, input.size(), m.f);
        std::rewind(m.f);
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read(m.f, doc)) << c.what;
        EXPECT_EQ(zqhost::oli::Render_Text(doc), c.text) << c.what;
    }
}

// The reviewed print lists of the examples ("_01.OLI"), by name.
std::vector<std::filesystem::path> Example_Lists() {
    std::vector<std::filesystem::path> lists;
    for (const auto &entry : std::filesystem::directory_iterator(ZQ_EXAMPLE_LISTS)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 8 && name.substr(name.size() - 7) == "_01.OLI") lists.push_back(entry.path());
    }
    std::sort(lists.begin(), lists.end());
    return lists;
}

// The text rendering of every example's reviewed print list reads as its pages do: no index mark
// left, no line past the text width, each drawing one marked line of its own.
TEST(OliReader, EveryExampleListRendersAsTextWithinTheWidth) {
    int lists = 0;
    for (const auto &path : Example_Lists()) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        ++lists;
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read_File(path.c_str(), doc));
        const std::string text = zqhost::oli::Render_Text(doc);
        int graphics = 0;
        for (const auto &e : doc.elements) graphics += e.kind == zqhost::oli::Kind::Graphic;
        int marked = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            size_t columns = 0;
            for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
            EXPECT_LE(columns, 90u) << line;
            EXPECT_EQ(line.find_first_of("_^"), std::string::npos) << line;  // no index marks
            if (line.rfind("[Bild ", 0) == 0) ++marked;
            start = end + 1;
        }
        EXPECT_EQ(marked, graphics);
        if (name == "UZ04_01.OLI") {
            EXPECT_NE(text.find("0.37·lA = 22.3 cm"), std::string::npos);
        }
    }
    EXPECT_EQ(lists, 9);
}

// Every text line of every example's reviewed print list, rendered on its own: a line that is
// indented or has a tab goes on under its text when it must be broken, never at the margin, and
// no verdict stands alone on a line.
TEST(OliReader, EveryExampleListBreaksItsLinesUnderTheirText) {
    int broken = 0;
    for (const auto &path : Example_Lists()) {
        SCOPED_TRACE(path.filename().string());
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read_File(path.c_str(), doc));
        const zqhost::oli::Element *paragraph = nullptr;
        for (const auto &e : doc.elements) {
            if (e.kind == zqhost::oli::Kind::Paragraph) paragraph = &e;
            if (e.kind != zqhost::oli::Kind::Text || paragraph == nullptr) continue;
            zqhost::oli::Document one;
            one.elements = {*paragraph, e};
            const std::string text = zqhost::oli::Render_Text(one);
            bool indented = false;
            const auto pieces = zqhost::oli::Decode_Markup(e.text);
            for (size_t k = 0; k < pieces.size(); ++k) {
                if (pieces[k].kind == zqhost::oli::MarkupPiece::Tab) indented = true;
                if (pieces[k].kind == zqhost::oli::MarkupPiece::Sign && k == 0 && pieces[k].cp == U' ') indented = true;
            }
            std::vector<std::string> lines;
            for (size_t start = 0; start < text.size();) {
                const size_t end = text.find('\n', start);
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            for (size_t k = 0; k < lines.size(); ++k) {
                const size_t first = lines[k].find_first_not_of(' ');
                const std::string shown = first == std::string::npos ? "" : lines[k].substr(first);
                EXPECT_TRUE(shown != "ok" && shown != "nicht ok !!" && shown != "!!") << "a verdict alone:\n" << text;
                if (k > 0 && indented) {
                    EXPECT_EQ(lines[k][0], ' ') << "at the margin:\n" << text;
                }
            }
            broken += lines.size() > 1;
        }
    }
    EXPECT_GT(broken, 10);  // the examples have lines to break
}

TEST(OliRenderTool, RendersAnyPrintListToTextOrRecords) {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("zqhost-render-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string in = std::string(ZQ_TEST_SOURCE_DIR) + "/golden/records.oli";
    const std::string txt = dir + "/out.txt", rec = dir + "/out.rec", log = dir + "/log";
    const char *as_text[] = {ZQ_OLI_RENDER, "--txt", in.c_str(), "-o", txt.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(as_text, log.c_str()), 0);
    EXPECT_EQ(zq_test::Read_File(txt), Golden("records.txt"));
    const char *as_records[] = {ZQ_OLI_RENDER, "--records", in.c_str(), "-o", rec.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(as_records, log.c_str()), 0);
    const std::string records = zq_test::Read_File(rec);
    EXPECT_EQ(records.substr(0, records.find('\n')), "2: setFlags 0x380");
    EXPECT_NE(records.find("setBookmark 16 «Kapitel 2»\n"), std::string::npos) << records;
    // A file that is not there, and a wrong call, give a non-zero status and a message.
    const char *missing[] = {ZQ_OLI_RENDER, "--txt", "/no/such.OLI", nullptr};
    EXPECT_EQ(Plat_Run(missing, log.c_str()), 1);
    const char *usage[] = {ZQ_OLI_RENDER, "--pdf-later", nullptr};
    EXPECT_EQ(Plat_Run(usage, log.c_str()), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
