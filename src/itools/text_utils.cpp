// Text and stream utilities of the screen kit: keyword search in text files, «» fields, trimmed
// and padded copies, German letters between code pages and HTML, file-name check, apostrophes.
#include "itools/text_utils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kBufferChars = TEXT_UTIL_BUFFER_SIZE - 1;   // 511 characters and the terminator
constexpr int kKeywordLineChars = 510;                   // keyword lines are read 510 at a time
constexpr int kHtmlChars = 503;          // HTML output stops after the entity passing this
constexpr unsigned char kOpenQuote = 0xAE;   // «
constexpr unsigned char kCloseQuote = 0xAF;  // »
constexpr char kApostropheStandIn = '\xB4';  // the byte that replaces "'" in texts

// The seven German letters: code page 850, Windows code page, HTML entity.
struct GermanLetter {
    unsigned char cp850;
    unsigned char latin1;
    const char *entity;
};
constexpr GermanLetter kGerman[7] = {
    {142, 196, "&Auml;"}, {153, 214, "&Ouml;"}, {154, 220, "&Uuml;"}, {132, 228, "&auml;"},
    {148, 246, "&ouml;"}, {129, 252, "&uuml;"}, {225, 223, "&szlig;"},
};

// One static buffer per function: each result stays valid until that function's next call.
char trim_buffer[TEXT_UTIL_BUFFER_SIZE];
char pad_buffer[TEXT_UTIL_BUFFER_SIZE];
char to_cp850_buffer[TEXT_UTIL_BUFFER_SIZE];
char to_latin1_buffer[TEXT_UTIL_BUFFER_SIZE];
char html_buffer[TEXT_UTIL_BUFFER_SIZE];
char apostrophe_buffer[TEXT_UTIL_BUFFER_SIZE];

inline bool is_skipped_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// text (null as empty), at most 511 characters, into buffer.
char *copy_limited(char *buffer, const char *text) {
    const std::size_t n = text != nullptr ? strnlen(text, kBufferChars) : 0;
    if (n > 0) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

// Maps the seven letters from one code page to the other in a copy.
char *map_german(char *buffer, const char *text, bool to_cp850) {
    copy_limited(buffer, text);
    for (char *p = buffer; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        for (const GermanLetter &g : kGerman) {
            if (c == (to_cp850 ? g.latin1 : g.cp850)) {
                *p = static_cast<char>(to_cp850 ? g.cp850 : g.latin1);
                break;
            }
        }
    }
    return buffer;
}

int replace_char(char *text, char from, char to) {
    if (text == nullptr) return 0;
    int n = 0;
    for (; text[n] != '\0'; ++n)
        if (text[n] == from) text[n] = to;
    return n;
}

}  // namespace

int Find_Keyword_in_File(const char *key, FILE *stream, int *value) {
    if (key == nullptr || stream == nullptr) return 0;
    std::rewind(stream);
    const std::size_t k = std::strlen(key);
    char line[kKeywordLineChars + 1];
    bool line_start = true;
    while (std::fgets(line, sizeof line, stream) != nullptr) {
        const std::size_t n = std::strlen(line);
        const bool complete = n > 0 && line[n - 1] == '\n';
        // Only the head of a line is a candidate: the continuation of a line longer than the
        // buffer is not a line of its own.
        const bool candidate = line_start;
        line_start = complete;
        if (!candidate || std::strncmp(line, key, k) != 0) continue;
        if (value != nullptr) {
            int v;
            if (std::sscanf(line + std::min(k, n), "%d", &v) == 1) *value = v;
        }
        if (!complete) {   // the stream is to stand after the whole line
            int c;
            do {
                c = std::fgetc(stream);
            } while (c != EOF && c != '\n');
        }
        return 1;
    }
    return 0;
}

