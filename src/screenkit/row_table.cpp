// Row tables: a list of owned fixed-size records drawn as bands of a scrollable view area, edited
// through the hot areas of their buttons and through the fields the caller's draw-row callback adds.
//
// The table draws nothing itself: Draw_Row_Table adds items to the area, and Edit_Row_Table reads
// back what the area's hot areas stored. A hot area stores an int, so the buttons of a row store its
// row number and a column header its column number; the table looks the row or column up in its own
// lists before it acts, so a request can never reach a record that is no longer there.
#include "screenkit/row_table.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

const char *const kSource = "row_table.cpp";

struct RowTableNode {
    void *record;
    RowTableNode *prev, *next;
};

struct RowTableColumn {
    char format[ROW_TABLE_FORMAT_MAX + 1];
    int x, y, width;
    int offset;
    int sort, fill;
    RowTableColumn *next;
};

struct RowOption {
    int on, dx, dy;
};

struct RowTable {
    int in_use;
    int area;
    int count;
    int row_size;
    int y, x, x_end, row_height;
    int max_rows;
    RowOption del, dup, app, num;
    // Hot-area targets: a row number (1-based), 1 for the append button, a column number.
    int delete_request, duplicate_request, append_request, column_request;
    RowTableDrawRow draw_row;
    RowTableColumn *first_column, *last_column;
    RowTableNode *template_row;
    RowTableNode *first, *last;
    RowTableNode *cursor;
    // The rows by number for the area's band (built again after the list changed).
    std::vector<RowTableNode *> index;
    bool index_stale;
    // What the rows are drawn with, fixed when the table is drawn: its band in the area (serial),
    // the colours and whether duplicating is offered.
    int serial;
    int band, grey;
    bool below_limit;
};

RowTable tables[ROW_TABLE_MAX];
bool initialised = false;
int next_serial = 0;

// The current pair of the column-menu actions.
int current_table = -1;
RowTableColumn *current_column = nullptr;

// Centre of the column-fill dialog: the screen centre at the first use, then where it was left.
bool fill_centre_set = false;
int fill_cx = 0, fill_cy = 0;

// ---- Pictures ---------------------------------------------------------------------------------
// One-bit planes per colour (rows of whole bytes), drawn by the area's image item. Each picture is
// written as rows of characters: a digit is the colour slot, '.' leaves the pixel.

constexpr int kPictureHeight = 16;

struct Picture {
    HostImage image;
    std::vector<uint8_t> planes;
    bool filled;
};

Picture pic_delete, pic_duplicate, pic_duplicate_grey, pic_append, pic_header;

const char *const kDeleteArt[kPictureHeight] = {
    "....00000....", "...0.....0...", "0000000000000", "0111111111110",
    "0000000000000", ".02323232320.", ".03232323230.", ".02323232320.",
    ".03232323230.", ".02323232320.", ".03232323230.", ".02323232320.",
    ".04444444440.", ".04444444440.", "..000000000..", "............."};

// Two sheets and a red plus; the greyed picture maps the same slots onto its own colours.
const char *const kDuplicateArt[kPictureHeight] = {
    "0000000000....5..", "0111111110....5..", "0144444410..55555", "0111111110....5..",
    "0144444410....5..", "0111100000000....", "0144401111110....", "0111101222210....",
    "0144401111110....", "0000001222210....", "....301111110....", ".....01222210....",
    ".....01111110....", ".....01222210....", ".....00000000....", "................."};

void Fill_Planes(Picture &p, int width, int ncolours, int (*slot_at)(int col, int row, const void *),
                 const void *art) {
    const int bpr = (width + 7) / 8;
    assert(!art || std::strlen(static_cast<const char *const *>(art)[0]) == static_cast<size_t>(width));
    p.planes.assign(static_cast<size_t>(ncolours) * bpr * kPictureHeight, 0);
    for (int row = 0; row < kPictureHeight; ++row)
        for (int col = 0; col < width; ++col) {
            const int c = slot_at(col, row, art);
            if (c < 0 || c >= ncolours) continue;
            p.planes[static_cast<size_t>(c) * bpr * kPictureHeight + row * bpr + col / 8] |=
                static_cast<uint8_t>(0x80 >> (col % 8));
        }
    p.image.width = width;
    p.image.height = kPictureHeight;
    p.image.ncolours = ncolours;
    p.image.planes = p.planes.data();
    p.filled = true;
}

