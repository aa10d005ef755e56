// Row tables: slots, the items a table adds per row, the buttons that delete, duplicate and
// append rows, the click region, the Up/Down walk through a column of fields, sorting and filling a
// column. Clicks go through a sheet loop as the program runs it: an escape area over the view hands
// every event to Edit_Row_Table, and a click the table does not take goes to Edit_SVA.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "itools/tracked_alloc.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace {

struct Row {
    double value;   // the column's double and the row's number field
    double other;
    int id;         // which record this is, to follow contents
};

constexpr int kX1 = 100, kY1 = 100, kX2 = 600, kY2 = 400;  // asked; the sliders take 17
constexpr int kCodeArea = 100, kCodeOk = 1;
constexpr int kTx = 40, kTy = 40, kTxEnd = 440, kRh = 22;   // table in content coordinates
constexpr int kFieldDx = 80, kFieldDy = 15;                 // the row's number field

int On = 1, Off = 0;
bool with_fields = true;  // rows add their number field
int editable_every = 1;   // only the fields of every n-th row (by id) can be edited

int Draw_Row(int, int area, int x, int y, void *record) {
    auto *r = static_cast<Row *>(record);
    int *active = r->id % editable_every == 0 ? &On : &Off;
    if (with_fields) Add_Float_to_SVA(area, x + kFieldDx, y + kFieldDy, &r->value, "%8.2f", 4096, 0, active);
    return 0;
}

std::vector<int> Ids(int t) {
    std::vector<int> ids;
    for (void *p = First_Table_Row(t); p; p = Next_Table_Row(t)) ids.push_back(static_cast<Row *>(p)->id);
    return ids;
}

std::vector<double> Values(int t) {
    std::vector<double> v;
    for (void *p = First_Table_Row(t); p; p = Next_Table_Row(t)) v.push_back(static_cast<Row *>(p)->value);
    return v;
}

class Table : public ::testing::Test {
protected:
    zqhost::test::Session s{{.screen = {1024, 768}, .unattended = zqhost::Unattended::Fail}};
    int area = -1;
    int table = -1;
    std::vector<int> results;  // what Edit_Row_Table answered for each press

    void SetUp() override {
        with_fields = true;
        editable_every = 1;
        Reset_Row_Tables();
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 1023, 767, 0, 0, "", 120, 1);
        Add_Single_Button_to_PS(900, 700, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
        area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 1, 1);
        const int escape = Add_Escape_Area_to_PS(kX1, kY1, kX2 - 17, kY2 - 17, 1, kCodeArea);
        Set_Escape_Area_to_MouseMoveEvent(escape, 1);
        table = Define_Row_Table(area, kTy, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
    }
    void TearDown() override {
        Reset_Row_Tables();
        Undefine_All_SVAs();
    }
    // The program's load-table options.
    void Program_Options() {
        Set_Row_Table_Option(table, ROW_TABLE_NUMBERS, -3, 10);
        Set_Row_Table_Option(table, ROW_TABLE_DELETE, 0, -2);
        Set_Row_Table_Option(table, ROW_TABLE_DUPLICATE, 19, -2);
        Set_Row_Table_Option(table, ROW_TABLE_APPEND, 3, -2);
        const Row blank{0, 0, 99};
        Set_Table_Template_Row(table, &blank);
    }
    void Rows(int n) {
        for (int i = 1; i <= n; ++i) {
            const Row r{static_cast<double>(i), 0, i};
            ASSERT_EQ(Append_Table_Row(table, &r), 1);
        }
    }
    // Number fields of the page one row above the table and one row below its last row, where a
    // walk past the ends would land.
    bool fences = false;
    double above = 0, below = 0;

    // A number field one row above the table that stands before the table's rows in the list.
    bool field_above = false;

    void Build() {
        Clear_SVA(area);
        if (field_above) Add_Float_to_SVA(area, kTx + kFieldDx, kTy - kRh + kFieldDy, &above, "%8.2f", 4096, 0, &On);
        if (fences) {
            Add_Float_to_SVA(area, kTx + kFieldDx, kTy - kRh + kFieldDy, &above, "%8.2f", 4096, 0, &On);
            Add_Float_to_SVA(area, kTx + kFieldDx, kTy + Table_Row_Count(table) * kRh + kFieldDy, &below,
                             "%8.2f", 4096, 0, &On);
        }
        Draw_Row_Table(table);
        Show_SVA(area);
    }
    // The sheet loop: every event of the area to the table first; ends with the OK button.
    void Run() {
        Activate_Prop_Sheet();
        Build();
        s.click_element(zqhost::Elem::Ok);
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code != kCodeArea) break;
            // A press may also arrive while the table's hover wait runs.
            const bool press = M_LEFT != 0;
            int r = Edit_Row_Table(table);
            if (press || r || M_LEFT) results.push_back(r);
            if (r == 0) r = Edit_SVA(area);
            if (r) Build();
        }
    }
    static int SX(int x) { return kX1 + x; }
    static int SY(int y) { return kY1 + y; }
    // Screen point on row k (1-based) at a content x, dy below the row's top.
    static int RowY(int k, int dy) { return SY(kTy + (k - 1) * kRh + dy); }
};

