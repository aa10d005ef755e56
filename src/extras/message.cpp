// Message lists that collect the lines of one operation, and the two sinks through which the
// utility layer's message output hands them their lines (mode 2) and the list window its lines
// (mode 4).
#include "extras/message.h"

#include <cstdio>
#include <cstring>

#include "extras/messages/message_windows.h"
#include "extras/printlist/oli_notes.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/memory.h"
#include "itools/text_copies.h"
#include "zqhost/host.h"

namespace {

constexpr int kStoredChars = MESSAGE_LINE_CELL - 2;   // text of a stored line, before "\n"
constexpr int kListGrowth = 10;
constexpr int kNoteChannel = 4;        // print-list note channel of the message lists

struct MessageState {
    int current = 0;
    MessageList lists[MESSAGE_LIST_SLOTS];
    MessageState() {
        for (MessageList &l : lists) {
            l = MessageList{};
            l.free = 1;
            l.symbol = -1;
        }
    }
};
MessageState msg;

// The text without its leading "^x" pairs, which only the list window reads.
const char *skip_markup_pairs(const char *text) {
    while (text[0] == '^' && text[1] != '\0') text += 2;
    return text;
}

bool slot_exists(int slot) { return slot >= 0 && slot < MESSAGE_LIST_SLOTS; }

char *line_cell(MessageList &l, int i) { return l.lines + static_cast<long>(i) * MESSAGE_LINE_CELL; }

void remove_line_end(char *text) {
    const size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
}

// Mode 2: the text becomes the next line of the current list. A text of three or more characters
// that begins a stored line is not stored again (repeated reports of one check appear once).
void collect(const char *text) {
    if (!slot_exists(msg.current)) return;
    MessageList &l = msg.lists[msg.current];
    if (l.free) return;
    const size_t n = std::strlen(text);
    if (n > 2) {
        for (int i = 0; i < l.count; ++i)
            if (std::strncmp(line_cell(l, i), text, n) == 0) return;
    }
    if (l.count >= l.capacity) {
        l.capacity += kListGrowth;
        l.lines = static_cast<char *>(Mem_Realloc(l.lines, l.capacity * MESSAGE_LINE_CELL, 0));
    }
    std::snprintf(line_cell(l, l.count), MESSAGE_LINE_CELL, "%.*s\n", kStoredChars, text);
    ++l.count;
}

// Mode 4: the list window draws the line at the cursor in the font its pairs chose.
void window_line(int x, int y, int font, const char *line) {
    Set_Widget_Font(font);
    Draw_Marked_Message_Line(x, y, line);
}

// The output hands its mode 2 and mode 4 lines to the lists and their window from the start of
// the program on, in every program that links the lists.
[[maybe_unused]] const bool sinks_installed = (Set_Message_Sinks(collect, window_line), true);

void fill_box(MessageList &l) {
    Init_Message();
    for (int i = 0; i < l.count; ++i) {
        char *line = line_cell(l, i);
        remove_line_end(line);   // for good: the box shows the lines without their line ends
        Fill_Message(skip_markup_pairs(line));
    }
    if (l.symbol > 0) Set_Message_Symbol(l.symbol, 1, 0, 0);
}

int present(int slot, int mode) {
    Set_Message_Mode(mode);
    MessageList &l = msg.lists[slot];
    if (mode == MESSAGE_MODE_WINDOW) return Open_Message_List_Window(slot);
    if (mode == MESSAGE_MODE_CONSOLE) {
        for (int i = 0; i < l.count; ++i) Message_Printf("%s", line_cell(l, i));
        return 0;
    }
    fill_box(l);
    Draw_Message();
    return 0;
}

}  // namespace

// ---- message lists -----------------------------------------------------------------------------

int New_Message_List(void) {
    for (int slot = 0; slot < MESSAGE_LIST_SLOTS; ++slot) {
        MessageList &l = msg.lists[slot];
        if (!l.free) continue;
        l.free = 0;
        l.count = 0;
        l.capacity = 0;
        l.symbol = -1;
        msg.current = slot;
        return slot;
    }
    return -1;
}

int Select_Message_List(int slot) {
    if (!slot_exists(slot)) return 2;
    if (msg.lists[slot].free) return 1;
    msg.current = slot;
    return 0;
}

int Set_Message_List_Title(int slot, const char *title) {
    if (!slot_exists(slot)) return 2;
    MessageList &l = msg.lists[slot];
    if (l.free) return 1;
    Str_Copy_Zero_Fill(l.title, title ? title : "", sizeof l.title);
    return 0;
}

void Set_Message_List_Symbol(int slot, int symbol) {
    if (slot_exists(slot)) msg.lists[slot].symbol = symbol;
}

int Message_List_Count(int slot) {
    if (!slot_exists(slot) || msg.lists[slot].free) return 0;
    return msg.lists[slot].count;
}

int Current_Message_List_Count(void) { return Message_List_Count(msg.current); }
int Current_Message_List(void) { return msg.current; }

void Free_Message_List(int slot) {
    if (!slot_exists(slot)) return;
    MessageList &l = msg.lists[slot];
    if (l.free) return;
    std::memset(l.title, 0, sizeof l.title);
    if (l.capacity > 0) Mem_Free(&l.lines);
    l.lines = nullptr;
    l.count = 0;
    l.capacity = 0;
    l.free = 1;
}

int Show_Message_List(int slot, int mode) {
    if (!Message_Output_Is_On() || !slot_exists(slot) || msg.lists[slot].free) return 0;
    return present(slot, mode);
}

int Show_Current_Message_List(int mode) { return Show_Message_List(msg.current, mode); }

int Ask_Message_List(int default_answer) {
    if (!Message_Output_Is_On() || !slot_exists(msg.current)) return 0;
    MessageList &l = msg.lists[msg.current];
    if (l.free || Message_Mode() == MESSAGE_MODE_CONSOLE) return 0;   // no question on the console
    fill_box(l);
    Set_Message_Symbol(0, 1, 0, 0);
    return Answer_is_Yes(default_answer) ? 1 : 0;
}

int Ask_Message_List_Yes(void) { return Ask_Message_List(1); }
int Ask_Message_List_No(void) { return Ask_Message_List(0); }

void Write_Message_List_to_Note(FILE *print_list) {
    Oli_Note_Open(kNoteChannel);
    if (slot_exists(msg.current) && !msg.lists[msg.current].free) {
        MessageList &l = msg.lists[msg.current];
        for (int i = 0; i < l.count; ++i) {
            // The leading "^x" pairs steer only the list window; printed, they would stand as
            // text before every line.
            char line[MESSAGE_LINE_CELL + 2];
            std::snprintf(line, sizeof line, "\xCE" "b%s", skip_markup_pairs(line_cell(l, i)));
            remove_line_end(line);
            Oli_Note_Add(kNoteChannel, "%s", line);
        }
    }
    Oli_Note_Block_Plain(print_list, kNoteChannel, -1.0);
}

const MessageList *Message_List_Slot(int slot) {
    return slot_exists(slot) ? &msg.lists[slot] : nullptr;
}

const char *Message_List_Line(int slot, int line) {
    if (!slot_exists(slot)) return nullptr;
    MessageList &l = msg.lists[slot];
    if (l.free || line < 0 || line >= l.count) return nullptr;
    return line_cell(l, line);
}

void Message_Reset_For_Tests(void) {
    for (int slot = 0; slot < MESSAGE_LIST_SLOTS; ++slot) Free_Message_List(slot);
    Message_Output_Reset_For_Tests();
    msg.current = 0;
    for (MessageList &l : msg.lists) l.symbol = -1;
}