int Art_Slot(int col, int row, const void *art) {
    const char ch = static_cast<const char *const *>(art)[row][col];
    return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

// Greyed duplicate: frame and text lines pale, the plus in the greyed blue.
int Grey_Slot(int col, int row, const void *art) {
    static const int map[6] = {4, 1, 2, 3, 0, 2};
    const int c = Art_Slot(col, row, art);
    return c < 0 ? -1 : map[c];
}

// Append: a framed white key with a red plus in its middle.
int Append_Slot(int col, int row, const void *) {
    if (row == 0 || row == 15) return -1;
    if (row == 1 || row == 14 || col == 0 || col == 34) return 0;
    if ((col >= 13 && col <= 21 && (row == 7 || row == 8)) || ((col == 17) && row >= 3 && row <= 12))
        return 2;
    return 1;
}

// Column header: a khaki key framed black, teal column lines and a blue menu arrow.
int Header_Slot(int col, int row, const void *) {
    if (row == 0 || row == 15) return -1;
    if (row == 1 || row == 14 || col == 0 || col == 26) return 0;
    if (row == 2 || col == 1) return 1;
    if (row == 13 || col == 25) return 4;
    if ((col == 5 || col == 9) && row >= 4 && row <= 11) return 3;
    if (col >= 6 && col <= 8 && (row == 5 || row == 8 || row == 11)) return 6;
    const int dy = row - 6;  // arrow pointing down, rows 6..9
    if (dy >= 0 && dy <= 3 && col >= 15 + dy && col <= 21 - dy) return 2;
    return 5;
}

void Set_Colours(Picture &p, const int (*rgb)[3], int n, bool rgb_nearest) {
    for (int i = 0; i < n && i < 8; ++i)
        p.image.colour[i] = rgb_nearest ? Nearest_RGB_Color(rgb[i][0], rgb[i][1], rgb[i][2])
                                        : Nearest_Color_Index(rgb[i][0], rgb[i][1], rgb[i][2]);
}

void Fill_Pictures() {
    static const int del[5][3] = {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {239, 195, 0}, {224, 160, 64}};
    static const int dup[6][3] = {{0, 0, 0},       {255, 255, 255}, {0, 0, 255},
                                  {255, 138, 138}, {187, 187, 187}, {255, 0, 0}};
    static const int grey[5][3] = {{208, 208, 208}, {240, 240, 240}, {64, 160, 192}, {128, 192, 192}, {176, 176, 176}};
    static const int app[3][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}};
    static const int head[7][3] = {{0, 0, 0},     {255, 255, 255}, {0, 0, 255},  {0, 128, 128},
                                   {128, 128, 128}, {200, 200, 170}, {0, 160, 192}};
    if (!pic_delete.filled) Fill_Planes(pic_delete, 13, 5, Art_Slot, kDeleteArt);
    if (!pic_duplicate.filled) Fill_Planes(pic_duplicate, 17, 6, Art_Slot, kDuplicateArt);
    if (!pic_duplicate_grey.filled) Fill_Planes(pic_duplicate_grey, 17, 5, Grey_Slot, kDuplicateArt);
    if (!pic_append.filled) Fill_Planes(pic_append, 35, 3, Append_Slot, nullptr);
    if (!pic_header.filled) Fill_Planes(pic_header, 27, 7, Header_Slot, nullptr);
    Set_Colours(pic_delete, del, 5, false);
    Set_Colours(pic_duplicate, dup, 6, true);
    Set_Colours(pic_duplicate_grey, grey, 5, false);
    Set_Colours(pic_append, app, 3, false);
    Set_Colours(pic_header, head, 7, false);
}

// ---- Column menu ------------------------------------------------------------------------------

KveWord sort_entries[2][KVE_MENU_WORDS];
KveWord sort_menu[6];
KveWord column_entries[2][KVE_MENU_WORDS];
KveWord column_menu[6];

void Set_Entry(KveWord *e, const char *text, KveWord *submenu, RowTableMenuAction action) {
    e[KVE_ENTRY_TEXT] = reinterpret_cast<KveWord>(text);
    e[KVE_ENTRY_ACTIVE] = 1;
    e[KVE_ENTRY_SUBMENU] = reinterpret_cast<KveWord>(submenu);
    e[KVE_ENTRY_SHORTCUT] = reinterpret_cast<KveWord>(" ");
    e[4] = 0;
    e[KVE_ENTRY_HANDLER] = reinterpret_cast<KveWord>(action);
}