// ---- Slots --------------------------------------------------------------------------------------

TEST_F(Table, FiftyFiveSlotsAndTheOneAfterTheLast) {
    // SetUp took slot 0.
    EXPECT_EQ(table, 0);
    for (int i = 1; i < ROW_TABLE_MAX; ++i) EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), i);
    EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), -1);
    Free_Row_Table(17);
    EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), 17);  // the lowest free slot

    // The refused definition's -1, a number beyond the table and a freed slot do nothing.
    const Row r{1, 0, 1};
    for (int bad : {-1, 55, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Append_Table_Row(bad, &r), 0);
        EXPECT_EQ(First_Table_Row(bad), nullptr);
        EXPECT_EQ(Table_Row_Count(bad), 0);
        EXPECT_EQ(Edit_Row_Table(bad), 0);
    }
    Free_Row_Tables_of_Area(area);
    EXPECT_EQ(Append_Table_Row(3, &r), 0);
    EXPECT_EQ(Define_Row_Table(area, 0, 0, 10, 10, 8, nullptr), 0);
}

TEST_F(Table, RecordsAreCopiesAndPositionsFollowTheList) {
    Rows(3);
    EXPECT_EQ(Table_Row_Count(table), 3);
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 3}));
    First_Table_Row(table);
    void *second = Next_Table_Row(table);
    EXPECT_EQ(Table_Row_Number(table, second), 2);
    Row outside{2, 0, 2};
    EXPECT_EQ(Table_Row_Number(table, &outside), 0);  // equal contents, not one of the table's
    EXPECT_EQ(Table_Row_Number(table, nullptr), 0);
    Clear_Table_Rows(table);
    EXPECT_EQ(Table_Row_Count(table), 0);
    EXPECT_EQ(First_Table_Row(table), nullptr);
}

