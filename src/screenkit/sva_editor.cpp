// Multi-line text editor item of the scrollable view areas: word-wrapped layout of a caller's
// buffer, the caret, mouse selection with automatic scrolling, the clipboard, a right-click menu
// that inserts a special character, and the cursor keys. The text is the caller's buffer at all
// times; the editor only keeps the cursor, the selection and the first line shown.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "itools/tracked_alloc.h"
#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/host.h"
#include "zqhost/text_in.h"

namespace {

const char kSource[] = "sva_editor.cpp";

SvaTextEditor *current = nullptr;

// A held button is followed at most this many ticks of 50 ms (100 s), so that a lost release
// cannot keep the loop forever.
constexpr int kHeldTicks = 2000;

// Clip and font of the caller while the loop runs.
int saved_clip[4];

// Geometry of the layout: text inset, first baseline, line pitch.
constexpr int kInset = 7, kFirstBase = 16, kPitch = 14;

int Selection_Colour() {
    static int c = -1;
    if (c < 0) c = Nearest_Color_Index(153, 180, 209);
    return c;
}

int Caret_Colour() {
    static int c = -1;
    if (c < 0) c = Nearest_Color_Index(0, 0, 255);
    return c;
}

// Index of the line that holds the cursor: the last line whose start is not after it.
int Cursor_Line(const SvaTextEditor *ed, const char *cursor) {
    int i = 0;
    for (int k = 0; k < ed->line_count; ++k)
        if (ed->lines[k] <= cursor) i = k;
    return i;
}

// The characters of line i: from its start to the next line's start (the last entry is empty).
int Line_Length(const SvaTextEditor *ed, int i) {
    if (i + 1 >= ed->line_count) return static_cast<int>(std::strlen(ed->lines[i]));
    return static_cast<int>(ed->lines[i + 1] - ed->lines[i]);
}

// The last place a cursor may take: before the text's last character (the text's start when
// empty).
char *Last_Place(const SvaTextEditor *ed) { return ed->text + (ed->length > 0 ? ed->length - 1 : 0); }

bool Has_Selection(const SvaTextEditor *ed) { return ed->sel_start != ed->sel_end; }

void Clear_Selection(SvaTextEditor *ed) { ed->sel_start = ed->sel_end = ed->cursor; }

// Boundary k of a line: where a caret before its character k stands, from the text inset.
int Boundary(const char *line, int k) { return k == 0 ? 2 : Text_Run_Width(line, k) + 2; }

// Stores a line start; a full table grows fourfold. When it cannot grow, the old table stays
// and the rest of the text belongs to its last line.
bool Store_Line(SvaTextEditor *ed, char *start) {
    if (ed->line_count >= ed->line_capacity) {
        const int room = ed->line_capacity * 4;
        char **grown = static_cast<char **>(
            Tracked_Malloc(kSource, __LINE__, "null", sizeof(char *) * static_cast<size_t>(room)));
        if (!grown) {
            ed->lines[ed->line_capacity - 1] = ed->text + std::strlen(ed->text);
            return false;
        }
        std::memcpy(grown, ed->lines, sizeof(char *) * static_cast<size_t>(ed->line_capacity));
        Tracked_Free(kSource, __LINE__, "null", ed->lines);
        ed->lines = grown;
        ed->line_capacity = room;
    }
    ed->lines[ed->line_count++] = start;
    return true;
}

// Where the line that starts at p ends (the next line's start), wrapped at max_w pixels.
char *Line_End(char *p, int max_w) {
    for (int i = 0;; ++i) {
        if (p[i] == 0) return p + i;
        if (p[i] == '\n') return p + i + 1;
        const int k = i + 1;
        if (Text_Run_Width(p, k) <= max_w) continue;
        if (p[k] == '\n') return p + k + 1;
        for (int j = k; j >= 1; --j)
            if (p[j] == ' ') return p + j + 1;
        return p + k;
    }
}

void Draw_Line_Text(const char *line, int n, int x, int y) {
    if (n > 0 && line[n - 1] == '\n') --n;
    if (n <= 0) return;
    if (current && current->font == 0) {
        // Fixed cells of 8 pixels.
        for (int i = 0; i < n; ++i) pxText(x + 8 * i, y, line + i, 1);
        return;
    }
    pxText(x, y, line, n);
}

void Redraw(SvaTextEditor *ed) { Layout_Editor_Text(ed->item, ed->x1, ed->y1, ed->x2, ed->y2); }

// Caret erased, text drawn again, view on the cursor, caret drawn: the end of every key.
void Refresh(SvaTextEditor *ed) {
    Erase_Editor_Caret(ed);
    Redraw(ed);
    Editor_Scroll_To_Cursor(ed);
    Draw_Editor_Caret(ed);
}

void Remove_Bytes(SvaTextEditor *ed, char *from, char *to) {
    const size_t total = std::strlen(ed->text);
    const size_t tail = total - static_cast<size_t>(to - ed->text);
    const size_t gap = static_cast<size_t>(to - from);
    std::memmove(from, to, tail + 1);
    std::memset(from + tail + 1, 0, gap);  // the freed bytes become 0
    ed->length = static_cast<int>(std::strlen(ed->text));
}

void Insert_Char(SvaTextEditor *ed, int c) {
    if (Has_Selection(ed)) Editor_Delete_Selection(ed);
    // A text that already exceeds its capacity (handed in so) takes nothing more.
    if (ed->length >= ed->capacity) return;
    const size_t total = std::strlen(ed->text);
    const size_t at = static_cast<size_t>(ed->cursor - ed->text);
    std::memmove(ed->cursor + 1, ed->cursor, total - at + 1);
    *ed->cursor = static_cast<char>(c == 13 ? 10 : c);
    ++ed->cursor;
    ++ed->length;
}

void Copy_Selection(SvaTextEditor *ed) {
    if (!Has_Selection(ed)) return;
    const size_t n = static_cast<size_t>(ed->sel_end - ed->sel_start);
    char *copy = static_cast<char *>(Tracked_Malloc(kSource, __LINE__, "null", n + 1));
    if (!copy) return;  // no memory: the clipboard keeps what it had
    std::memcpy(copy, ed->sel_start, n);
    copy[n] = 0;
    KVESetClipboardText(copy);
    Tracked_Free(kSource, __LINE__, "null", copy);
}

// Longest clipboard text taken by one paste.
constexpr int kClipboardMax = 5000;

void Paste(SvaTextEditor *ed) {
    Editor_Delete_Selection(ed);
    char *buffer = static_cast<char *>(Tracked_Malloc(kSource, __LINE__, "null", kClipboardMax + 1));
    if (!buffer) return;
    // The layer's size counts the terminating 0 as well.
    int n = KVEGetClipboardText(buffer, kClipboardMax + 1);
    n = std::clamp(n, 0, kClipboardMax);
    for (int i = 0; i < n && ed->length < ed->capacity; ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer[i]);
        Insert_Char(ed, c == '\r' ? '\n' : c);
    }
    Tracked_Free(kSource, __LINE__, "null", buffer);
}

