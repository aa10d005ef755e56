// Printed user comment and preliminary remarks: where lines are broken by their measured width,
// that no character is lost or doubled, empty lines, and the blocks that write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fresh_print_list.h"
#include "oli_capture.h"
#include "printlist/oli_writer.h"
#include "printlist/remarks.h"
#include "printlist/user_comment.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

class UserComment : public FreshPrintList {};
class PreliminaryRemarks : public FreshPrintList {};

int Width(const std::string &text) {
    Pop_RFont(4096);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
    Push_RFont();
    return x2 - x1;
}

// The text lines of a print list written by the paragraph writer: every line after the block
// head, without the blank that opens it.
std::vector<std::string> Text_Lines(const std::string &oli) {
    std::vector<std::string> lines;
    size_t pos = oli.find("\n-1\n");
    if (pos == std::string::npos) return lines;
    pos += 4;
    while (pos < oli.size()) {
        size_t end = oli.find('\n', pos);
        if (end == std::string::npos) end = oli.size();
        std::string line = oli.substr(pos, end - pos);
        if (line.rfind("#END_OF_TEXT", 0) == 0) break;
        EXPECT_EQ(line.substr(0, 1), " ") << "a text line opens with one blank";
        lines.push_back(line.substr(1));
        pos = end + 1;
    }
    return lines;
}

// The same texts written straight through the writer: the form Print_User_Comment must give.
std::string Written(const std::vector<std::string> &lines) {
    Oli_Reset_Writer_For_Tests();
    OliCapture expected;
    for (const std::string &l : lines) Oli_Printf(expected.f, "%s", l.c_str());
    return expected.text();
}

// A remark as an engineer writes it: one long paragraph, an empty line, a short note.
const char *const kRemark =
    "Der Unterzug in Achse B trägt die Decke über dem Erdgeschoss. Für die Leitungen der "
    "Lüftung ist im Steg eine rechteckige Aussparung 40/25 cm vorgesehen; ihre Lage wurde mit "
    "der Haustechnik abgestimmt und liegt im Bereich geringer Querkraft nahe der Feldmitte.\n"
    "\n"
    "Schnittgrößen aus Pos. 12 (Durchlaufträger, Lastfallkombinationen nach EN 1990)."_cp;

TEST_F(UserComment, LinesBreakAfterTheLastBlankThatStillFitsTheWidth) {
    zqhost::test::Session s;
    const std::string remark = kRemark;
    OliCapture out;
    Print_User_Comment(out.f, remark.c_str());
    const std::vector<std::string> lines = Text_Lines(out.text());
    ASSERT_GE(lines.size(), 4u);

    // Lines end with their blank; each one fits once that blank is left off, and the next word
    // would not have fitted any more.
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        joined += l;
        if (l == " " || l.back() != ' ') {  // a paragraph's last line, or the empty line
            joined += '\n';
            continue;
        }
        EXPECT_LE(Width(l.substr(0, l.size() - 1)), UserCommentWidth) << l;
        ASSERT_LT(i + 1, lines.size());
        const std::string &next = lines[i + 1];
        const std::string next_word = next.substr(0, next.find(' '));
        EXPECT_GT(Width(l + next_word), UserCommentWidth) << l << "|" << next_word;
    }
    // The empty line stays (written as one blank) and nothing is lost or doubled.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " "), lines.end());
    std::string expected_join = remark + "\n";
    const size_t empty = expected_join.find("\n\n");
    expected_join.replace(empty, 2, "\n \n");
    EXPECT_EQ(joined, expected_join);
}

TEST_F(UserComment, ALineWithoutBlanksIsCutWhereItOutgrowsTheWidthAndLosesNothing) {
    zqhost::test::Session s;
    const std::string word(300, 'W');
    OliCapture out;
    Print_User_Comment(out.f, word.c_str());
    const std::vector<std::string> lines = Text_Lines(out.text());
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string &l : lines) joined += l;
    EXPECT_EQ(joined, word);
    // Hard cuts take the character that first exceeds the width, and no more.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GT(Width(lines[i]), UserCommentWidth);
        EXPECT_LE(Width(lines[i].substr(1)), UserCommentWidth);
    }
}