// Memory refused for a row's node or record, a column or a sort ends the session with its note on
// memory: a table short of a row would show, and save, a combination or bar layer fewer than the
// position holds; a table without its template row would have nothing to append from.
TEST_F(Table, MemoryRefusedForARowAColumnOrASortEndsTheSession) {
    Rows(2);
    const Row r{9, 0, 9};
    struct Case {
        const char *what;
        int skip;
        std::function<void(int)> act;
    };
    const std::vector<Case> cases = {
        {"row node", 0, [&](int t) { Append_Table_Row(t, &r); }},
        {"row record", 1, [&](int t) { Append_Table_Row(t, &r); }},
        {"template row", 0, [&](int t) { Set_Table_Template_Row(t, &r); }},
        {"column", 0, [](int t) { Add_Table_Column(t, 100, 20, 60, 3, nullptr, 0); }},
        {"sort", 1, [](int t) {
             Add_Table_Column(t, 120, 20, 60, 3, nullptr, 0);
             Select_Table_Column(t, 1);
             Sort_Table_Column_Ascending();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                Tracked_Fail_After(c.skip, 1);
                c.act(table);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// ---- Columns: offset and format are bounded ---------------------------------------------------

TEST_F(Table, AColumnMustAddressADoubleInsideTheRecord) {
    struct Case {
        const char *what;
        int offset;
        int added;
    };
    const Case cases[] = {
        {"first double", 0, 1},
        {"second double", static_cast<int>(offsetof(Row, other)), 1},
        {"last whole double", static_cast<int>(sizeof(Row) - sizeof(double)), 1},
        {"one byte beyond", static_cast<int>(sizeof(Row) - sizeof(double) + 1), 0},
        {"past the end", static_cast<int>(sizeof(Row)), 0},
        {"negative", -8, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Add_Table_Column(table, 100, 20, 60, 3, "%8.2f", c.offset), c.added);
    }
}

// What the fill dialog shows as the start value 1 tells which format the column kept.
TEST_F(Table, AColumnFormatIsUsedOnlyWhenItFitsAndFormatsOneDouble) {
    struct Case {
        const char *what;
        std::string format;
        const char *shown;  // the start value 1.0 in the dialog
    };
    const Case cases[] = {
        {"kept", "%6.2f", "1.00"},
        {"with l and a text around it", "x=%7.3lf m", "1.000"},
        {"null: the default", "", "1.00000000"},
        {"36 characters: the default", "%6.2f" + std::string(31, ' '), "1.00000000"},
        {"35 characters: kept", "%6.3f" + std::string(30, ' '), "1.000"},
        {"a text conversion: the default", "%s", "1.00000000"},
        {"two conversions: the default", "%f %f", "1.00000000"},
        {"an int conversion: the default", "%d", "1.00000000"},
    };
    Rows(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Reset_Row_Tables();
        table = Define_Row_Table(area, kTy, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
        ASSERT_EQ(Add_Table_Column(table, 100, 20, 60, 3, c.format.empty() ? nullptr : c.format.c_str(), 0), 1);
        ASSERT_EQ(Select_Table_Column(table, 1), 1);
        // Checked while the dialog is open, at its first wait.
        s.script(std::string("expect-text \"") + c.shown + "\"\n");
        if (std::strcmp(c.shown, "1.00000000") != 0) s.script("expect-no-text \"1.00000000\"\n");
        s.click_element(zqhost::Elem::Break);
        Fill_Table_Column();
    }
}

// ---- Items per row ------------------------------------------------------------------------------

struct ItemView {
    int kind, x1, y1, x2, y2;
    std::string text;
    intptr_t value;
    const void *image;
};

std::vector<ItemView> Items(int area) {
    std::vector<ItemView> v;
    for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next) {
        ItemView i{it->kind, it->x1, it->y1, it->x2, it->y2, it->text ? it->text : "", 0, nullptr};
        if (it->kind == SVA_HOT_AREA) i.value = it->data2.stored;
        if (it->kind == SVA_IMAGE) i.image = it->data2.image;
        v.push_back(i);
    }
    return v;
}

int Count(const std::vector<ItemView> &v, int kind) {
    int n = 0;
    for (const auto &i : v) n += i.kind == kind;
    return n;
}

TEST_F(Table, EveryRowGetsItsBandButtonsAndNumber) {
    Program_Options();
    Rows(3);
    Build();
    const auto items = Items(area);
    // Per row: band, the caller's field, delete picture + hot area, duplicate picture + hot area,
    // number; then the append band, picture and hot area.
    ASSERT_EQ(items.size(), 3u * 7u + 3u);
    struct Case {
        int index, kind, x1, y1, x2, y2;
        const char *text;
        intptr_t value;
    };
    const Case cases[] = {
        {0, SVA_FILLED_RECT, 40, 34, 440, 62, "", 0},      // the first band starts 6 higher
        {1, SVA_FLOAT, 120, 55, -1, -1, "%8.2f", 0},
        {3, SVA_HOT_AREA, 40, 38, 54, 54, "Zeile löschen"_cp, 1},
        {5, SVA_HOT_AREA, 59, 38, 77, 54, "Zeile duplizieren", 1},
        {6, SVA_TEXT, 37, 50, -1, -1, "1:", 0},            // right-aligned at x - 3
        {7, SVA_FILLED_RECT, 40, 62, 440, 84, "", 0},       // the second band from its own top
        {10, SVA_HOT_AREA, 40, 60, 54, 76, "Zeile löschen"_cp, 2},
        {13, SVA_TEXT, 37, 72, -1, -1, "2:", 0},
        {19, SVA_HOT_AREA, 59, 82, 77, 98, "Zeile duplizieren", 3},
        {21, SVA_FILLED_RECT, 40, 106, 440, 123, "", 0},   // append band, 5 pixels short
        {23, SVA_HOT_AREA, 43, 104, 78, 120, "neue Zeile anfügen"_cp, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const ItemView &i = items[static_cast<size_t>(c.index)];
        EXPECT_EQ(i.kind, c.kind);
        // A row number is right-aligned: the text ends at its x.
        EXPECT_EQ(i.x1 + (c.kind == SVA_TEXT ? Text_Width_in_Font(c.text, 4096) : 0), c.x1);
        EXPECT_EQ(i.y1, c.y1);
        if (c.x2 >= 0) {
            EXPECT_EQ(i.x2, c.x2);
            EXPECT_EQ(i.y2, c.y2);
        }
        EXPECT_EQ(i.text, c.text);
        if (c.kind == SVA_HOT_AREA) {
            EXPECT_EQ(i.value, c.value);
        }
    }
}

TEST_F(Table, AtTheLimitDuplicatingIsGreyedAndTheAppendBandGoes) {
    Program_Options();
    Set_Table_Max_Rows(table, 3);
    Rows(2);
    Build();
    const auto below = Items(area);
    const Row third{3, 0, 3};
    Append_Table_Row(table, &third);
    Build();
    const auto at = Items(area);
    // Below the limit: 2 x (3 hot areas incl. append once) ...
    EXPECT_EQ(Count(below, SVA_HOT_AREA), 2 * 2 + 1);
    // ... at it: only the delete buttons react, there is no append band.
    EXPECT_EQ(Count(at, SVA_HOT_AREA), 3);
    EXPECT_EQ(Count(at, SVA_FILLED_RECT), 3);
    EXPECT_EQ(Count(at, SVA_IMAGE), 6);  // delete and greyed duplicate per row
    const void *dup_below = below[4].image, *dup_at = at[4].image;
    EXPECT_NE(dup_below, nullptr);
    EXPECT_NE(dup_below, dup_at);  // another picture
    for (const auto &i : at) EXPECT_NE(i.text, "Zeile duplizieren");
}

TEST_F(Table, ColumnHeadersAndAMovedTable) {
    Add_Table_Column(table, 120, 20, 60, ROW_TABLE_SORT, nullptr, 0);
    Add_Table_Column(table, 220, 20, 60, ROW_TABLE_FILL, nullptr, 8);
    Move_Row_Table(table, kTy + 10, kTx + 5);
    Rows(1);
    Build();
    const auto items = Items(area);
    ASSERT_EQ(items.size(), 2u + 4u);
    EXPECT_EQ(items[0].x1, kTx + 5);                  // band
    EXPECT_EQ(items[0].x2, kTxEnd + 5);               // the right edge moved along
    EXPECT_EQ(items[0].y1, kTy + 10 - 6);
    EXPECT_EQ(items[2].kind, SVA_IMAGE);
    EXPECT_EQ(items[3].kind, SVA_HOT_AREA);
    EXPECT_EQ(items[3].x1, 125 - 14);
    EXPECT_EQ(items[3].y1, 30 - 8);
    EXPECT_EQ(items[3].x2, 125 + 14);
    EXPECT_EQ(items[3].y2, 30 + 8);
    EXPECT_EQ(items[3].value, 1);
    EXPECT_EQ(items[5].value, 2);
}

// ---- Buttons and the click region ---------------------------------------------------------------

TEST_F(Table, ButtonsDeleteDuplicateAndAppendRows) {
    struct Case {
        const char *what;
        int max_rows;
        int x, y;  // screen point
        int result;
        std::vector<int> ids;
    };
    const int del = SX(kTx + 7), dup = SX(kTx + 28), app = SX(kTx + 20);
    const Case cases[] = {
        {"delete the second row", 0, del, RowY(2, 5), 2, {1, 3}},
        {"duplicate the second row: the copy follows it", 0, dup, RowY(2, 5), 2, {1, 2, 2, 3}},
        {"duplicate the last row: the copy is the new last", 0, dup, RowY(3, 5), 2, {1, 2, 3, 3}},
        {"append the template", 0, app, RowY(4, 5), 2, {1, 2, 3, 99}},
        {"the band outside the buttons", 0, SX(300), RowY(2, 5), 1, {1, 2, 3}},
        {"greyed duplicate at the limit", 3, dup, RowY(2, 5), 1, {1, 2, 3}},
        {"no append band at the limit, its place still counts", 3, app, RowY(4, 5), 1, {1, 2, 3}},
        {"below the append band's place", 3, app, RowY(5, 1), 0, {1, 2, 3}},
        {"right of the table", 0, SX(kTxEnd + 5), RowY(2, 5), 0, {1, 2, 3}},
        {"above the first row without columns", 0, SX(300), RowY(1, -3), 0, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Reset_Row_Tables();
        table = Define_Row_Table(area, kTy, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
        Program_Options();
        Set_Table_Max_Rows(table, c.max_rows);
        Rows(3);
        results.clear();
        s.click(c.x, c.y);
        Run();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
        EXPECT_EQ(Ids(table), c.ids);
    }
}

TEST_F(Table, WithColumnsTheHeaderStripAboveTheFirstRowBelongsToTheTable) {
    struct Case {
        int dy;      // above the first row's top
        int result;
    };
    const Case cases[] = {{-25, 1}, {-26, 0}};
    Add_Table_Column(table, 300, 20, 60, 3, nullptr, 0);
    Rows(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dy);
        results.clear();
        s.click(SX(200), SY(kTy + c.dy));
        Run();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
    }
}

TEST_F(Table, DeletingTheOnlyRowLeavesAnEmptyListAndTheAppendBandAtTheTop) {
    Program_Options();
    Rows(1);
    s.click(SX(kTx + 7), RowY(1, 5));
    Run();
    EXPECT_EQ(Table_Row_Count(table), 0);
    EXPECT_EQ(First_Table_Row(table), nullptr);
    const auto items = Items(area);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].y1, kTy);  // the append band
    // ... and it still appends.
    results.clear();
    s.click(SX(kTx + 20), RowY(1, 5));
    Run();
    EXPECT_EQ(Ids(table), (std::vector<int>{99}));
}

// A request names the row by its number and is looked up: a row deleted between the drawing and
// the click is not touched.
TEST_F(Table, ARequestForARowThatIsGoneChangesNothing) {
    with_fields = false;  // a field would point at the record that goes
    Program_Options();
    Rows(3);
    Activate_Prop_Sheet();
    Build();  // the third row's buttons are on the page
    First_Table_Row(table);
    Next_Table_Row(table);
    // The model drops the last row behind the page's back (as a caller reloading its rows would).
    Clear_Table_Rows(table);
    Rows(2);
    s.click(SX(kTx + 28), RowY(3, 5));
    s.click_element(zqhost::Elem::Ok);
    std::vector<int> r;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code != kCodeArea) break;
        if (M_LEFT) r.push_back(Edit_Row_Table(table));
    }
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2}));
}

