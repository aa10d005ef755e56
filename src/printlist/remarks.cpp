// Preliminary remarks ("Vorbemerkungen") at the head of a calculation, and the remark text of the
// print-options records: line wrapping and the counted form in record files.
#include "printlist/remarks.h"

#include <cstring>
#include <new>
#include <string>

#include "itools/text_fields.h"
#include "itools/tracked_alloc.h"
#include "printlist/oli_writer.h"
#include "printlist/user_comment.h"

namespace {

constexpr double kSpaceAfterCm = 0.3;
// Memory reserved ahead while a remark is read: enough for most remarks at once, never the length
// a damaged file claims.
constexpr int kReadAhead = 4096;

}  // namespace

void Oli_Preliminary_Remarks(FILE *stream, const char *text) {
    if (stream == nullptr || text == nullptr || text[0] == '\0') return;
    Oli_Printf(stream, "\xCEHVorbemerkungen\n");
    Print_User_Comment(stream, text);
    Oli_Add_Vertical_Space(kSpaceAfterCm);
}

int Wrap_Remark_Lines(char *text) {
    if (text == nullptr) return 0;
    int lines = 0;
    char *line = text;
    for (;;) {
        char *end = std::strchr(line, '\n');
        if (end == nullptr) break;  // the last line stays as it is
        if (end - line > REMARK_LINE_WIDTH) {
            char *blank = nullptr;
            for (char *p = line; p < line + REMARK_LINE_WIDTH; ++p)
                if (*p == ' ') blank = p;
            // A blank at the very start would leave the rest as long as before; the scan always
            // moves on past the break, so every pass shortens what is left and the wrap ends.
            if (blank != nullptr) {
                *blank = '\n';
                ++lines;
                line = blank + 1;  // the rest of the line is scanned again
                continue;
            }
        }
        ++lines;
        line = end + 1;
    }
    return lines;
}

int Write_Remark_Text(FILE *stream, char *text) {
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    if (std::fprintf(stream, " %d", length) < 0) return 1;
    if (length != 0) {
        Blank_To_Tilde(text);
        const int written = std::fprintf(stream, " %s", text);
        Tilde_To_Blank(text);
        if (written < 0) return 1;
    }
    return std::fputc('\n', stream) == EOF ? 1 : 0;
}

int Read_Remark_Text(FILE *stream, int length, char **text) {
    *text = nullptr;
    if (length < 1) return 0;
    if (std::fgetc(stream) == EOF) return 1;
    std::string collected;
    collected.reserve(static_cast<std::size_t>(length < kReadAhead ? length : kReadAhead));
    while (static_cast<int>(collected.size()) < length) {
        const int c = std::fgetc(stream);
        if (c == EOF) return 1;
        if (c == '\r') {
            const int next = std::fgetc(stream);
            if (next == '\n') {
                collected.push_back('\n');
                continue;
            }
            if (next != EOF) std::ungetc(next, stream);
        }
        collected.push_back(static_cast<char>(c));
    }
    char *block = static_cast<char *>(Tracked_Calloc(__FILE__, __LINE__, "null", collected.size() + 1, 1));
    if (block == nullptr) throw std::bad_alloc();  // the remark is there: memory exhausted
    std::memcpy(block, collected.data(), collected.size());
    Tilde_To_Blank(block);
    *text = block;
    return 0;
}
