// Message output of the shared library code: one module-wide mode decides whether a message
// becomes a host note, a console line, a collected line of the current message list, nothing,
// or a line of the message-list window. The output is the lowest service that reports, so the
// utility layer and the print-list writer use it too; the message lists and their window live
// above (extras/message.h) and take their lines through the two sinks below.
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
// The list window's pixel row for its next line (20 when mode 4 was selected, then per line).
int Message_Window_Cursor_Y(void);

// Where modes 2 and 4 put their text; the message lists install both. collect takes the whole
// text; window_line draws a line (its "^x" pairs already read into the font) at x, y. Without a
// collector mode 2 drops the text; without a window mode 4 behaves as an unknown mode (a note).
using MessageCollectSink = void (*)(const char *text);
using MessageWindowSink = void (*)(int x, int y, int font, const char *line);
void Set_Message_Sinks(MessageCollectSink collect, MessageWindowSink window_line);

// Test support: switch, mode, fallback and window cursor as at program start (sinks stay).
void Message_Output_Reset_For_Tests(void);