// ---- The Up/Down walk ---------------------------------------------------------------------------

TEST_F(Table, UpAndDownWalkThroughTheColumnAndStopAtTheEnds) {
    struct Case {
        const char *what;
        int start_row;
        const char *keys;          // script after the click into the field
        std::vector<double> values;
        int edits;                 // in-place edits opened
    };
    const Case cases[] = {
        {"up from the second row edits the first", 2,
         "type \"20\"\nkey Up\ntype \"10\"\nkey Enter\nkey Esc\n", {10, 20, 3}, 3},
        // Enter on the last row's field comes round to the column's first (the page's first field),
        // which Esc leaves unchanged.
        {"down from the second row edits the third", 2,
         "type \"20\"\nkey Down\ntype \"30\"\nkey Enter\nkey Esc\n", {1, 20, 30}, 3},
        {"up at the first row ends the walk", 1, "type \"10\"\nkey Up\n", {10, 2, 3}, 1},
        {"down at the last row ends the walk", 3, "type \"30\"\nkey Down\n", {1, 2, 30}, 1},
    };
    fences = true;
    size_t seen = 0;  // transcript lines of the earlier cases
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clear_Table_Rows(table);
        Rows(3);
        const int x = SX(kTx + kFieldDx + 10), y = RowY(c.start_row, kFieldDy - 4);
        s.click(x, y);
        s.script(c.keys);
        Run();
        EXPECT_EQ(Values(table), c.values);
        int edits = 0;
        for (size_t i = seen; i < s.transcript().size(); ++i)
            edits += s.transcript()[i].rfind("in-place number edit ->", 0) == 0;
        seen = s.transcript().size();
        EXPECT_EQ(edits, c.edits);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(below, 0);
    }
}