// The menu of the right button: one entry that inserts a special character.
char kMenuText[] = "Sonderzeichen";
char kMenuKey[] = "_SPEC";
KveWord menu_entry[KVE_MENU_WORDS];
KveWord menu_record[KVE_MENU_WORDS];

KveWord *Menu_Record() {
    menu_entry[KVE_ENTRY_TEXT] = reinterpret_cast<KveWord>(kMenuText);
    menu_entry[KVE_ENTRY_ACTIVE] = 1;
    menu_entry[KVE_ENTRY_SUBMENU] = 0;
    menu_entry[KVE_ENTRY_SHORTCUT] = reinterpret_cast<KveWord>(kMenuKey);
    menu_entry[4] = 0;
    menu_entry[KVE_ENTRY_HANDLER] = reinterpret_cast<KveWord>(&Insert_Special_Character);
    menu_record[KVE_MENU_COUNT] = 1;
    menu_record[KVE_MENU_WIDTH] = 13;
    menu_record[2] = menu_record[3] = menu_record[4] = 0;
    menu_record[KVE_MENU_ENTRIES] = reinterpret_cast<KveWord>(menu_entry);
    return menu_record;
}

bool Inside(const SvaTextEditor *ed, int x, int y) {
    return x >= ed->x1 && x <= ed->x2 && y >= ed->y1 && y <= ed->y2;
}

