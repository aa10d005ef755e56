// The text editor item: its key table, word wrap, the clipboard's capacity, and the editor's
// limits (a text longer than its capacity, a capacity of 0, a line table that cannot grow).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "itools/tracked_alloc.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

constexpr int kX1 = 20, kY1 = 30, kX2 = 420, kY2 = 230;

class Editor : public ::testing::Test {
protected:
    zqhost::test::Session session;
    std::vector<char> buffer;
    int area = -1;
    SvaTextEditor *ed = nullptr;

    void SetUp() override { Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 120, 1); }
    void TearDown() override {
        End_Text_Editor();
        Tracked_Fail_Reset();
        Undefine_All_SVAs();
    }
    // An editor of the given capacity over text, current as inside its loop, cursor at `at`.
    void Open(const std::string &text, int capacity, int at = 0, int x2 = kX2) {
        buffer.assign(std::max<size_t>(capacity, text.size()) + 1, 0);
        std::memcpy(buffer.data(), text.data(), text.size());
        area = Define_Scrollable_View_Area(0, 0, 1000, 800, 0, 0);
        Add_Text_Editor_to_SVA(area, kX1, kY1, x2, kY2, buffer.data(), capacity, 0, 1, 1, nullptr);
        SvaItem *item = SVA_Slot(area)->last;
        ed = Begin_Text_Editor(item, kX1, kY1, x2, kY2, 0, 0, 1279, 1023);
        ASSERT_NE(ed, nullptr);
        ed->cursor = ed->text + at;
    }
    void Keys(const std::vector<int> &keys) {
        for (int k : keys) Editor_Key(ed, k);
    }
    int Cursor() const { return static_cast<int>(ed->cursor - ed->text); }
    std::string Selected() const { return std::string(ed->sel_start, ed->sel_end); }
};

std::vector<int> Typed(const char *s) {
    std::vector<int> keys;
    for (; *s; ++s) keys.push_back(static_cast<unsigned char>(*s));
    return keys;
}

