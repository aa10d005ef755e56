// Message output of the shared library code: formats a message and routes it by the module's
// output mode (host note, console, collected, discarded, list window), and the message lists that
// collect the lines of one operation.
#include "extras/message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "extras/messages/message_windows.h"
#include "extras/printlist/oli_notes.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/memory.h"
#include "itools/text_copies.h"
#include "zqhost/host.h"

namespace {

constexpr int kMessageChars = 500;     // a message is cut after 500 characters
constexpr int kCaptionChars = 499;     // a captioned line is cut after 499 characters
constexpr int kStoredChars = MESSAGE_LINE_CELL - 2;   // text of a stored line, before "\n"
constexpr int kListGrowth = 10;
constexpr int kNoteChannel = 4;        // print-list note channel of the message lists

// Font code and line advance of the list window; "^b" sets the bold bit, "^p" toggles the plain
// bit, "^2" halves the advance.
constexpr int kWindowFont = 4096;
constexpr int kWindowAdvance = 16;

struct MessageState {
    int output_on = 1;   // 0: library messages are switched off
    int mode = MESSAGE_MODE_NOTE;
    void *console_fallback = nullptr;
    int current = 0;
    int cursor_x = 0, cursor_y = 0;   // next line of the list window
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

// Mode 4: the line's pairs set font and advance; the list window draws the text at the cursor.
void window_line(char *text) {
    remove_line_end(text);
    int font = kWindowFont;
    int advance = kWindowAdvance;
    const char *p = text;
    while (p[0] == '^' && p[1] != '\0') {
        if (p[1] == 'b') font |= 0x10000;
        else if (p[1] == 'p') font ^= 0x1000;
        else if (p[1] == '2') advance = 8;
        p += 2;
    }
    Set_Widget_Font(font);
    Draw_Marked_Message_Line(msg.cursor_x, msg.cursor_y, p);
    msg.cursor_y += advance;
}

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

// Caption around the caller's text, emitted unchanged in the given mode (-1: as Message_Printf).
void captioned(int mode, const char *caption, const char *format, va_list args) {
    if (!msg.output_on) return;
    char text[kMessageChars + 1];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    char line[kCaptionChars + 1];
    std::snprintf(line, sizeof line, caption, text);
    if (mode < 0) Message_Printf("%s", line);
    else Message_Printf_Mode(mode, "%s", line);
}

}  // namespace

int Set_Message_Mode(int mode) {
    msg.mode = mode;
    if (mode == MESSAGE_MODE_WINDOW) {
        msg.cursor_x = 15;
        msg.cursor_y = 20;
    }
    return mode;
}

int Message_Mode(void) { return msg.mode; }
void Message_Output_On(void) { msg.output_on = 1; }
void Message_Output_Off(void) { msg.output_on = 0; }
int Message_Output_Is_On(void) { return msg.output_on; }
void Set_Message_Console_Fallback(void *marker) { msg.console_fallback = marker; }

int Message_Printf(const char *format, ...) {
    if (!msg.output_on || format == nullptr || format[0] == '\0') return 0;

    char *text = static_cast<char *>(Mem_Realloc(nullptr, kMessageChars + 1, 1));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, kMessageChars + 1, format, args);
    va_end(args);
    const int length = static_cast<int>(std::strlen(text));

    // Without a screen the notes and the list window have nowhere to go: the console takes them.
    if (msg.console_fallback && (msg.mode == MESSAGE_MODE_NOTE || msg.mode == MESSAGE_MODE_WINDOW))
        msg.mode = MESSAGE_MODE_CONSOLE;

    switch (msg.mode) {
    case MESSAGE_MODE_CONSOLE:
        std::printf("%s\n", skip_markup_pairs(text));
        std::fflush(stdout);
        break;
    case MESSAGE_MODE_COLLECT:
        collect(text);
        break;
    case MESSAGE_MODE_DISCARD:
        break;
    case MESSAGE_MODE_WINDOW:
        window_line(text);
        break;
    default:
        PrintMessage(skip_markup_pairs(text));
        break;
    }
    Mem_Free(&text);
    return length;
}

void Message_Printf_Mode(int mode, const char *format, ...) {
    if (!msg.output_on || format == nullptr || format[0] == '\0') return;
    static char text[kMessageChars + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const int previous = msg.mode;
    Set_Message_Mode(mode);
    Message_Printf("%s", text);
    Set_Message_Mode(previous);
}

void Message_Collect_Printf(const char *format, ...) {
    if (!msg.output_on || format == nullptr || format[0] == '\0') return;
    static char text[kMessageChars + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Message_Printf_Mode(MESSAGE_MODE_COLLECT, "%s", text);
}

#define ZQ_CAPTIONED(mode, caption)                \
    do {                                           \
        va_list args;                              \
        va_start(args, format);                    \
        captioned((mode), (caption), format, args); \
        va_end(args);                              \
    } while (0)

void Error_Message(const char *format, ...) { ZQ_CAPTIONED(-1, "^bFEHLER: %s!"); }
void Warning_Message(const char *format, ...) { ZQ_CAPTIONED(-1, "^bWARNUNG: %s!"); }
void Hint_Message(const char *format, ...) { ZQ_CAPTIONED(-1, "^bHINWEIS: %s."); }
void Error_Message_Mode(int mode, const char *format, ...) {
    ZQ_CAPTIONED(mode < 0 ? msg.mode : mode, "^bFEHLER: %s!");
}
void Warning_Message_Mode(int mode, const char *format, ...) {
    ZQ_CAPTIONED(mode < 0 ? msg.mode : mode, "^bWARNUNG: %s!");
}
void Hint_Message_Mode(int mode, const char *format, ...) {
    ZQ_CAPTIONED(mode < 0 ? msg.mode : mode, "^bHINWEIS: %s.");
}
#undef ZQ_CAPTIONED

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
    if (!msg.output_on || !slot_exists(slot) || msg.lists[slot].free) return 0;
    return present(slot, mode);
}

int Show_Current_Message_List(int mode) { return Show_Message_List(msg.current, mode); }

int Ask_Message_List(int default_answer) {
    if (!msg.output_on || !slot_exists(msg.current)) return 0;
    MessageList &l = msg.lists[msg.current];
    if (l.free || msg.mode == MESSAGE_MODE_CONSOLE) return 0;   // no question on the console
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

int Message_Window_Cursor_Y(void) { return msg.cursor_y; }

void Message_Reset_For_Tests(void) {
    for (int slot = 0; slot < MESSAGE_LIST_SLOTS; ++slot) Free_Message_List(slot);
    msg.output_on = 1;
    msg.mode = MESSAGE_MODE_NOTE;
    msg.console_fallback = nullptr;
    msg.current = 0;
    msg.cursor_x = msg.cursor_y = 0;
    for (MessageList &l : msg.lists) l.symbol = -1;
}