// A press inside the editor: caret to the mouse, then a selection while the button is held.
void Mouse_Select(SvaTextEditor *ed) {
    Erase_Editor_Caret(ed);
    Editor_Cursor_From_Mouse(ed);
    Clear_Selection(ed);
    Draw_Editor_Caret(ed);
    char *anchor = ed->cursor;
    const int px = M_XPOS, py = M_YPOS;
    bool dragged = false;
    int record[KVE_MSG_WORDS];
    for (int guard = 0; M_LEFT && guard < kHeldTicks; ++guard) {
        InitKVEMessage(record);
        record[KVE_MSG_TIMEOUT] = 50;
        const int kind = GetKVEMessage(0x40000021 | KVE_EV_MOTION, record);
        if (!(kind & (0x40000021 | KVE_EV_MOTION)) || !M_LEFT) break;
        if (std::abs(M_XPOS - px) > 5 || std::abs(M_YPOS - py) > 5) dragged = true;
        if (!dragged) continue;
        if (M_YPOS >= ed->y2 && ed->first_line + ed->visible_lines < ed->line_count - 2) {
            ++ed->first_line;
            KVESleep(50);
        } else if (M_YPOS <= ed->y1 && ed->first_line > 0) {
            --ed->first_line;
            KVESleep(50);
        }
        Editor_Cursor_From_Mouse(ed);
        if (ed->cursor != anchor) {
            ed->sel_start = std::min(ed->cursor, anchor);
            ed->sel_end = std::max(ed->cursor, anchor);
        }
        Redraw(ed);
    }
    if (!dragged || !Has_Selection(ed)) {
        Clear_Selection(ed);
        Redraw(ed);
        Draw_Editor_Caret(ed);
    }
}

}  // namespace

SvaTextEditor *Current_Text_Editor(void) { return current; }

int Text_Run_Width(const char *text, int n) {
    if (n <= 0) return 0;
    if (current && current->font == 0) return 8 * n - 3;
    int x1, y1, x2, y2;
    pxQTxX(text, n, &x1, &y1, &x2, &y2);
    return x2 - x1;
}

void Layout_Editor_Text(SvaItem *item, int X1, int Y1, int X2, int Y2) {
    if (!item || item->kind != SVA_EDITOR || !item->data2.editor) return;
    SvaTextEditor *ed = item->data2.editor;
    ed->text = item->text;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(std::max(cx1, X1 + 1), std::max(cy1, Y1 + 1), std::min(cx2, X2 - 1), std::min(cy2, Y2 - 1));
    pxFgc(item->aux2);
    pxRect(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1);
    ed->visible_lines = std::max(0, (Y2 - Y1 - 22) / kPitch);
    Pop_RFont(ed->font);
    const int max_w = X2 - X1 - 20;
    ed->line_count = 0;
    char *p = ed->text;
    while (Store_Line(ed, p) && *p) p = Line_End(p, max_w);
    const int sel = Selection_Colour();
    for (int i = ed->first_line; i < ed->line_count && i <= ed->first_line + ed->visible_lines; ++i) {
        const int base = Y1 + kFirstBase + kPitch * (i - ed->first_line);
        char *line = ed->lines[i];
        const int n = Line_Length(ed, i);
        if (Has_Selection(ed) && ed->sel_start < line + n && ed->sel_end > line) {
            const int a = static_cast<int>(std::max(ed->sel_start, line) - line);
            const int b = static_cast<int>(std::min(ed->sel_end, line + n) - line);
            pxFgc(sel);
            pxRect(X1 + kInset + Text_Run_Width(line, a), base - 10, X1 + kInset + Text_Run_Width(line, b) + 1,
                   base + 2);
        }
        pxFgc(item->colour);
        Draw_Line_Text(line, n, X1 + kInset, base);
    }
    ed->caret_x = 0;  // the fill erased it
    Push_RFont();
    pxView(cx1, cy1, cx2, cy2);
}