TEST_F(Table, TheWalkScrollsTheViewAlong) {
    Rows(30);  // 30 x 22 pixels: more than the view's 283
    // The view is 283 pixels high at screen y 100. The click is on row 11's field (screen y 371).
    // Down puts the mouse one row lower, at 393, beyond the view's top + height - row height + 10
    // = 371: the area scrolls by one row and the mouse goes back to 371, on row 12's field. The
    // second Down does the same once more, onto row 13. Up from there needs no scrolling.
    const int x = SX(kTx + kFieldDx + 10), y = RowY(11, kFieldDy - 4);
    s.click(x, y);
    const std::string move = "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    s.script("idle\nkey Down\n" + move + "idle\nkey Down\n" + move + "idle\nkey Ctrl-A\ntype \"77\"\nkey Up\n" + move + "idle\nkey Esc\n");
    Run();
    const std::vector<double> v = Values(table);
    EXPECT_EQ(v[12], 77);
    int sx = 0, sy = 0;
    Inquire_SVA_Scroll(area, &sx, &sy);
    EXPECT_EQ(sy, 2 * kRh);
}

// ---- Long tables: the rows in view ------------------------------------------------------------

// What the area shows: the pixels of the view with its frame, the texts on screen, the content
// size, and what it holds.
struct Shown {
    std::vector<uint32_t> pixels;
    std::vector<std::string> texts;
    int content_w = 0, content_h = 0;
    size_t items = 0;
    int rows_held = 0;
};

