// Message lists gather the lines of one operation so that they can be shown together afterwards
// (host box, console, list window, print list). The message output that fills them (modes, switch,
// Message_Printf and the captioned messages) is the utility layer's and comes with this header.
#pragma once

#include <cstdio>

#include "itools/message_output.h"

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

// Test support: the message output and the lists as at program start (lists released).
void Message_Reset_For_Tests(void);
