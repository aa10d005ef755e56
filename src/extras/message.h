// Message output of the shared library code: one module-wide mode decides whether a message
// becomes a host note, a console line, a collected line of the current message list, nothing,
// or a line of the message-list window. Message lists gather the lines of one operation so that
// they can be shown together afterwards (host box, console, list window, print list).
#pragma once

#include <cstdio>

enum {
    MESSAGE_MODE_NOTE = 0,      // host note (PrintMessage)
    MESSAGE_MODE_CONSOLE = 1,   // standard output
    MESSAGE_MODE_COLLECT = 2,   // current message list
    MESSAGE_MODE_DISCARD = 3,
    MESSAGE_MODE_WINDOW = 4,    // message-list window
};

// Ten list slots; a stored line lives in a cell of 500 bytes (498 characters, line end, end byte).
constexpr int MESSAGE_LIST_SLOTS = 10;
constexpr int MESSAGE_LINE_CELL = 500;
constexpr int MESSAGE_TITLE_SIZE = 200;

struct MessageList {
    int free;                       // 1 = slot free
    char title[MESSAGE_TITLE_SIZE];
    int count;                      // stored lines
    int capacity;                   // lines the block holds; grows by 10
    char *lines;                    // capacity cells of MESSAGE_LINE_CELL bytes
    int symbol;                     // host message symbol; -1 none
};

// Formats (at most 500 characters) and emits the text as the mode says; nothing when messages
// are off or the format is empty. Leading "^x" pairs steer the list window and are skipped
// elsewhere. Returns the length of the formatted text, 0 when nothing was emitted.
int Message_Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same in the given mode for this one text; the previous mode is selected again afterwards.
void Message_Printf_Mode(int mode, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Into the current list (mode 2 for this one text).
void Message_Collect_Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Captions "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s." around the caller's text; the
// _Mode forms emit in the given mode (a negative mode: the current one).
void Error_Message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Warning_Message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Hint_Message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Error_Message_Mode(int mode, const char *format, ...) __attribute__((format(printf, 2, 3)));
void Warning_Message_Mode(int mode, const char *format, ...) __attribute__((format(printf, 2, 3)));
void Hint_Message_Mode(int mode, const char *format, ...) __attribute__((format(printf, 2, 3)));

int Set_Message_Mode(int mode);   // returns the mode; mode 4 puts the window cursor to 15, 20
int Message_Mode(void);
void Message_Output_On(void);
void Message_Output_Off(void);
int Message_Output_Is_On(void);
// Non-null: messages of modes 0 and 4 go to the console from the next one on (no screen).
void Set_Message_Console_Fallback(void *marker);

// Message lists; a slot outside 0 to 9 does not exist.
int New_Message_List(void);                          // slot, or -1 when all are in use
int Select_Message_List(int slot);                   // 0, 1 free, 2 no such slot
int Set_Message_List_Title(int slot, const char *title);   // 0, 1 free, 2 no such slot
void Set_Message_List_Symbol(int slot, int symbol);
int Message_List_Count(int slot);
int Current_Message_List_Count(void);
int Current_Message_List(void);
void Free_Message_List(int slot);
// Shows the list in the given mode, which stays the module's mode afterwards.
int Show_Message_List(int slot, int mode);
int Show_Current_Message_List(int mode);
// Yes/no question made of the current list's lines; 1 yes, 0 no (also when nothing is asked).
int Ask_Message_List(int default_answer);
int Ask_Message_List_Yes(void);
int Ask_Message_List_No(void);
// The current list as a framed block of bold lines in the print list (note channel 4).
void Write_Message_List_to_Note(FILE *print_list);
// Read access for the list window and tests; null for a slot that does not exist.
const MessageList *Message_List_Slot(int slot);
const char *Message_List_Line(int slot, int line);   // null outside the stored lines
// The list window's pixel row for its next line (20 when mode 4 was selected, then per line).
int Message_Window_Cursor_Y(void);

// Test support: the module as at program start (lists released).
void Message_Reset_For_Tests(void);
