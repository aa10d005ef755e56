// Stdio table handed to the host, and the text-file routines shared by every reader and writer:
// the null-tolerant fprintf, «» texts, keyword lines, line and number readers, field copies.
#include "itools/textfile.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>

#include "zqhost/host.h"
#include "zqhost/platform.h"
#include "zqhost/records.h"

namespace {

constexpr char kOpenQuote = '\xAE';    // « in code page 850
constexpr char kCloseQuote = '\xAF';   // »
constexpr int kFormatShortSize = 100;
constexpr int kKeywordChars = 100;     // a keyword is compared over at most 100 characters
constexpr int kNumberLineChars = 199;  // a line of numbers holds at most 199 characters

char format_short_buffer[kFormatShortSize];

inline bool is_line_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Next character of a line: '\n' for "\r\n" as for "\n", so that files made on Windows read alike.
int get_line_char(FILE *stream) {
    const int c = std::fgetc(stream);
    if (c != '\r') return c;
    const int d = std::fgetc(stream);
    if (d == '\n') return '\n';
    if (d != EOF) std::ungetc(d, stream);
    return c;
}

// Reads one line into buffer (size bytes); a longer line is cut and its rest skipped. The number
// of characters stored, or -1 at the end of the file with nothing read.
int read_cut_line(FILE *stream, char *buffer, int size) {
    int stored = 0;
    int c = get_line_char(stream);
    if (c == EOF) {
        buffer[0] = '\0';
        return -1;
    }
    while (c != EOF && c != '\n') {
        if (stored < size - 1) {
            buffer[stored++] = static_cast<char>(c);
        }
        c = get_line_char(stream);
    }
    buffer[stored] = '\0';
    return stored;
}

KveStdioTable stdio_table = {
    18,
    Plat_Fopen,   // the layer's fopen: the same stream type, with its path rules
    std::fclose,
    std::fread,
    std::fwrite,
    std::ferror,
    Stdio_Fscanf,
    Stdio_Fprintf,
    std::fseek,
    std::ftell,
    std::fsetpos,
    std::fgetpos,
    std::fgets,
    std::fgetc,
    std::fputs,
    std::fputc,
    std::ungetc,
    Stdio_Sscanf,
    Stdio_Sprintf,
};

}  // namespace

int Stdio_Fscanf(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vfscanf(stream, format, args);
    va_end(args);
    return n;
}

int Stdio_Fprintf(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(stream, format, args);
    va_end(args);
    return n;
}

int Stdio_Sscanf(const char *text, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsscanf(text, format, args);
    va_end(args);
    return n;
}

int Stdio_Sprintf(char *out, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsprintf(out, format, args);
    va_end(args);
    return n;
}

void Register_Stdio_Table(void) { KVESetStdioFctPtr(&stdio_table); }

void Init_Mouse_Wheel_and_Stdio(void) {
    Register_Stdio_Table();
    Set_MouseWheel_Activity(1);
}

