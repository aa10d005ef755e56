// Message output of the shared library code: one module-wide mode decides whether a message
// becomes a host note, a console line, a collected line of the current message list, nothing,
// or a line of the message-list window.
#pragma once

enum {
    MESSAGE_MODE_NOTE = 0,      // host note (PrintMessage)
    MESSAGE_MODE_CONSOLE = 1,   // standard output
    MESSAGE_MODE_COLLECT = 2,   // current message list
    MESSAGE_MODE_DISCARD = 3,
    MESSAGE_MODE_WINDOW = 4,    // message-list window
};

// Formats (at most 500 characters) and emits the text as the mode says; nothing when messages
// are off or the format is empty. Leading "^x" pairs steer the list window and are skipped
// elsewhere. Returns the length of the formatted text, 0 when nothing was emitted.
int Message_Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int Set_Message_Mode(int mode);   // returns the mode
void Message_Output_On(void);
void Message_Output_Off(void);