namespace {

void Caret_Line(SvaTextEditor *ed, int colour, bool set) {
    const int i = Cursor_Line(ed, ed->cursor);
    if (i < ed->first_line || i > ed->first_line + ed->visible_lines) return;
    const char *line = ed->lines[i];
    const int k = static_cast<int>(ed->cursor - line);
    const int x = ed->x1 + kInset + (k == 0 ? 0 : Text_Run_Width(line, k) + 2);
    const int y = ed->y1 + kFirstBase + kPitch * (i - ed->first_line);
    pxFgc(colour);
    pxLine(x, y - 10, x, y + 4);
    if (set) {
        ed->caret_x = x;
        ed->caret_y = y;
    }
}

}  // namespace

void Draw_Editor_Caret(SvaTextEditor *ed) {
    if (!ed || ed->line_count == 0) return;
    Caret_Line(ed, Caret_Colour(), true);
}

void Erase_Editor_Caret(SvaTextEditor *ed) {
    if (!ed || ed->caret_x == 0) return;
    pxFgc(ed->background);
    pxLine(ed->caret_x, ed->caret_y - 10, ed->caret_x, ed->caret_y + 4);
    ed->caret_x = 0;
}

void Editor_Cursor_From_Mouse(SvaTextEditor *ed) {
    if (!ed || ed->line_count == 0) return;
    const int line = std::max(0, (M_YPOS - ed->y1 - kInset) / kPitch + ed->first_line);
    if (line >= ed->line_count - 1) {
        ed->cursor = Last_Place(ed);
        return;
    }
    char *start = ed->lines[line];
    const int last = std::max(0, Line_Length(ed, line) - 1);  // before the line's last character
    const int x = M_XPOS - ed->x1 - kInset;
    int best = 0, best_d = std::abs(x - Boundary(start, 0));
    for (int k = 1; k <= last; ++k) {
        const int d = std::abs(x - Boundary(start, k));
        if (d < best_d) {
            best = k;
            best_d = d;
        }
    }
    ed->cursor = start + best;
}

void Editor_Scroll_To_Cursor(SvaTextEditor *ed) {
    if (!ed || ed->line_count == 0) return;
    const int i = Cursor_Line(ed, ed->cursor);
    int first = ed->first_line;
    if (i < first) first = i;
    if (first < i - ed->visible_lines) first = i - ed->visible_lines;
    if (first == ed->first_line) return;
    ed->first_line = first;
    Redraw(ed);
}

void Editor_Move_Cursor(int step, int lines, SvaTextEditor *ed) {
    if (!ed) return;
    Clear_Selection(ed);
    Erase_Editor_Caret(ed);
    Redraw(ed);
    Draw_Editor_Caret(ed);
    const int offset = ed->caret_x ? ed->caret_x - ed->x1 - kInset : 0;
    ed->cursor += step;
    if (ed->cursor < ed->text) ed->cursor = ed->text;
    if (lines != 0 && ed->line_count > 0) {
        const int i = Cursor_Line(ed, ed->cursor);
        const bool blocked = (lines < 0 && i == 0) || (lines > 0 && i >= ed->line_count - 2);
        if (!blocked) {
            const int target = std::clamp(i + lines, 0, ed->line_count - 1);
            char *start = ed->lines[target];
            const int last = std::max(0, Line_Length(ed, target) - 1);
            int k = 0;
            while (k < last && Boundary(start, k) < offset) ++k;
            ed->cursor = start + k;
        }
    }
    if (ed->cursor < ed->text) ed->cursor = ed->text;
    if (ed->cursor > Last_Place(ed)) ed->cursor = Last_Place(ed);
    Clear_Selection(ed);
    Erase_Editor_Caret(ed);
    Editor_Scroll_To_Cursor(ed);
    Draw_Editor_Caret(ed);
}

void Editor_Delete_Selection(SvaTextEditor *ed) {
    if (!ed || !Has_Selection(ed)) return;
    char *from = ed->sel_start, *to = ed->sel_end;
    Remove_Bytes(ed, from, to);
    ed->cursor = from;
    Clear_Selection(ed);
    Erase_Editor_Caret(ed);
    Redraw(ed);
    Editor_Scroll_To_Cursor(ed);
    Draw_Editor_Caret(ed);
}