void Set_Menu(KveWord *m, int count, int width, KveWord (*entries)[KVE_MENU_WORDS]) {
    m[KVE_MENU_COUNT] = count;
    m[KVE_MENU_WIDTH] = width;
    m[2] = 1;
    m[3] = 0;
    m[4] = 1;
    m[KVE_MENU_ENTRIES] = reinterpret_cast<KveWord>(entries);
}

void Build_Column_Menu() {
    Set_Entry(sort_entries[0], "aufsteigend", nullptr, Sort_Table_Column_Ascending);
    Set_Entry(sort_entries[1], "absteigend", nullptr, Sort_Table_Column_Descending);
    Set_Menu(sort_menu, 2, 11, sort_entries);
    Set_Entry(column_entries[0], "Spalte sortieren", sort_menu, nullptr);
    Set_Entry(column_entries[1], "Spalte belegen", nullptr, Fill_Table_Column);
    Set_Menu(column_menu, 2, 16, column_entries);
}

// ---- Slots and lists --------------------------------------------------------------------------

RowTable *Table(int t) {
    if (t < 0 || t >= ROW_TABLE_MAX || !initialised || !tables[t].in_use) return nullptr;
    return &tables[t];
}

void Free_Node(RowTableNode *n) {
    if (!n) return;
    Tracked_Free(kSource, __LINE__, "null", n->record);
    Tracked_Free(kSource, __LINE__, "null", n);
}

// A node holding a copy of the record. Memory refused ends the session with its note
// (Memory_Exhausted): a table short of a row would show, and save, one combination or bar layer
// fewer than the position holds, and a table without its template row has nothing to append from.
RowTableNode *New_Node(const RowTable &tb, const void *record) {
    auto *n = static_cast<RowTableNode *>(
        Memory_Required(Tracked_Calloc(kSource, __LINE__, "null", 1, sizeof(RowTableNode))));
    n->record = Tracked_Malloc(kSource, __LINE__, "null", static_cast<size_t>(tb.row_size));
    if (!n->record) {
        Tracked_Free(kSource, __LINE__, "null", n);
        Memory_Exhausted();
    }
    if (record) std::memcpy(n->record, record, static_cast<size_t>(tb.row_size));
    else std::memset(n->record, 0, static_cast<size_t>(tb.row_size));
    return n;
}

void Insert_After(RowTable &tb, RowTableNode *after, RowTableNode *n) {
    n->prev = after;
    n->next = after ? after->next : tb.first;
    if (n->next) n->next->prev = n;
    else tb.last = n;
    if (after) after->next = n;
    else tb.first = n;
    ++tb.count;
    tb.index_stale = true;
}

void Unlink(RowTable &tb, RowTableNode *n) {
    if (n->prev) n->prev->next = n->next;
    else tb.first = n->next;
    if (n->next) n->next->prev = n->prev;
    else tb.last = n->prev;
    if (tb.cursor == n) tb.cursor = nullptr;
    --tb.count;
    tb.index_stale = true;
}

// The row numbered k (1-based), or null when the table has no such row.
RowTableNode *Row_At(RowTable &tb, int k) {
    if (k < 1 || k > tb.count) return nullptr;
    if (tb.index_stale || tb.index.size() != static_cast<size_t>(tb.count)) {
        tb.index.clear();
        for (RowTableNode *n = tb.first; n; n = n->next) tb.index.push_back(n);
        tb.index_stale = false;
    }
    return k <= static_cast<int>(tb.index.size()) ? tb.index[static_cast<size_t>(k - 1)] : nullptr;
}

RowTableColumn *Column_At(const RowTable &tb, int k) {
    RowTableColumn *c = tb.first_column;
    for (int i = 1; c && i < k; ++i) c = c->next;
    return k >= 1 ? c : nullptr;
}

bool Below_Limit(const RowTable &tb) { return tb.max_rows == 0 || tb.count < tb.max_rows; }

double Value_Of(const RowTableNode *n, const RowTableColumn *c) {
    double v;
    std::memcpy(&v, static_cast<const char *>(n->record) + c->offset, sizeof v);
    return v;
}

