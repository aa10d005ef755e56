// Message output of the shared library code: formats a message and routes it by the module's
// output mode (host note, console, collected, discarded, list window).
#include "itools/message_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "itools/memory.h"
#include "zqhost/host.h"

namespace {

constexpr int kMessageChars = 500;     // a message is cut after 500 characters
constexpr int kCaptionChars = 499;     // a captioned line is cut after 499 characters

// Font code and line advance of the list window; "^b" sets the bold bit, "^p" toggles the plain
// bit, "^2" halves the advance.
constexpr int kWindowFont = 4096;
constexpr int kWindowAdvance = 16;

// Constant-initialised: the message lists install their sinks while static objects are made,
// which may come before or after this module's turn.
struct OutputState {
    int output_on = 1;   // 0: library messages are switched off
    int mode = MESSAGE_MODE_NOTE;
    void *console_fallback = nullptr;
    int cursor_x = 0, cursor_y = 0;   // next line of the list window
    MessageCollectSink collect = nullptr;
    MessageWindowSink window_line = nullptr;
};
constinit OutputState out;

// The text without its leading "^x" pairs, which only the list window reads.
const char *skip_markup_pairs(const char *text) {
    while (text[0] == '^' && text[1] != '\0') text += 2;
    return text;
}

// Mode 4: the line's pairs set font and advance; the list window draws the text at the cursor.
void window_line(char *text) {
    const size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
    int font = kWindowFont;
    int advance = kWindowAdvance;
    const char *p = text;
    while (p[0] == '^' && p[1] != '\0') {
        if (p[1] == 'b') font |= 0x10000;
        else if (p[1] == 'p') font ^= 0x1000;
        else if (p[1] == '2') advance = 8;
        p += 2;
    }
    out.window_line(out.cursor_x, out.cursor_y, font, p);
    out.cursor_y += advance;
}

// The formatted text in the given mode; the previous mode is selected again afterwards.
void emit_in_mode(int mode, const char *format, va_list args) {
    static char text[kMessageChars + 1];
    std::vsnprintf(text, sizeof text, format, args);
    const int previous = out.mode;
    Set_Message_Mode(mode);
    Message_Printf("%s", text);
    Set_Message_Mode(previous);
}

// Caption around the caller's text, emitted unchanged in the given mode (-1: as Message_Printf).
void captioned(int mode, const char *caption, const char *format, va_list args) {
    if (!out.output_on) return;
    char text[kMessageChars + 1];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    char line[kCaptionChars + 1];
    std::snprintf(line, sizeof line, caption, text);
    if (mode < 0) Message_Printf("%s", line);
    else Message_Printf_Mode(mode, "%s", line);
}

}  // namespace

int Set_Message_Mode(int mode) {
    out.mode = mode;
    if (mode == MESSAGE_MODE_WINDOW) {
        out.cursor_x = 15;
        out.cursor_y = 20;
    }
    return mode;
}

int Message_Mode(void) { return out.mode; }
void Message_Output_On(void) { out.output_on = 1; }
void Message_Output_Off(void) { out.output_on = 0; }
int Message_Output_Is_On(void) { return out.output_on; }
void Set_Message_Console_Fallback(void *marker) { out.console_fallback = marker; }
int Message_Window_Cursor_Y(void) { return out.cursor_y; }

void Set_Message_Sinks(MessageCollectSink collect, MessageWindowSink window_line) {
    out.collect = collect;
    out.window_line = window_line;
}

int Message_Printf(const char *format, ...) {
    if (!out.output_on || format == nullptr || format[0] == '\0') return 0;

    char *text = static_cast<char *>(Mem_Realloc(nullptr, kMessageChars + 1, 1));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, kMessageChars + 1, format, args);
    va_end(args);
    const int length = static_cast<int>(std::strlen(text));

    // Without a screen the notes and the list window have nowhere to go: the console takes them.
    if (out.console_fallback && (out.mode == MESSAGE_MODE_NOTE || out.mode == MESSAGE_MODE_WINDOW))
        out.mode = MESSAGE_MODE_CONSOLE;

    switch (out.mode) {
    case MESSAGE_MODE_CONSOLE:
        std::printf("%s\n", skip_markup_pairs(text));
        std::fflush(stdout);
        break;
    case MESSAGE_MODE_COLLECT:
        if (out.collect) out.collect(text);
        break;
    case MESSAGE_MODE_DISCARD:
        break;
    case MESSAGE_MODE_WINDOW:
        if (out.window_line) {
            window_line(text);
            break;
        }
        [[fallthrough]];
    default:
        PrintMessage(skip_markup_pairs(text));
        break;
    }
    Mem_Free(&text);
    return length;
}

void Message_Printf_Mode(int mode, const char *format, ...) {
    if (!out.output_on || format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    emit_in_mode(mode, format, args);
    va_end(args);
}

void Message_Collect_Printf(const char *format, ...) {
    if (!out.output_on || format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    emit_in_mode(MESSAGE_MODE_COLLECT, format, args);
    va_end(args);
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
    ZQ_CAPTIONED(mode < 0 ? out.mode : mode, "^bFEHLER: %s!");
}
void Warning_Message_Mode(int mode, const char *format, ...) {
    ZQ_CAPTIONED(mode < 0 ? out.mode : mode, "^bWARNUNG: %s!");
}
void Hint_Message_Mode(int mode, const char *format, ...) {
    ZQ_CAPTIONED(mode < 0 ? out.mode : mode, "^bHINWEIS: %s.");
}
#undef ZQ_CAPTIONED

void Message_Output_Reset_For_Tests(void) {
    out.output_on = 1;
    out.mode = MESSAGE_MODE_NOTE;
    out.console_fallback = nullptr;
    out.cursor_x = out.cursor_y = 0;
}