void Draw_Editor_Scrollbar(SvaTextEditor *ed) {
    if (!ed) return;
    static int fill = -1, position = -1;
    if (fill < 0) {
        fill = Nearest_Color_Index(255, 140, 140);
        position = Nearest_Color_Index(88, 199, 143);
    }
    // How full the buffer is; a capacity of 0 (or a text handed in longer than it) counts as full.
    const double full = ed->capacity > 0 ? std::min(1.0, static_cast<double>(ed->length) / ed->capacity) : 1.0;
    pxFgc(fill);
    pxRect(ed->x1 + 2, ed->y2 - 3, ed->x1 + 2 + static_cast<int>(full * (ed->x2 - ed->x1 - 7)), ed->y2 - 2);
    if (ed->line_count > ed->visible_lines + 1 && ed->line_count > 1) {
        const double h = ed->y2 - ed->y1 - 4, n = ed->line_count - 1;
        pxFgc(position);
        pxRect(ed->x2 - 3, ed->y1 + 2 + static_cast<int>(ed->first_line / n * h), ed->x2 - 2,
               ed->y1 + 2 + static_cast<int>((ed->first_line + ed->visible_lines + 1) / n * h));
    }
}

void Insert_Special_Character(void) {
    const int c = Get_UserSelected_SpecialCharacter();
    if (c < 0 || !current) return;
    Insert_Char(current, c);
    Refresh(current);
}

void Editor_Key(SvaTextEditor *ed, int key) {
    if (!ed) return;
    switch (key) {
        case KEY_CTRL_A:
            ed->sel_start = ed->text;
            ed->sel_end = Last_Place(ed);
            ed->cursor = ed->sel_end;
            break;
        case KEY_CTRL_C: Copy_Selection(ed); break;
        case KEY_CTRL_X:
            Copy_Selection(ed);
            Editor_Delete_Selection(ed);
            break;
        case KEY_CTRL_V: Paste(ed); break;
        case KEY_BACKSPACE:
            if (Has_Selection(ed)) {
                Editor_Delete_Selection(ed);
            } else if (ed->cursor > ed->text) {
                Remove_Bytes(ed, ed->cursor - 1, ed->cursor);
                --ed->cursor;
                Clear_Selection(ed);
            }
            break;
        case KEY_DEL:
            if (Has_Selection(ed))
                Editor_Delete_Selection(ed);
            else if (std::strlen(ed->cursor) >= 2)  // the text's last character stays
                Remove_Bytes(ed, ed->cursor, ed->cursor + 1);
            break;
        case KEY_ENTER: Insert_Char(ed, '\n'); break;
        case KEY_HOME:
        case KEY_END:
        case KEY_CTRL_HOME:
        case KEY_CTRL_END: {
            const int i = Cursor_Line(ed, ed->cursor);
            if (key == KEY_HOME) ed->cursor = ed->lines[i];
            if (key == KEY_END && i + 1 < ed->line_count) ed->cursor = ed->lines[i + 1] - 1;
            if (key == KEY_CTRL_HOME) ed->cursor = ed->text;
            if (key == KEY_CTRL_END) ed->cursor = Last_Place(ed);
            if (ed->cursor < ed->text) ed->cursor = ed->text;
            Clear_Selection(ed);
            break;
        }
        case KEY_UP: Editor_Move_Cursor(0, -1, ed); break;
        case KEY_DOWN: Editor_Move_Cursor(0, 1, ed); break;
        case KEY_PGUP: Editor_Move_Cursor(0, -ed->visible_lines, ed); break;
        case KEY_PGDN: Editor_Move_Cursor(0, ed->visible_lines, ed); break;
        case KEY_LEFT: Editor_Move_Cursor(-1, 0, ed); break;
        case KEY_RIGHT: Editor_Move_Cursor(1, 0, ed); break;
        default:
            if (key >= 32 && key <= 255) Insert_Char(ed, key);
            else if (key >= zqhost::KEY_REFUSED_SIGN) PrintMessage(zqhost::Refused_Sign_Note(key).c_str());
            break;
    }
    Refresh(ed);
}