void Set_Value(RowTableNode *n, const RowTableColumn *c, double v) {
    std::memcpy(static_cast<char *>(n->record) + c->offset, &v, sizeof v);
}

// A format that formats exactly one double (flags, width, precision, an optional 'l' and one of
// f F e E g G); "%%" counts as text.
bool Is_Double_Format(const char *f) {
    int conversions = 0;
    for (const char *p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (*p == 'l') ++p;
        if (!*p || !std::strchr("fFeEgG", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}

void Free_Columns(RowTable &tb) {
    for (RowTableColumn *c = tb.first_column; c;) {
        RowTableColumn *next = c->next;
        Tracked_Free(kSource, __LINE__, "null", c);
        c = next;
    }
    tb.first_column = tb.last_column = nullptr;
}

// A row number from a value the user typed: NaN and anything below 1 is row 1; the upper bound
// keeps the conversion inside int.
long Row_Number_Of(double v) {
    if (!(v >= 1.0)) return 1;
    if (v > 1e9) return 1000000000L;
    return std::lround(v);
}

void Sort_Current(bool descending) {
    RowTable *tb = Table(current_table);
    const RowTableColumn *c = current_column;
    if (!tb || !c || tb->count < 2) return;
    // Contents move, nodes stay: a caller's record pointer keeps its place in the list. The sort is
    // stable (rows of equal value keep their order); a value that is no number sorts last.
    const size_t n = static_cast<size_t>(tb->count), size = static_cast<size_t>(tb->row_size);
    // Memory refused ends the session (a sort the user asked for is not left undone without a word).
    char *buffer = static_cast<char *>(Memory_Required(Tracked_Malloc(kSource, __LINE__, "null", n * size)));
    std::vector<RowTableNode *> nodes;
    for (RowTableNode *r = tb->first; r; r = r->next) nodes.push_back(r);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const double va = Value_Of(nodes[a], c), vb = Value_Of(nodes[b], c);
        if (std::isnan(va) || std::isnan(vb)) return !std::isnan(va) && std::isnan(vb);
        return descending ? va > vb : va < vb;
    });
    for (size_t i = 0; i < n; ++i) std::memcpy(buffer + i * size, nodes[order[i]]->record, size);
    for (size_t i = 0; i < n; ++i) std::memcpy(nodes[i]->record, buffer + i * size, size);
    Tracked_Free(kSource, __LINE__, "null", buffer);
}

}  // namespace

// ---- Definition and options ---------------------------------------------------------------------

int Define_Row_Table(int area, int y, int x, int x_end, int row_height, int row_size,
                     RowTableDrawRow draw_row) {
    if (!initialised) {
        for (RowTable &t : tables) t.in_use = 0;
        Fill_Pictures();
        Build_Column_Menu();
        initialised = true;
    }
    if (row_size <= 0) return -1;  // a record of no bytes cannot be copied or addressed
    for (int t = 0; t < ROW_TABLE_MAX; ++t) {
        if (tables[t].in_use) continue;
        RowTable &tb = tables[t];
        tb = RowTable{};
        tb.in_use = 1;
        tb.area = area;
        tb.y = y;
        tb.x = x;
        tb.x_end = x_end;
        tb.row_height = row_height;
        tb.row_size = row_size;
        tb.draw_row = draw_row;
        return t;
    }
    return -1;
}

void Move_Row_Table(int table, int y, int x) {
    RowTable *tb = Table(table);
    if (!tb) return;
    const int dx = x - tb->x, dy = y - tb->y;
    tb->x = x;
    tb->y = y;
    tb->x_end += dx;
    for (RowTableColumn *c = tb->first_column; c; c = c->next) {
        c->x += dx;
        c->y += dy;
    }
}

void Set_Row_Table_Option(int table, int kind, int dx, int dy) {
    RowTable *tb = Table(table);
    if (!tb) return;
    RowOption *o = kind == ROW_TABLE_DELETE      ? &tb->del
                   : kind == ROW_TABLE_DUPLICATE ? &tb->dup
                   : kind == ROW_TABLE_APPEND    ? &tb->app
                   : kind == ROW_TABLE_NUMBERS   ? &tb->num
                                                 : nullptr;
    if (o) *o = RowOption{1, dx, dy};
}

void Set_Table_Max_Rows(int table, int max_rows) {
    if (RowTable *tb = Table(table)) tb->max_rows = max_rows < 0 ? 0 : max_rows;
}