int Read_Quoted_Field(FILE *stream, char *buffer) {
    if (buffer != nullptr) buffer[0] = '\0';
    if (stream == nullptr || buffer == nullptr) return -1;
    if (Skip_Blank_Chars(stream) != kOpenQuote) return -1;
    int stored = 0;
    for (;;) {
        if (stored == QUOTED_FIELD_SIZE - 1) break;   // cut after 255: the rest stays unread
        const int c = std::fgetc(stream);
        if (c == EOF || c == kCloseQuote) break;
        buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return stored;
}

int Skip_Blank_Chars(FILE *stream) {
    if (stream == nullptr) return EOF;
    int c;
    do {
        c = std::fgetc(stream);
    } while (c != EOF && is_skipped_blank(c));
    return c;
}

char *Read_Text_Line(char *buffer, int size, FILE *stream) {
    if (buffer == nullptr || stream == nullptr || size <= 0) return nullptr;
    int c = std::fgetc(stream);
    if (c == EOF) return nullptr;
    int stored = 0;
    while (c != EOF && c != '\n') {
        // A line longer than the buffer is cut; its rest is passed over with the line end, so
        // the next read starts at the next line.
        if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
        c = std::fgetc(stream);
    }
    if (stored > 0 && buffer[stored - 1] == '\r') --stored;
    buffer[stored] = '\0';
    return buffer;
}

char *Trim_Blanks_Copy(const char *text) {
    copy_limited(trim_buffer, text);
    std::size_t n = std::strlen(trim_buffer);
    while (n > 0 && trim_buffer[n - 1] == ' ') trim_buffer[--n] = '\0';
    char *p = trim_buffer;
    while (*p == ' ') ++p;
    return p;
}

int Text_Length_Trimmed(const char *text) {
    if (text == nullptr) return 0;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

char *Pad_Text_Copy(const char *text, int n) {
    const std::size_t width = static_cast<std::size_t>(std::clamp(n, 0, kBufferChars));
    std::size_t len = text != nullptr ? strnlen(text, width) : 0;
    if (len > 0) std::memcpy(pad_buffer, text, len);
    while (len < width) pad_buffer[len++] = ' ';
    pad_buffer[width] = '\0';
    return pad_buffer;
}

int Blank_To_Question(char *text) { return replace_char(text, ' ', '?'); }

int Question_To_Blank(char *text) { return replace_char(text, '?', ' '); }

char *Latin1_To_CP850(const char *text) { return map_german(to_cp850_buffer, text, true); }

char *CP850_To_Latin1(const char *text) { return map_german(to_latin1_buffer, text, false); }

char *CP850_To_HTML(const char *text) {
    std::size_t out = 0;
    html_buffer[0] = '\0';
    if (text == nullptr) return html_buffer;
    for (const char *p = text; *p != '\0' && out <= static_cast<std::size_t>(kHtmlChars); ++p) {
        const char *entity = nullptr;
        for (const GermanLetter &g : kGerman)
            if (static_cast<unsigned char>(*p) == g.cp850) entity = g.entity;
        if (entity != nullptr) {
            const std::size_t n = std::strlen(entity);
            std::memcpy(html_buffer + out, entity, n);
            out += n;
        } else {
            html_buffer[out++] = *p;
        }
    }
    html_buffer[out] = '\0';
    return html_buffer;
}

int Check_File_Name(const char *name, int message_flag) {
    if (name == nullptr) return 1;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        if (message_flag) {
            Init_Message();
            Fill_Message("Eine Datei darf weder '.' noch '..' heißen!"_cp);
            Draw_Message();
        }
        return 0;
    }
    static const char kForbidden[] = "\\/:*?\"<>|";
    if (std::strpbrk(name, kForbidden) != nullptr) {
        if (message_flag) {
            Init_Message();
            Fill_Message("Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp);
            Draw_Message();
        }
        return 0;
    }
    return 1;
}

char *Replace_Apostrophes(const char *text) {
    copy_limited(apostrophe_buffer, text);
    replace_char(apostrophe_buffer, '\'', kApostropheStandIn);
    return apostrophe_buffer;
}

void Drop_Sign_Of_Zero(char *text) {
    if (text == nullptr) return;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        // A minus after a digit, a letter or a point is no sign of a number ("1e-05", "10-0").
        if (text[i] != '-' || (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.')))
            continue;
        size_t j = i + 1;
        bool digits = false, nonzero = false;
        for (; text[j] == '.' || text[j] == ',' || (text[j] >= '0' && text[j] <= '9'); ++j) {
            digits = digits || (text[j] >= '0' && text[j] <= '9');
            nonzero = nonzero || (text[j] >= '1' && text[j] <= '9');
        }
        if (!digits || nonzero) continue;
        if (i > 0 && text[i - 1] == ' ')
            text[i] = ' ';
        else
            std::memmove(text + i, text + i + 1, std::strlen(text + i + 1) + 1);
    }
}