// The line buffer of a comment holds 310 characters: a text the font measures narrow (markup
// bytes take no room) is written in pieces instead of overrunning it.
TEST_F(UserComment, ALineTheFontCannotMeasureIsWrittenInPiecesOfTheLineBuffer) {
    zqhost::test::Session s;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "\xCE" "r";
    OliCapture out;
    Print_User_Comment(out.f, text.c_str());
    const std::vector<std::string> lines = Text_Lines(out.text());
    std::string joined;
    for (const std::string &l : lines) {
        EXPECT_LE(l.size(), static_cast<size_t>(USER_COMMENT_LINE_CHARS));
        joined += l;
    }
    EXPECT_EQ(joined, text);
}

// Line feeds: an empty line between two lines, leading and trailing line feeds.
TEST_F(UserComment, EmptyLinesAreWrittenAsOneBlank) {
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Erste Zeile\n\nZweite Zeile", {"Erste Zeile\n", " \n", "Zweite Zeile\n"}},
        {"\nNach einer Leerzeile", {" \n", "Nach einer Leerzeile\n"}},
        {"Endet mit Zeilenende\n", {"Endet mit Zeilenende\n"}},
        {"a\n\n\nb\n", {"a\n", " \n", " \n", "b\n"}},
    };
    for (const Case &c : cases) {
        zqhost::test::Session s;
        Oli_Reset_Writer_For_Tests();
        OliCapture out;
        Print_User_Comment(out.f, c.text);
        EXPECT_EQ(Shown(out.text()), Shown(Written(c.lines))) << c.text;
    }
}

TEST_F(UserComment, BlocksOfNothingWriteNothing) {
    zqhost::test::Session s;
    for (const char *text : {static_cast<const char *>(nullptr), "", " ", "\n"}) {
        OliCapture out;
        Print_User_Comment_Block(out.f, text);
        Print_User_Comment_Plain(out.f, text);
        Oli_Preliminary_Remarks(out.f, text && std::strcmp(text, " ") != 0 &&
                                               std::strcmp(text, "\n") != 0 ? text : nullptr);
        EXPECT_EQ(out.text(), "") << (text ? text : "(null)");
    }
    Print_User_Comment(nullptr, "Text ohne Druckliste");  // no stream: nothing, no crash
}

TEST_F(UserComment, TheFramedBlockStandsBesideTheCommentSymbol) {
    zqhost::test::Session s;
    OliCapture out;
    Print_User_Comment_Block(out.f, "Kurzer Kommentar");
    const std::string oli = out.text();
    const size_t graphic = oli.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n"
                                    "27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n");
    const size_t margin = oli.find("#OLI setMarginsCM 1 1.400 0.000");
    const size_t text = oli.find(" Kurzer Kommentar\n");
    const size_t pop = oli.find("#OLI popMargins 0x100000");
    ASSERT_NE(graphic, std::string::npos);
    EXPECT_LT(graphic, margin);
    EXPECT_LT(margin, text);
    EXPECT_LT(text, pop);
    EXPECT_EQ(UserCommentWidth, 600);
}

TEST_F(PreliminaryRemarks, HeadingTextAndSpace) {
    zqhost::test::Session s;
    OliCapture out;
    Oli_Preliminary_Remarks(out.f, "Statisches System: Einfeldträger"_cp);
    Oli_End_Text(out.f);
    const std::string oli = out.text();
    EXPECT_NE(oli.find(" \xCEHVorbemerkungen\n Statisches System: Einfeldträger\n"_cp),
              std::string::npos)
        << Shown(oli);
    // The 0.3 cm of space goes into the margin record that closes the block.
    EXPECT_NE(oli.find("#END_OF_TEXT\n0x1000\n2 0.3\n"), std::string::npos) << Shown(oli);
}

}  // namespace