void Set_Table_Template_Row(int table, const void *record) {
    RowTable *tb = Table(table);
    if (!tb || !record) return;
    if (!tb->template_row) tb->template_row = New_Node(*tb, record);
    else std::memcpy(tb->template_row->record, record, static_cast<size_t>(tb->row_size));
}

int Add_Table_Column(int table, int x, int y, int width, int flags, const char *format, int offset) {
    RowTable *tb = Table(table);
    if (!tb) return 0;
    // The column's value is a double inside the record; anything else would read or write outside.
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(double) > static_cast<size_t>(tb->row_size))
        return 0;
    // Memory refused ends the session: a table without the column would not show its values.
    auto *c = static_cast<RowTableColumn *>(
        Memory_Required(Tracked_Calloc(kSource, __LINE__, "null", 1, sizeof(RowTableColumn))));
    const bool usable = format && std::strlen(format) <= ROW_TABLE_FORMAT_MAX && Is_Double_Format(format);
    std::snprintf(c->format, sizeof c->format, "%s", usable ? format : "%14.8f");
    c->x = x;
    c->y = y;
    c->width = width;
    c->offset = offset;
    c->sort = flags & ROW_TABLE_SORT;
    c->fill = flags & ROW_TABLE_FILL;
    if (tb->last_column) tb->last_column->next = c;
    else tb->first_column = c;
    tb->last_column = c;
    return 1;
}

// ---- Rows ---------------------------------------------------------------------------------------

int Append_Table_Row(int table, const void *record) {
    RowTable *tb = Table(table);
    if (!tb || !record) return 0;
    RowTableNode *n = New_Node(*tb, record);
    if (!n) return 0;
    Insert_After(*tb, tb->last, n);
    return 1;
}

void *First_Table_Row(int table) {
    RowTable *tb = Table(table);
    if (!tb) return nullptr;
    tb->cursor = tb->first;
    return tb->cursor ? tb->cursor->record : nullptr;
}

void *Next_Table_Row(int table) {
    RowTable *tb = Table(table);
    if (!tb || !tb->cursor) return nullptr;
    tb->cursor = tb->cursor->next;
    return tb->cursor ? tb->cursor->record : nullptr;
}

int Table_Row_Count(int table) {
    const RowTable *tb = Table(table);
    return tb ? tb->count : 0;
}

int Table_Row_Number(int table, const void *record) {
    const RowTable *tb = Table(table);
    if (!tb || !record) return 0;
    int k = 1;
    for (const RowTableNode *n = tb->first; n; n = n->next, ++k)
        if (n->record == record) return k;
    return 0;
}

void Clear_Table_Rows(int table) {
    RowTable *tb = Table(table);
    if (!tb) return;
    for (RowTableNode *n = tb->first; n;) {
        RowTableNode *next = n->next;
        Free_Node(n);
        n = next;
    }
    tb->first = tb->last = tb->cursor = nullptr;
    tb->count = 0;
    tb->index_stale = true;
}

void Free_Row_Table(int table) {
    RowTable *tb = Table(table);
    if (!tb) return;
    // The rows' items on the page point at the records that go now.
    Drop_SVA_Row_Band(tb->area, tb, tb->serial);
    Clear_Table_Rows(table);
    Free_Node(tb->template_row);
    tb->template_row = nullptr;
    Free_Columns(*tb);
    if (current_table == table) {
        current_table = -1;
        current_column = nullptr;
    }
    tb->in_use = 0;
}