// A table of thousands of rows shows as the whole list of its items shows (pixels, texts, scroll
// range), at the top, in the middle and at the end, while the area holds only the items of the
// rows in view and one row on either side: as many with 200 rows as with 3000.
TEST_F(Table, ALongTableShowsAsTheWholeListAndHoldsOnlyTheRowsInView) {
    Activate_Prop_Sheet();
    const auto show = [&](int rows, bool whole, double fraction) {
        Reset_Row_Tables();
        table = Define_Row_Table(area, kTy, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
        Program_Options();
        Rows(rows);
        Set_SVA_Row_Bands_Whole(whole ? 1 : 0);
        Clear_SVA(area);
        Draw_Row_Table(table);
        Set_SVA_Row_Bands_Whole(0);
        Set_SVA_Scroll_Fraction(area, -1, fraction);
        Show_SVA(area);
        Shown r;
        for (int y = kY1 - 2; y <= kY2 - 17 + 2; ++y)
            for (int x = kX1 - 2; x <= kX2 - 17 + 2; ++x) r.pixels.push_back(s.pixel(x, y));
        for (const auto &t : s.text_on_screen())
            r.texts.push_back(t.text + " at " + std::to_string(t.x1) + "," + std::to_string(t.baseline));
        std::sort(r.texts.begin(), r.texts.end());  // what is on screen, whatever the order of drawing
        SVA_Content_Size(area, &r.content_w, &r.content_h);
        r.items = Items(area).size();
        r.rows_held = SVA_Row_Band_Rows_Held(area);
        return r;
    };
    for (double fraction : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(fraction);
        const Shown whole = show(3000, true, fraction);
        const Shown held = show(3000, false, fraction);
        const Shown fewer = show(200, false, fraction);
        EXPECT_TRUE(held.pixels == whole.pixels);
        EXPECT_EQ(held.texts, whole.texts);
        EXPECT_EQ(held.content_w, whole.content_w);
        EXPECT_EQ(held.content_h, whole.content_h);
        EXPECT_EQ(held.items, fewer.items);
        // 283 pixels of view show 13 or 14 rows of 22; one more on either side.
        EXPECT_LE(held.rows_held, 16);
        EXPECT_GE(held.rows_held, 13);
    }
}

// Enter in a field moves the edit on along the list: from the last row in view into rows that
// are not built yet, scrolling along, exactly as on the whole list.
TEST_F(Table, TheEditChainGoesOnIntoRowsOutOfView) {
    Activate_Prop_Sheet();
    std::vector<std::vector<double>> values;
    std::vector<int> origins;
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        Reset_Row_Tables();
        table = Define_Row_Table(area, kTy, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
        Rows(200);
        Set_SVA_Scroll_Fraction(area, -1, 0.0);  // at the top, as the first round began
        Show_SVA(area);
        Set_SVA_Row_Bands_Whole(whole ? 1 : 0);
        // Row 11's field is the lowest whose box lies inside the view; the chain goes on to row 17.
        s.click(SX(kTx + kFieldDx + 10), RowY(11, kFieldDy - 4));
        for (const char *v : {"101", "102", "103", "104", "105", "106"}) s.type(v).key("Enter");
        s.type("107").key("Esc");
        Run();
        Set_SVA_Row_Bands_Whole(0);
        values.push_back(Values(table));
        int sx = 0, sy = 0;
        Inquire_SVA_Scroll(area, &sx, &sy);
        origins.push_back(sy);
    }
    EXPECT_EQ(values[1], values[0]);
    EXPECT_EQ(origins[1], origins[0]);
    EXPECT_GT(origins[1], 0);
    const std::vector<double> edited(values[1].begin() + 10, values[1].begin() + 17);
    EXPECT_EQ(edited, (std::vector<double>{101, 102, 103, 104, 105, 106, 17}));
}

// The edit chain reaches fields in rows that are not built when it leaves the last field before
// them: a table far below the field above it (entered at its first row, not at the rows built for
// the view), and fields 40 rows apart (the rows between cannot be edited). As on the whole list.
TEST_F(Table, TheEditChainReachesRowsThatAreNotBuilt) {
    struct Case {
        const char *what;
        int table_y, every;
        std::vector<int> rows;  // 1-based rows the chain edits (0: the field above the table)
    };
    const Case cases[] = {
        {"a table far below the field above it", kTy + 600, 1, {0, 1, 2}},
        {"fields 40 rows apart", kTy, 40, {40, 80, 120}},
    };
    Activate_Prop_Sheet();
    field_above = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<double>> values;
        std::vector<double> above_values;
        std::vector<int> origins;
        for (bool whole : {true, false}) {
            SCOPED_TRACE(whole);
            Reset_Row_Tables();
            table = Define_Row_Table(area, c.table_y, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
            editable_every = c.every;
            Rows(200);
            above = 0;
            // The chain's first field 150 pixels below the view's top.
            const int base = c.rows[0] == 0 ? kTy - kRh + kFieldDy : c.table_y + (c.rows[0] - 1) * kRh + kFieldDy;
            Clear_SVA(area);
            Set_SVA_Scroll_Fraction(area, -1, 0.0);
            Show_SVA(area);
            int dy = std::max(0, base - 150);
            Draw_Row_Table(table);
            Scroll_SVA_By(area, nullptr, &dy);
            Show_SVA(area);
            int sx = 0, sy = 0;
            Inquire_SVA_Scroll(area, &sx, &sy);
            Set_SVA_Row_Bands_Whole(whole ? 1 : 0);
            s.click(SX(kTx + kFieldDx + 10), SY(base - 4 - sy));
            s.type("7").key("Enter").type("8").key("Enter").type("9").key("Esc");
            Run();
            Set_SVA_Row_Bands_Whole(0);
            values.push_back(Values(table));
            above_values.push_back(above);
            Inquire_SVA_Scroll(area, &sx, &sy);
            origins.push_back(sy);
        }
        EXPECT_EQ(values[1], values[0]);
        EXPECT_EQ(above_values[1], above_values[0]);
        EXPECT_EQ(origins[1], origins[0]);
        // "7" and "8" are committed with Enter, "9" goes with Esc.
        const auto value_of = [&](int row) { return row == 0 ? above_values[1] : values[1][row - 1]; };
        EXPECT_EQ(value_of(c.rows[0]), 7);
        EXPECT_EQ(value_of(c.rows[1]), 8);
        EXPECT_EQ(value_of(c.rows[2]), c.rows[2]);
    }
}

// Two tables one after the other (no append band, no headers between them): however the view
// moves, the rows built stand in the list in row order, the first table's before the second's.
TEST_F(Table, TwoTablesOneAfterTheOtherKeepTheirRowsInOrder) {
    Activate_Prop_Sheet();
    Rows(5);
    const int second = Define_Row_Table(area, kTy + 5 * kRh, kTx, kTxEnd, kRh, sizeof(Row), Draw_Row);
    for (int i = 6; i <= 300; ++i) {
        const Row r{static_cast<double>(i), 0, i};
        Append_Table_Row(second, &r);
    }
    Clear_SVA(area);
    Draw_Row_Table(table);
    Draw_Row_Table(second);
    for (double fraction : {1.0, 0.0, 0.5, 0.02, 1.0, 0.0}) {
        SCOPED_TRACE(fraction);
        Set_SVA_Scroll_Fraction(area, -1, fraction);
        Show_SVA(area);
        std::vector<double> fields;
        for (const SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
            if (it->kind == SVA_FLOAT) fields.push_back(*it->value);
        ASSERT_FALSE(fields.empty());
        EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end()));
        EXPECT_EQ(fields.size(), static_cast<size_t>(SVA_Row_Band_Rows_Held(area)));
    }
}

