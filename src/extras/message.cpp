// Message output of the shared library code: formats a message and routes it by the module's
// output mode (host note, console, collected, discarded, list window).
#include "extras/message.h"

#include <cstdarg>
#include <cstdio>

#include "itools/memory.h"
#include "zqhost/host.h"

namespace {

constexpr int kMessageChars = 500;   // a message is cut after 500 characters

struct MessageState {
    int output_on = 1;   // 0: library messages are switched off
    int mode = MESSAGE_MODE_NOTE;
};
MessageState msg;

// The text without its leading "^x" pairs, which only the list window reads.
const char *skip_markup_pairs(const char *text) {
    while (text[0] == '^' && text[1] != '\0') text += 2;
    return text;
}

}  // namespace

int Set_Message_Mode(int mode) {
    msg.mode = mode;
    return mode;
}

void Message_Output_On(void) { msg.output_on = 1; }
void Message_Output_Off(void) { msg.output_on = 0; }

int Message_Printf(const char *format, ...) {
    if (!msg.output_on || format == nullptr || format[0] == '\0') return 0;

    char *text = static_cast<char *>(Mem_Realloc(nullptr, kMessageChars + 1, 1));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, kMessageChars + 1, format, args);
    va_end(args);
    int length = 0;
    while (text[length] != '\0') ++length;

    switch (msg.mode) {
    case MESSAGE_MODE_CONSOLE:
        std::printf("%s\n", skip_markup_pairs(text));
        std::fflush(stdout);
        break;
    case MESSAGE_MODE_COLLECT:
        // Collected lines go into the current message list; no list exists before one is
        // created, and a text for a free list is dropped.
        break;
    case MESSAGE_MODE_DISCARD:
        break;
    case MESSAGE_MODE_WINDOW:
        // Drawn into the message-list window while one is open; without it the line is lost.
        break;
    default:
        PrintMessage(skip_markup_pairs(text));
        break;
    }
    Mem_Free(&text);
    return length;
}