int Fprintf_Checked(FILE *stream, const char *format, ...) {
    if (stream == nullptr || format == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(stream, format, args);
    va_end(args);
    return n;
}

char *Format_Short(const char *format, ...) {
    format_short_buffer[0] = '\0';
    if (format == nullptr) return format_short_buffer;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(format_short_buffer, kFormatShortSize, format, args);
    va_end(args);
    if (n < 0 || n >= kFormatShortSize) format_short_buffer[0] = '\0';
    return format_short_buffer;
}

int Write_Quoted_String(FILE *stream, const char *text) {
    return Write_Delimited_String(stream, text, kOpenQuote, kCloseQuote);
}

int Write_Delimited_String(FILE *stream, const char *text, char open, char close) {
    if (stream == nullptr) return 1;
    const int n = std::fprintf(stream, "%c%s%c", open, text != nullptr ? text : "", close);
    return n > 0 ? 0 : 1;
}

int Write_Quoted_Line(FILE *stream, const char *text) {
    if (stream == nullptr || text == nullptr) return 1;
    return std::fprintf(stream, "%c%s%c\n", kOpenQuote, text, kCloseQuote) < 0 ? 1 : 0;
}

int Skip_Blanks(FILE *stream) {
    if (stream == nullptr) return EOF;
    int c;
    do {
        c = std::fgetc(stream);
    } while (c != EOF && is_line_blank(c));
    return c;
}

int Read_Quoted_String(FILE *stream, char *buffer) {
    if (buffer == nullptr) return 0;
    buffer[0] = '\0';
    if (stream == nullptr) return 0;
    if (Skip_Blanks(stream) != static_cast<unsigned char>(kOpenQuote)) return 0;
    int stored = 0;
    for (;;) {
        const int c = std::fgetc(stream);
        if (c == EOF || c == static_cast<unsigned char>(kCloseQuote)) break;
        if (stored == QUOTED_STRING_SIZE - 1) break;   // the 100th byte: consumed and dropped
        buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return stored;
}

int Read_Delimited_String(FILE *stream, char *buffer, int size, char open, char close) {
    if (stream == nullptr || buffer == nullptr || size <= 0) return -1;
    char first = '\0';
    if (std::fscanf(stream, " %c", &first) != 1 || first != open) {
        buffer[0] = '\0';
        return 0;
    }
    int stored = 0;
    for (;;) {
        const int c = std::fgetc(stream);
        if (c == EOF || c == static_cast<unsigned char>(close)) break;
        if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
        // else: the field is full; the rest up to the close char is read and dropped
    }
    buffer[stored] = '\0';
    return stored;
}

int Read_Quoted_Text(FILE *stream, char *buffer) {
    if (stream == nullptr || buffer == nullptr) return 1;
    return std::fscanf(stream, " \xAE%100[^\xAF]\xAF", buffer) == 1 ? 0 : 1;
}

int Find_Keyword_Line(FILE *stream, const char *key, int from_start) {
    if (stream == nullptr || key == nullptr || key[0] == '\0') return 0;
    if (from_start) std::rewind(stream);
    const int k = static_cast<int>(std::min<std::size_t>(std::strlen(key), kKeywordChars));
    char head[kKeywordChars + 1];
    while (std::fgets(head, k + 1, stream) != nullptr) {
        const int n = static_cast<int>(std::strlen(head));
        if (n == k && head[n - 1] != '\n') {
            // A full head: the line is at least as long as the key. Move to the next line, then
            // compare; a shorter line was read with its line end and is not a candidate.
            Skip_Line(stream);
            if (std::memcmp(head, key, static_cast<std::size_t>(k)) == 0) return 1;
        }
    }
    return 0;
}

int Skip_Line(FILE *stream) {
    if (stream == nullptr) return EOF;
    int c;
    do {
        c = std::fgetc(stream);
    } while (c != EOF && c != '\n');
    return c;
}

int Read_Line(FILE *stream, char *buffer, int size) {
    if (buffer == nullptr || size < 1) return -1;
    buffer[0] = '\0';
    if (stream == nullptr) return 1;
    int stored = 0;
    for (;;) {
        if (stored == size - 1) {
            // The buffer is full (at once for size 1): the line is cut, its rest and line end
            // are passed over.
            Skip_Line(stream);
            break;
        }
        const int c = get_line_char(stream);
        if (c == EOF || c == '\n') break;
        buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return stored + 1;
}

namespace {

// One line of numbers: tokens converted with conversion until n values or a token that does not
// convert; the rest of the values 0. 0 when no line could be read.
template <class T>
int read_values_line(FILE *stream, T values[], int n, const char *conversion) {
    const int count = values != nullptr ? std::max(n, 0) : 0;
    for (int i = 0; i < count; ++i) values[i] = 0;
    if (stream == nullptr) return 0;
    char line[kNumberLineChars + 1];
    if (read_cut_line(stream, line, sizeof line) < 0) return 0;
    const char *p = line;
    for (int i = 0; i < count; ++i) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == '\0' || std::sscanf(p, conversion, &values[i]) != 1) {
            values[i] = 0;
            break;
        }
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
    }
    return 1;
}

template <class T>
int read_values(FILE *stream, T values[], int n, const char *conversion) {
    if (stream == nullptr || values == nullptr || n <= 0) return 0;
    int read = 0;
    while (read < n && std::fscanf(stream, conversion, &values[read]) == 1) ++read;
    for (int i = read; i < n; ++i) values[i] = 0;
    return read;
}

}  // namespace

int Read_Doubles_Line(FILE *stream, double values[], int n) {
    return read_values_line(stream, values, n, "%lf");
}

int Read_Ints_Line(FILE *stream, int values[], int n) {
    return read_values_line(stream, values, n, "%i");
}

int Read_Doubles(FILE *stream, double values[], int n) { return read_values(stream, values, n, " %lf"); }

int Read_Ints(FILE *stream, int values[], int n) { return read_values(stream, values, n, " %i"); }

int Trim_Text(char *text, int flags) {
    if (text == nullptr) return 0;
    std::size_t n = std::strlen(text);
    if (flags & TRIM_TRAILING) {
        while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) text[--n] = '\0';
    }
    if (flags & TRIM_LEADING) {
        std::size_t lead = 0;
        while (lead < n && std::isspace(static_cast<unsigned char>(text[lead]))) ++lead;
        if (lead > 0) {
            std::memmove(text, text + lead, n - lead + 1);
            n -= lead;
        }
    }
    return static_cast<int>(n);
}

int Copy_Text_Field(const char *source, char *destination, int size, int flags) {
    if (destination == nullptr || size <= 0) return 0;
    const std::size_t field = static_cast<std::size_t>(size) - 1;
    std::size_t n = source != nullptr ? strnlen(source, field) : 0;
    if (n > 0) std::memmove(destination, source, n);   // callers may copy a field onto itself
    destination[n] = '\0';
    if (flags & (TRIM_LEADING | TRIM_TRAILING))
        n = static_cast<std::size_t>(Trim_Text(destination, flags & (TRIM_LEADING | TRIM_TRAILING)));
    if (flags & PAD_TO_SIZE) {
        while (n < field) destination[n++] = ' ';
        destination[n] = '\0';
    }
    return static_cast<int>(n);
}