// A table freed while its page is still on the area takes its rows' items with it: nothing on the
// page points at the records that went.
TEST_F(Table, AFreedTableTakesItsRowsOffThePage) {
    Activate_Prop_Sheet();
    Program_Options();
    Rows(3);
    Build();
    Free_Row_Table(table);
    const auto items = Items(area);
    EXPECT_EQ(Count(items, SVA_FLOAT), 0);
    EXPECT_EQ(items.size(), 3u);  // the append band, its picture and hot area stay with the page
    Redraw_SVA(area);
    EXPECT_EQ(SVA_Row_Band_Rows_Held(area), 0);
}

// ---- Sorting --------------------------------------------------------------------------------------

TEST_F(Table, SortingMovesContentsAndKeepsEqualValuesInOrder) {
    struct Case {
        const char *what;
        bool descending;
        std::vector<double> values;
        std::vector<int> ids;  // whose contents each row holds afterwards
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"descending 1 3 2 3: the first row holds the second's contents", true, {1, 3, 2, 3}, {2, 4, 3, 1}},
        {"ascending", false, {3, 1, 2}, {2, 3, 1}},
        {"equal values keep their order ascending", false, {2, 2, 1}, {3, 1, 2}},
        {"equal values keep their order descending", true, {1, 2, 1, 2}, {2, 4, 1, 3}},
        {"one row", false, {5}, {1}},
        {"a value that is no number sorts last", false, {2, nan, 1}, {3, 1, 2}},
    };
    Add_Table_Column(table, 120, 20, 60, 3, nullptr, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clear_Table_Rows(table);
        int id = 1;
        for (double v : c.values) {
            const Row r{v, 0, id++};
            Append_Table_Row(table, &r);
        }
        void *first = First_Table_Row(table);
        ASSERT_EQ(Select_Table_Column(table, 1), 1);
        if (c.descending) Sort_Table_Column_Descending();
        else Sort_Table_Column_Ascending();
        EXPECT_EQ(Ids(table), c.ids);
        EXPECT_EQ(First_Table_Row(table), first);  // the rows stay, their contents move
    }
}