void Free_Row_Tables_of_Area(int area) {
    if (!initialised) return;
    for (int t = 0; t < ROW_TABLE_MAX; ++t)
        if (tables[t].in_use && tables[t].area == area) Free_Row_Table(t);
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

constexpr int kTipFont = 0x41006;

// The items of one row (0-based) in the band of its table: the band's colour, the caller's fields,
// the delete and duplicate buttons and the row's number. The area asks for a row as it comes into
// view.
void Build_Row(int a, void *owner, int row) {
    RowTable *tb = static_cast<RowTable *>(owner);
    RowTableNode *n = Row_At(*tb, row + 1);
    if (!n) return;  // the list was changed behind the page's back
    const int k = row + 1, h = tb->row_height;
    const int top = tb->y + (k - 1) * h;
    Add_Filled_Rect_to_SVA(a, tb->x, k == 1 ? top - 6 : top, tb->x_end, top + h, tb->band);
    if (tb->draw_row) tb->draw_row(1, a, tb->x, top, n->record);
    if (tb->del.on) {
        const int x1 = tb->x + tb->del.dx, y1 = top + tb->del.dy;
        Add_Image_to_SVA(a, &pic_delete.image, x1, y1, x1 + 14, y1 + 16, 0);
        Add_Hot_Area_to_SVA(a, x1, y1, x1 + 14, y1 + 16, k, &tb->delete_request);
        Set_Hot_Area_Style_of_SVA(a, 18);
        Set_Hot_Area_Tooltip_of_SVA(a, "Zeile löschen"_cp, kTipFont, BLACK_CI, 0);
    }
    if (tb->dup.on) {
        const int x1 = tb->x + tb->dup.dx, y1 = top + tb->dup.dy;
        if (tb->below_limit) {
            Add_Image_to_SVA(a, &pic_duplicate.image, x1, y1, x1 + 18, y1 + 16, 0);
            Add_Hot_Area_to_SVA(a, x1, y1, x1 + 18, y1 + 16, k, &tb->duplicate_request);
            Set_Hot_Area_Style_of_SVA(a, 18);
            Set_Hot_Area_Tooltip_of_SVA(a, "Zeile duplizieren", kTipFont, BLACK_CI, 0);
        } else {
            Add_Image_to_SVA(a, &pic_duplicate_grey.image, x1, y1, x1 + 18, y1 + 16, 0);
        }
    }
    if (tb->num.on) {
        char text[16];
        std::snprintf(text, sizeof text, "%d:", k);
        Add_Text_to_SVA(a, tb->x + tb->num.dx, top + tb->num.dy, text, 4096, tb->grey, 1);
    }
}

}  // namespace

void Draw_Row_Table(int table) {
    RowTable *tb = Table(table);
    if (!tb) return;
    const int a = tb->area, h = tb->row_height;
    tb->band = Nearest_Color_Index(232, 232, 232);
    tb->grey = Nearest_Color_Index(130, 130, 130);
    tb->below_limit = Below_Limit(*tb);
    // The rows as a band of the area: only those in view are held as items. A table drawn again
    // takes a new band; the area drops the old one with its items.
    Drop_SVA_Row_Band(a, tb, tb->serial);
    tb->serial = ++next_serial;
    Add_Row_Band_to_SVA(a, tb->y, h, tb->count, Build_Row, tb, tb->serial);
    if (tb->app.on && tb->below_limit) {
        const int top = tb->y + tb->count * h;
        Add_Filled_Rect_to_SVA(a, tb->x, top, tb->x_end, top + h - 5, tb->band);
        const int x1 = tb->x + tb->app.dx, y1 = top + tb->app.dy;
        Add_Image_to_SVA(a, &pic_append.image, x1, y1, x1 + 35, y1 + 16, 0);
        Add_Hot_Area_to_SVA(a, x1, y1, x1 + 35, y1 + 16, 1, &tb->append_request);
        Set_Hot_Area_Style_of_SVA(a, 18);
        Set_Hot_Area_Tooltip_of_SVA(a, "neue Zeile anfügen"_cp, kTipFont, BLACK_CI, 0);
    }
    int col = 1;
    for (RowTableColumn *c = tb->first_column; c; c = c->next, ++col) {
        Add_Image_to_SVA(a, &pic_header.image, c->x - 14, c->y - 8, c->x + 14, c->y + 8, 0);
        Add_Hot_Area_to_SVA(a, c->x - 14, c->y - 8, c->x + 14, c->y + 8, col, &tb->column_request);
        Set_Hot_Area_Style_of_SVA(a, 18);
    }
}

// ---- Editing ------------------------------------------------------------------------------------