TEST_F(Editor, KeyTable) {
    struct Case {
        const char *what;
        std::string text;
        int at;
        std::vector<int> keys;
        std::string result;
        int cursor;
    };
    const std::vector<Case> cases = {
        {"typing appends", "", 0, Typed("abc"), "abc", 3},
        {"Del keeps the last character", "abc", 2, {KEY_DEL}, "abc", 2},
        {"Del inside", "abc", 1, {KEY_DEL}, "ac", 1},
        {"Backspace", "abc", 2, {KEY_BACKSPACE}, "ac", 1},
        {"Backspace at the start", "abc", 0, {KEY_BACKSPACE}, "abc", 0},
        {"Ctrl-A leaves the last character out", "abc", 0, {KEY_CTRL_A, 'x'}, "xc", 1},
        {"Enter inserts a line end", "ab", 1, {KEY_ENTER}, "a\nb", 2},
        {"carriage return is stored as a line end", "ab", 1, {13}, "a\nb", 2},
        {"Home", "ab\ncd\n", 4, {KEY_HOME}, "ab\ncd\n", 3},
        {"End stops before the line end", "ab\ncd\n", 3, {KEY_END}, "ab\ncd\n", 5},
        {"End on the last text line", "ab\ncd", 3, {KEY_END}, "ab\ncd", 4},
        {"Ctrl-Home", "ab\ncd\n", 4, {KEY_CTRL_HOME}, "ab\ncd\n", 0},
        {"Ctrl-End stops before the last character", "ab\ncd\n", 1, {KEY_CTRL_END}, "ab\ncd\n", 5},
        {"Left at the start stays", "abc", 0, {KEY_LEFT}, "abc", 0},
        {"Right stops before the last character", "abc", 1, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, "abc", 2},
        {"Down keeps the column", "ab\nab\nab\n", 1, {KEY_DOWN}, "ab\nab\nab\n", 4},
        {"Down from the last text line stays", "ab\nab\n", 4, {KEY_DOWN}, "ab\nab\n", 4},
        {"Up from the first line stays", "ab\ncd\n", 1, {KEY_UP}, "ab\ncd\n", 1},
        {"Up keeps the column", "ab\ncd\n", 4, {KEY_UP}, "ab\ncd\n", 1},
        {"Ctrl-X cuts the selection", "abc", 0, {KEY_CTRL_A, KEY_CTRL_X}, "c", 0},
        {"a key without an action", "abc", 1, {KEY_F1, KEY_INS}, "abc", 1},
        {"empty text: every placement stays at the start", "", 0,
         {KEY_CTRL_END, KEY_RIGHT, KEY_END, KEY_CTRL_A, KEY_BACKSPACE, KEY_DEL}, "", 0},
        {"characters above 127", "", 0, {0x84, 0xE1}, "\x84\xE1", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text, 100, c.at);
        Keys(c.keys);
        EXPECT_EQ(std::string(ed->text), c.result);
        EXPECT_EQ(ed->length, static_cast<int>(c.result.size()));
        EXPECT_EQ(Cursor(), c.cursor);
        // Deleted bytes leave zeros behind: the rest of the buffer stays clean.
        for (size_t i = c.result.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;
        End_Text_Editor();
        Undefine_SVA(area);
    }
}

TEST_F(Editor, SelectionsGoToTheClipboardAndPastedReturnsBecomeLineEnds) {
    Open("abc", 100);
    Keys({KEY_CTRL_A});
    EXPECT_EQ(Selected(), "ab");
    KVESetClipboardText("old");
    Keys({KEY_CTRL_C});
    char clip[16] = {0};
    KVEGetClipboardText(clip, sizeof clip);
    EXPECT_STREQ(clip, "ab");
    KVESetClipboardText("x\ry");
    Keys({KEY_CTRL_V});  // replaces the selection
    EXPECT_STREQ(ed->text, "x\nyc");
    EXPECT_EQ(Cursor(), 3);
}

TEST_F(Editor, APasteTakesNoMoreThanTheCapacityAndTheClipboardCall) {
    std::string big(6000, 'a');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    struct Case {
        int capacity;
        size_t inserted;
    };
    for (const Case &c : {Case{5000, 5000}, Case{7000, 5000}, Case{100, 100}}) {
        SCOPED_TRACE(c.capacity);
        KVESetClipboardText(big.c_str());
        Open("", c.capacity);
        Keys({KEY_CTRL_V});
        EXPECT_EQ(std::string(ed->text), big.substr(0, c.inserted));
        EXPECT_EQ(ed->length, static_cast<int>(c.inserted));
        End_Text_Editor();
        Undefine_SVA(area);
    }
}

TEST_F(Editor, TypingAtCapacityIsDropped) {
    Open("abcd", 4, 2);
    Keys(Typed("xy"));
    Keys({KEY_ENTER});
    EXPECT_STREQ(ed->text, "abcd");
    Keys({KEY_BACKSPACE, 'z'});
    EXPECT_STREQ(ed->text, "azcd");
}

// A text handed in longer than the capacity is kept whole: nothing more is inserted, deletions
// work, and the fill bar stops at the editor's width.
TEST_F(Editor, ATextLongerThanItsCapacityIsKeptAndTakesNothingMore) {
    Open("abcdefgh", 3, 3);
    EXPECT_EQ(ed->length, 8);
    Keys(Typed("xy"));
    KVESetClipboardText("zz");
    Keys({KEY_CTRL_V});
    EXPECT_STREQ(ed->text, "abcdefgh");
    Keys({KEY_BACKSPACE});
    EXPECT_STREQ(ed->text, "abdefgh");
    Draw_Editor_Scrollbar(ed);
}

TEST_F(Editor, ACapacityOfZeroTakesNothing) {
    Open("", 0);
    Keys(Typed("ab"));
    EXPECT_STREQ(ed->text, "");
    Draw_Editor_Scrollbar(ed);  // a full bar, no division by the capacity
}

TEST_F(Editor, LinesBreakAfterTheirLastBlankOrWhereAWordOverflows) {
    // The break width is the editor's width less 20: here the width of "alpha beta".
    const char *text = "alpha beta gamma";
    const int limit = Text_Width_in_Font("alpha beta", 4099);
    Open(text, 100, 0, kX1 + 20 + limit);
    EXPECT_EQ(ed->lines[1] - ed->text, 11);  // "alpha beta " on the first line
    End_Text_Editor();
    Undefine_SVA(area);

    const std::string word(200, 'w');
    Open(word, 300);
    const int max_w = kX2 - kX1 - 20;
    const int first = static_cast<int>(ed->lines[1] - ed->lines[0]);
    EXPECT_GT(Text_Width_in_Font(word.substr(0, first).c_str(), 4099), max_w);
    EXPECT_LE(Text_Width_in_Font(word.substr(0, first - 1).c_str(), 4099), max_w);
    EXPECT_EQ(*ed->lines[ed->line_count - 1], 0);  // the empty last line at the end

    // A line end right after the overflowing character stays on the line.
    End_Text_Editor();
    Undefine_SVA(area);
    Open("alpha beta\ngamma", 100, 0, kX1 + 20 + Text_Width_in_Font("alpha bet", 4099));
    EXPECT_EQ(ed->lines[1] - ed->text, 11);
}

TEST_F(Editor, TheLineTableGrowsFourfoldAndKeepsTheOldTableWhenItCannot) {
    const std::string many(120, '\n');
    Open(many, 200);
    EXPECT_EQ(ed->line_capacity, 200);
    EXPECT_EQ(ed->line_count, 121);
    End_Text_Editor();
    Undefine_SVA(area);

    Open("", 200);
    char **table = ed->lines;
    std::memset(ed->text, '\n', 60);
    ed->length = 60;
    Tracked_Fail_After(0, -1);
    Layout_Editor_Text(ed->item, kX1, kY1, kX2, kY2);
    EXPECT_EQ(ed->lines, table);
    EXPECT_EQ(ed->line_capacity, 50);
    EXPECT_EQ(ed->line_count, 50);
    EXPECT_EQ(*ed->lines[49], 0);  // the last entry still ends the text
    Keys({KEY_CTRL_END, KEY_DOWN, KEY_BACKSPACE, KEY_PGDN});
    EXPECT_EQ(ed->length, 59);
    Tracked_Fail_Reset();
    Layout_Editor_Text(ed->item, kX1, kY1, kX2, kY2);
    EXPECT_EQ(ed->line_count, 60);
}

TEST_F(Editor, OutsideItsLoopTheEditorShowsTheTextFromTheTop) {
    Open(std::string(40, '\n'), 100, 35);
    Editor_Scroll_To_Cursor(ed);
    EXPECT_GT(ed->first_line, 0);
    Keys({'x'});
    End_Text_Editor();
    EXPECT_EQ(ed->first_line, 0);
    EXPECT_EQ(Current_Text_Editor(), nullptr);
    EXPECT_EQ(ed->sel_start, ed->sel_end);
    EXPECT_EQ(buffer[35], 'x');
}

}  // namespace
