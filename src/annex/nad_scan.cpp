// Number and token reading of the annex files: bounded tokens, whole-token numbers, lines.
#include "annex/nad_scan.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A number token is short; anything longer than this is no number of ours and fails the parse.
constexpr std::size_t kNumberToken = 64;

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int NAD_Scan_Token(FILE *file, char *out, std::size_t size) {
    if (!file || !out || size == 0) return 0;
    int c;
    do {
        c = std::fgetc(file);
    } while (c != EOF && is_space(c));
    if (c == EOF) {
        out[0] = '\0';
        return 0;
    }
    std::size_t n = 0;
    while (c != EOF && !is_space(c)) {
        if (n + 1 < size) out[n++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    if (c != EOF) std::ungetc(c, file);  // the separator stays, as after a scanf conversion
    out[n] = '\0';
    return 1;
}

int NAD_Parse_Int(const char *token, int *value) {
    if (!token || !*token) return 0;
    errno = 0;
    char *end = nullptr;
    const long v = std::strtol(token, &end, 10);
    if (end == token || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    if (value) *value = static_cast<int>(v);
    return 1;
}

int NAD_Parse_Double(const char *token, double *value) {
    if (!token || !*token) return 0;
    // Only decimal notation: strtod would also take "nan", "inf" and hexadecimal floats.
    for (const char *p = token; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (!(std::isdigit(ch) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E')) return 0;
    }
    char *end = nullptr;
    const double v = std::strtod(token, &end);
    if (end == token || *end != '\0' || !std::isfinite(v)) return 0;
    if (value) *value = v;
    return 1;
}

namespace {

// Reads one number token. As after a failed scanf conversion, a token that is no number stays unread
// (only the white space before it is consumed), so that a line reader behind us still sees a
// keyword line such as "#NAD" that ends an older block.
template <class Parse>
int scan_number(FILE *file, Parse parse) {
    if (!file) return 0;
    int c;
    do {
        c = std::fgetc(file);
    } while (c != EOF && is_space(c));
    if (c == EOF) return 0;
    std::ungetc(c, file);
    const long start = std::ftell(file);
    char token[kNumberToken];
    if (!NAD_Scan_Token(file, token, sizeof token)) return 0;
    const bool cut = std::strlen(token) + 1 >= sizeof token;  // too long for a number of ours
    if (!cut && parse(token)) return 1;
    if (start >= 0) std::fseek(file, start, SEEK_SET);
    return 0;
}

}  // namespace

int NAD_Scan_Int(FILE *file, int *value) {
    return scan_number(file, [&](const char *t) { return NAD_Parse_Int(t, value); });
}

int NAD_Scan_Double(FILE *file, double *value) {
    return scan_number(file, [&](const char *t) { return NAD_Parse_Double(t, value); });
}

int NAD_Scan_Doubles(FILE *file, double *values, int count) {
    for (int i = 0; i < count; ++i)
        if (!NAD_Scan_Double(file, &values[i])) return 0;
    return 1;
}

int NAD_Read_Line(FILE *file, char *out, std::size_t size) {
    if (!file || !out || size == 0) return 0;
    std::size_t n = 0;
    int c = std::fgetc(file);
    if (c == EOF) {
        out[0] = '\0';
        return 0;
    }
    while (c != EOF && c != '\n') {
        if (n + 1 < size) out[n++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    if (n > 0 && out[n - 1] == '\r') --n;
    out[n] = '\0';
    return 1;
}

void NAD_Copy_Text(char *dst, std::size_t size, const char *src) {
    if (!dst || size == 0) return;
    if (!src) src = "";
    std::size_t n = std::strlen(src);
    if (n >= size) n = size - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}