int Edit_Row_Table(int table) {
    RowTable *tb = Table(table);
    if (!tb) return 0;
    const int a = tb->area, h = tb->row_height;
    if (!M_LEFT) {
        Hover_SVA(a);  // tooltips and cursors of the buttons
        if (!M_LEFT) return 0;
    }
    int vw = 0, vh = 0, ox = 0, oy = 0;
    SVA_View_Size(a, &vw, &vh);
    SVA_Screen_Origin(a, &ox, &oy);
    for (;;) {
        int sx = 0, sy = 0;
        Inquire_SVA_Scroll(a, &sx, &sy);
        // The table's region on the screen: its bands, the append band (counted as a row whatever
        // the limit) and, with columns, the 25 pixels of the headers above the first row.
        const int x1 = tb->x + ox - sx, x2 = tb->x_end + ox - sx;
        const int y1 = tb->y + oy - sy - (tb->first_column ? 25 : 0);
        const int y2 = tb->y + (tb->app.on + tb->count) * h + oy - sy;
        if (M_XPOS < x1 || M_XPOS > x2 || M_YPOS < y1 || M_YPOS > y2) return 0;

        LAST_SHEET_EDIT_KEY = 0;
        tb->delete_request = tb->duplicate_request = tb->append_request = tb->column_request = 0;
        if (!Edit_SVA(a)) {
            SVA_Wait_Release();
            return 1;
        }
        if (tb->delete_request) {
            RowTableNode *n = tb->del.on ? Row_At(*tb, tb->delete_request) : nullptr;
            tb->delete_request = 0;
            if (!n) return 1;
            Unlink(*tb, n);
            Free_Node(n);
            return 2;
        }
        if (tb->duplicate_request) {
            RowTableNode *n = Row_At(*tb, tb->duplicate_request);
            tb->duplicate_request = 0;
            if (!n || !Below_Limit(*tb)) return 1;
            RowTableNode *copy = New_Node(*tb, n->record);
            Insert_After(*tb, n, copy);
            return 2;
        }
        if (tb->append_request) {
            tb->append_request = 0;
            if (!tb->template_row || !Below_Limit(*tb)) return 1;
            RowTableNode *n = New_Node(*tb, tb->template_row->record);
            Insert_After(*tb, tb->last, n);
            return 2;
        }
        if (tb->column_request) {
            RowTableColumn *c = Column_At(*tb, tb->column_request);
            tb->column_request = 0;
            if (!c) return 1;
            column_entries[0][KVE_ENTRY_ACTIVE] = c->sort ? 1 : 0;
            column_entries[1][KVE_ENTRY_ACTIVE] = c->fill ? 1 : 0;
            current_table = table;
            current_column = c;
            Menue_Manager(column_menu);
            current_table = -1;
            current_column = nullptr;
            Show_SVA(a);
            return 1;
        }
        const int key = LAST_SHEET_EDIT_KEY;
        LAST_SHEET_EDIT_KEY = 0;
        if (key != KEY_UP && key != KEY_DOWN) return 1;
        // The walk: the field one row higher or lower takes the next in-place edit, as if clicked.
        // It stops at the first and at the last row.
        const int content_y = M_YPOS - oy + sy;
        const int row = content_y < tb->y ? -1 : (content_y - tb->y) / h;  // 0-based
        if (key == KEY_UP && row <= 0) return 1;
        if (key == KEY_DOWN && (row < 0 || row >= tb->count - 1)) return 1;
        M_LEFT = 1;
        if (key == KEY_UP) {
            M_YPOS -= h;
            if (M_YPOS <= oy + 9 && sy > 0) {
                int dx = 0, dy = -h;
                Scroll_SVA_By(a, &dx, &dy);
                M_YPOS -= dy;
                Show_SVA(a);
            }
        } else {
            M_YPOS += h;
            if (M_YPOS > oy + vh - h + 10) {
                int dx = 0, dy = h;
                Scroll_SVA_By(a, &dx, &dy);
                M_YPOS -= dy;
                Show_SVA(a);
            }
        }
    }
}

// ---- Column menu actions ------------------------------------------------------------------------

void Sort_Table_Column_Ascending(void) { Sort_Current(false); }
void Sort_Table_Column_Descending(void) { Sort_Current(true); }

int Select_Table_Column(int table, int column) {
    RowTable *tb = Table(table);
    RowTableColumn *c = tb ? Column_At(*tb, column) : nullptr;
    if (!c) return 0;
    current_table = table;
    current_column = c;
    return 1;
}

void Fill_Table_Column_Values(int range, double first, double last, double start, double increment) {
    RowTable *tb = Table(current_table);
    const RowTableColumn *c = current_column;
    if (!tb || !c) return;
    if (range != 2) {
        int k = 0;
        for (RowTableNode *n = tb->first; n; n = n->next, ++k) Set_Value(n, c, start + k * increment);
        return;
    }
    const long from = Row_Number_Of(first), to = Row_Number_Of(last);
    long number = 1, j = 0;
    for (RowTableNode *n = tb->first; n && number <= to; n = n->next, ++number)
        if (number >= from) Set_Value(n, c, start + static_cast<double>(j++) * increment);
}