// ---- Filling ------------------------------------------------------------------------------------

TEST_F(Table, FillingAColumnWithALinearSequence) {
    struct Case {
        const char *what;
        int range;
        double first, last, start, increment;
        std::vector<double> values;  // of a 3-row table holding 1, 2, 3 before
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"whole column", 1, 0, 0, 1, 0.5, {1, 1.5, 2}},
        {"rows 2 to 4 of 3: rows 2 and 3", 2, 2, 4, 5, 1, {1, 5, 6}},
        {"rows 1 to 1", 2, 1, 1, 7, 1, {7, 2, 3}},
        {"first row below 1 counts from 1", 2, -5, 2, 7, 1, {7, 8, 3}},
        {"a huge last row is clamped, not converted", 2, 2, 1e300, 4, 2, {1, 4, 6}},
        {"an infinite last row", 2, 3, inf, 9, 0, {1, 2, 9}},
        {"a first row that is no number counts from 1", 2, nan, 1, 9, 0, {9, 2, 3}},
        {"a huge first row fills nothing", 2, 1e300, 1e300, 9, 0, {1, 2, 3}},
        {"a row number as shown: 1.6 is row 2", 2, 1.6, 2, 9, 0, {1, 9, 3}},
    };
    Add_Table_Column(table, 120, 20, 60, 3, nullptr, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clear_Table_Rows(table);
        Rows(3);
        ASSERT_EQ(Select_Table_Column(table, 1), 1);
        Fill_Table_Column_Values(c.range, c.first, c.last, c.start, c.increment);
        EXPECT_EQ(Values(table), c.values);
    }
}

// The column menu from the header button, and the fill dialog answered by hand.
TEST_F(Table, TheColumnMenuSortsAndFills) {
    Add_Table_Column(table, 200, 20, 60, ROW_TABLE_SORT | ROW_TABLE_FILL, nullptr, 0);
    for (double v : {2.0, 3.0, 1.0}) {
        const Row r{v, 0, static_cast<int>(v)};
        Append_Table_Row(table, &r);
    }
    s.click(SX(200), SY(20));
    s.menu("Spalte sortieren/absteigend");
    Run();
    EXPECT_EQ(Values(table), (std::vector<double>{3, 2, 1}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], 1);

    // The fill dialog sits at the screen centre: (512 - 163, 384 - 119) is its top left corner.
    const int x1 = 512 - 163, y1 = 384 - 119;
    results.clear();
    s.click(SX(200), SY(20));
    s.menu("Spalte belegen");
    s.click(x1 + 114, y1 + 71);              // "Zeilenausschnitt": the row fields become active
    s.click(x1 + 100, y1 + 96);              // first row
    s.script("idle\nkey Ctrl-A\ntype \"3\"\nkey Enter\n");  // above the last row (1000): kept
    s.click(x1 + 247, y1 + 96);              // last row below the first: the first follows
    s.script("idle\nkey Ctrl-A\ntype \"2\"\nkey Enter\n");
    s.click(x1 + 210, y1 + 138);             // start value
    s.script("idle\nkey Ctrl-A\ntype \"8\"\nkey Enter\n");
    s.click_element(zqhost::Elem::Ok);
    Run();
    EXPECT_EQ(Values(table), (std::vector<double>{3, 8, 1}));
}

TEST_F(Table, TheFillDialogReopensWhereItWasLeftAndBreakChangesNothing) {
    Add_Table_Column(table, 200, 20, 60, ROW_TABLE_FILL, nullptr, 0);
    Rows(3);
    ASSERT_EQ(Select_Table_Column(table, 1), 1);
    s.drag_title(40, 10).click_element(zqhost::Elem::Break);
    Fill_Table_Column();
    s.click_element(zqhost::Elem::Break);
    Fill_Table_Column();
    const auto &sheets = s.sheets_defined();
    ASSERT_GE(sheets.size(), 3u);
    const auto &a = sheets[sheets.size() - 2], &b = sheets.back();
    EXPECT_EQ(b.x1 - a.x1, 40);
    EXPECT_EQ(b.y1 - a.y1, 10);
    EXPECT_EQ(b.title, "Tabellenspalte belegen");
    EXPECT_EQ(Values(table), (std::vector<double>{1, 2, 3}));
}

}  // namespace