SvaTextEditor *Begin_Text_Editor(SvaItem *item, int x1, int y1, int x2, int y2, int vx1, int vy1,
                                 int vx2, int vy2) {
    if (!item || item->kind != SVA_EDITOR || !item->data2.editor) return nullptr;
    SvaTextEditor *ed = item->data2.editor;
    pxQVwp(&saved_clip[0], &saved_clip[1], &saved_clip[2], &saved_clip[3]);
    pxView(std::max(vx1, x1), std::max(vy1, y1), std::min(vx2, x2), std::min(vy2, y2));
    ed->x1 = x1;
    ed->y1 = y1;
    ed->x2 = x2;
    ed->y2 = y2;
    ed->background = item->aux2;
    ed->text_colour = item->colour;
    ed->text = item->text;
    ed->item = item;
    ed->length = static_cast<int>(std::strlen(ed->text));
    if (ed->cursor < ed->text || ed->cursor > ed->text + ed->length) ed->cursor = ed->text;
    Clear_Selection(ed);
    current = ed;
    Pop_RFont(ed->font);
    Redraw(ed);
    return ed;
}

void End_Text_Editor(void) {
    SvaTextEditor *ed = current;
    if (!ed) return;
    Erase_Editor_Caret(ed);
    ed->first_line = 0;
    Clear_Selection(ed);
    Redraw(ed);
    Push_RFont();
    pxView(saved_clip[0], saved_clip[1], saved_clip[2], saved_clip[3]);
    current = nullptr;
}

void Run_Text_Editor(SvaItem *item, int x1, int y1, int x2, int y2, int vx1, int vy1, int vx2,
                     int vy2, bool at_mouse) {
    LAST_SHEET_EDIT_KEY = 0;
    SvaTextEditor *ed = Begin_Text_Editor(item, x1, y1, x2, y2, vx1, vy1, vx2, vy2);
    if (!ed) return;
    if (at_mouse) Editor_Cursor_From_Mouse(ed);
    else Editor_Scroll_To_Cursor(ed);
    Draw_Editor_Caret(ed);
    Draw_Editor_Scrollbar(ed);
    GetKVEMessage(KVE_EV_RELEASE, nullptr);
    // Keys, wheel, both buttons and motion; the left button is asked for as its own event so
    // that a click without motion ends the loop.
    const int mask = 0x1400A | KVE_EV_LEFT;
    int record[KVE_MSG_WORDS];
    for (;;) {
        InitKVEMessage(record);
        const int kind = GetKVEMessage(mask, record);
        if (!(kind & mask)) break;  // no more input
        if (kind == KVE_EV_WHEEL) {
            if (M_SCROLL > 0 && ed->first_line > 0) {
                --ed->first_line;
                Editor_Move_Cursor(0, -1, ed);
            } else if (M_SCROLL < 0 && ed->first_line + ed->visible_lines < ed->line_count - 2) {
                ++ed->first_line;
                Editor_Move_Cursor(0, 1, ed);
            }
            Refresh(ed);
        }
        if (M_LEFT) {
            if (!Inside(ed, M_XPOS, M_YPOS)) {
                // A press outside ends the editing and is the click on what it hit (the dialog's
                // "bestätigen"): the next wait point takes it.
                if (kind == KVE_EV_LEFT) Unget_KVEMessage();
                break;
            }
            Mouse_Select(ed);
        } else if (kind == KVE_EV_RIGHT || M_RIGHT) {
            Menue_Manager(Menu_Record());
            Refresh(ed);
        } else {
            int key = -1;
            if (kind == KVE_EV_KEY) key = record[KVE_MSG_KEY];  // the message took the key from the buffer
            else if (hitkey() != -1) key = getkey();
            // Tab and Shift+Tab leave the text for the page's next or previous stop: a text of
            // the print list takes no tab.
            if (key == KEY_TAB || key == KEY_SHIFT_TAB) {
                LAST_SHEET_EDIT_KEY = key;
                break;
            }
            if (key != -1) Editor_Key(ed, key);
        }
        Draw_Editor_Scrollbar(ed);
    }
    End_Text_Editor();
}