void Fill_Table_Column(void) {
    RowTable *tb = Table(current_table);
    const RowTableColumn *c = current_column;
    if (!tb || !c) return;
    enum { kOk = 1, kBreak = 2, kRange = 3, kFirst = 4, kLast = 5 };
    if (!fill_centre_set) {
        fill_cx = NPIXEL_X / 2;
        fill_cy = NPIXEL_Y / 2;
        fill_centre_set = true;
    }
    int x1 = fill_cx - 163, y1 = fill_cy - 119, x2 = fill_cx + 163, y2 = fill_cy + 119;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    fill_cx = x1 + 163;
    fill_cy = y1 + 119;
    const int buffering = pxBuff(-1);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Tabellenspalte belegen", 11, 1);
    int range = 1;
    double first = 1, last = 1000, start = 1, increment = 0;
    Draw_Funny_Text_to_PS(x1 + 21, y1 + 60, "anwenden auf", 4096, 2);
    Add_Alternativ_Button_to_PS(x1 + 110, y1 + 50, &range, 1, kRange);
    Draw_Funny_Text_to_PS(x1 + 128, y1 + 61, "gesamte Spalte", 4096, 2);
    Add_Alternativ_Button_to_PS(x1 + 110, y1 + 67, &range, 2, kRange);
    Draw_Funny_Text_to_PS(x1 + 128, y1 + 78, "Zeilenausschnitt", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 21, y1 + 104, "erste Zeile", 4096, 2);
    const int first_field = Add_Float_to_PS(x1 + 90, y1 + 91, 5, "%5.0f", 1, kFirst, &first);
    Draw_Funny_Text_to_PS(x1 + 168, y1 + 104, "letzte Zeile", 4096, 2);
    const int last_field = Add_Float_to_PS(x1 + 237, y1 + 91, 5, "%5.0f", 1, kLast, &last);
    Change_Activity_PS(first_field, 0);
    Change_Activity_PS(last_field, 0);
    const int width = std::snprintf(nullptr, 0, c->format, 1.0);
    Draw_Funny_Text_to_PS(x1 + 21, y1 + 141, "Startwert", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 22, y1 + 153, "(für erste Zeile)"_cp, 4098, 2);
    Add_Float_to_PS(x1 + 197, y1 + 133, width, c->format, 1, 0, &start);
    Draw_Funny_Text_to_PS(x1 + 21, y1 + 173, "Inkrement", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 22, y1 + 185, "(Zuwachs für jede weitere Zeile)"_cp, 4098, 2);
    Add_Float_to_PS(x1 + 197, y1 + 165, width, c->format, 1, 0, &increment);
    Add_Single_Button_to_PS(x1 + 19, y1 + 210, 1, kBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 152, y1 + 210, 1, 0, 0, "");
    Add_Single_Button_to_PS(x1 + 285, y1 + 210, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    msStCu(x1 + 27, y1 + 218);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    pxBuff(buffering);
    int code = 0;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == kOk || code == kBreak) break;
        if (code == kRange) {
            Change_Activity_PS(first_field, range == 2 ? 1 : 0);
            Change_Activity_PS(last_field, range == 2 ? 1 : 0);
            code = kFirst;
        }
        if (code == kFirst && last < first) {
            last = first;
            Change_Activity_PS(last_field, range == 2 ? 1 : 0);  // shows the new value
        } else if (code == kLast && last < first) {
            first = last;
            Change_Activity_PS(first_field, range == 2 ? 1 : 0);
        }
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    fill_cx += dx;
    fill_cy += dy;
    Undefine_Prop_Sheet();
    if (code == kOk) Fill_Table_Column_Values(range, first, last, start, increment);
}

void Reset_Row_Tables(void) {
    if (initialised)
        for (int t = 0; t < ROW_TABLE_MAX; ++t)
            if (tables[t].in_use) Free_Row_Table(t);
    current_table = -1;
    current_column = nullptr;
    fill_centre_set = false;
    for (Picture *p : {&pic_delete, &pic_duplicate, &pic_duplicate_grey, &pic_append, &pic_header})
        p->filled = false;
    initialised = false;
}
