// Versioned text data files: the writer and the field-by-field reader with its version stack.
#include "extras/material/verfile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "extras/message.h"

namespace {

// An empty text is stored as this token, which no other text is written as.
constexpr char kEmptyMarker[] = "!\xA7$%&/()=?";
constexpr unsigned char kBlankSign = 0x8C;   // stands for a blank inside a stored text
constexpr int kTokenChars = VERFILE_TEXT_SIZE - 1;
constexpr int kScratchSize = 316;

struct VerFileState {
    FILE *in = nullptr;
    FILE *out = nullptr;
    double versions[VERFILE_LEVELS] = {};
    int top = 0;
};
VerFileState V;

bool known_type(char type) {
    return type == 'c' || type == 'd' || type == 'i' || type == 's' || type == 't';
}

// Bytes up to 0x20 are passed over; a "#" where a token is expected starts a comment, which runs
// to the line end however long it is.
void skip_blanks_and_comments() {
    if (!V.in) return;
    for (;;) {
        const int c = std::fgetc(V.in);
        if (c == EOF) return;
        if (c <= 0x20) continue;
        if (c == '#') {
            int d;
            do d = std::fgetc(V.in);
            while (d != EOF && d != '\n');
            continue;
        }
        std::ungetc(c, V.in);
        return;
    }
}

// One token as "%s" reads it: up to the next white space. At most size - 1 bytes are stored; the
// rest of a longer token is read and dropped. 1 at the end of the file.
int read_token(char *dst, int size) {
    if (!V.in) return 1;
    int n = 0;
    int c = std::fgetc(V.in);
    if (c == EOF) return 1;
    while (c != EOF && !std::isspace(c)) {
        if (n < size - 1) dst[n++] = char(c);
        c = std::fgetc(V.in);
    }
    if (c != EOF) std::ungetc(c, V.in);
    dst[n] = '\0';
    return 0;
}

void decode_token(char *text) { VerFile_Decode_Text(text); }

// No value of a record reaches this magnitude in the units the records use (stresses in N/mm²,
// moduli, densities in kg/m³, strains, factors, versions); a larger one, an infinity or a NaN
// ("%lf" reads "inf", "nan" and 1e309 as numbers) comes from a damaged file and would pass every
// range check below it into the design. Such a field is a read error.
constexpr double kLargestValue = 1.0e15;

// A number token as "%lf" reads it; false when there is none or it is not a plausible value.
bool read_number(FILE *in, double *value) {
    double v;
    if (!in || std::fscanf(in, "%lf", &v) != 1) return false;
    if (!std::isfinite(v) || std::fabs(v) > kLargestValue) return false;
    *value = v;
    return true;
}

// Half away from zero, within the range of an int.
int rounded_int(double x) {
    if (!(x == x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return int(std::lround(x));
}

// Presence by versions rounded to two decimals: a difference down to -0.005 counts as present
// (with room for the representation error of decimal versions such as 1.995).
bool present_two_decimals(double since) {
    const double d = V.versions[V.top] - since;
    return std::floor(d * 100.0 + 0.5 + 1e-9) >= 0.0;
}

int put(const char *format, ...) __attribute__((format(printf, 1, 2)));
int put(const char *format, ...) {
    if (!V.out) return 1;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(V.out, format, args);
    va_end(args);
    return n < 0 ? 1 : 0;
}

// A token the reader can take back as one token: not empty, no white space or other control
// bytes, and no "#" in front, which would open a comment.
bool readable_token(const char *text) {
    if (text[0] == '\0' || text[0] == '#') return false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (*p <= 0x20 || *p == 0x7F) return false;
    return true;
}

int write_text(const char *value) {
    char buf[VERFILE_TEXT_SIZE];
    std::snprintf(buf, sizeof buf, "%.*s", kTokenChars, value ? value : "");
    if (buf[0] == '\0') return put(" %s ", kEmptyMarker);
    for (char *p = buf; *p; ++p)
        if (*p == ' ') *p = char(kBlankSign);
    if (!readable_token(buf)) return 1;
    return put(" %s ", buf);
}

int store_absent(void *dst, char type, double deflt) {
    switch (type) {
    case 'c': *static_cast<char *>(dst) = 0; break;
    case 'd': *static_cast<double *>(dst) = deflt; break;
    case 'i': *static_cast<int *>(dst) = rounded_int(deflt); break;
    case 's':
    case 't': static_cast<char *>(dst)[0] = '\0'; break;
    default: return 1;
    }
    return 0;
}

int read_present(void *dst, char type) {
    if (!V.in) return 1;
    skip_blanks_and_comments();
    switch (type) {
    case 'c': {
        const int c = std::fgetc(V.in);
        if (c == EOF) return 1;
        *static_cast<char *>(dst) = char(c);
        return 0;
    }
    case 'd': return read_number(V.in, static_cast<double *>(dst)) ? 0 : 1;
    case 'i': {
        // The sign and digits as text, converted with a range check: "%d" (and "%lld") of a number
        // beyond its type's range has no defined result.
        char digits[32];
        if (std::fscanf(V.in, "%31[-+0-9]", digits) != 1) return 1;
        std::fscanf(V.in, "%*[-+0-9]");  // the rest of a longer one: read, and refused below
        char *end = nullptr;
        errno = 0;
        const long long value = std::strtoll(digits, &end, 10);
        if (end == digits || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return 1;
        *static_cast<int *>(dst) = static_cast<int>(value);
        return 0;
    }
    case 's': return read_token(static_cast<char *>(dst), VERFILE_TEXT_SIZE);
    case 't':
        if (read_token(static_cast<char *>(dst), VERFILE_TEXT_SIZE)) return 1;
        decode_token(static_cast<char *>(dst));
        return 0;
    default: return 1;
    }
}

int read_version(double supported) {
    double version;
    skip_blanks_and_comments();
    if (!read_number(V.in, &version)) return 1;
    V.versions[V.top] = version;
    if (version > supported) {
        Message_Printf_Mode(MESSAGE_MODE_NOTE, "%s", "Alte Programmversion -> kann Daten nicht lesen!");
        return 2;
    }
    return 0;
}

}  // namespace

// ---- text conversions --------------------------------------------------------------------------

int VerFile_Encode_Text(char *text) {
    if (!text) return 0;
    if (text[0] == '\0') std::strcpy(text, " ");
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] == ' ') text[n] = char(kBlankSign);
    return n;
}

int VerFile_Decode_Text(char *text) {
    if (!text) return 0;
    if (std::strcmp(text, kEmptyMarker) == 0) {
        text[0] = '\0';
        return 0;
    }
    int n = 0;
    for (; text[n]; ++n)
        if (static_cast<unsigned char>(text[n]) == kBlankSign) text[n] = ' ';
    if (n == 1 && text[0] == ' ') text[0] = '\0';
    return n;
}

// ---- writing -----------------------------------------------------------------------------------

int VerFile_Begin_Write(FILE *out, double version) {
    V.out = out;
    return put(" %lf  # Datenversionsnummer\n", version);
}

int VerFile_Write_StructVersion(double version) {
    return put(" %lf # Strukturversionsnummer\n", version);
}

int VerFile_Write_Field(void *value, char type) {
    if (!value) return 1;
    switch (type) {
    case 'c': return put(" %c ", *static_cast<char *>(value));
    case 'd': return put(" %e ", *static_cast<double *>(value));
    case 'i': return put(" %d ", *static_cast<int *>(value));
    case 's': {
        const char *s = static_cast<const char *>(value);
        if (std::strlen(s) > size_t(kTokenChars) || !readable_token(s)) return 1;
        return put(" %s ", s);
    }
    case 't': return write_text(static_cast<const char *>(value));
    default: return 1;
    }
}

int VerFile_Write_Placeholder(char type) {
    switch (type) {
    case 'c': return put(" %c ", '*');
    case 'd': return put(" %e ", -1.0);
    case 'i': return put(" %d ", 0);
    case 's':
    case 't': return put(" %s ", "***");
    default: return 1;
    }
}

int VerFile_Write_Blob(char **text) {
    if (!V.out) return 1;
    const char *t = text ? *text : nullptr;
    const size_t n = t ? std::strlen(t) : 0;
    if (n > size_t(VERFILE_BLOB_MAX)) return 1;   // the reader would refuse it
    if (n == 0) return put(" 0 ") || put("\n");
    if (put(" %d ", int(n))) return 1;
    if (std::fwrite(t, 1, n, V.out) != n) return 1;
    return put("\n");
}

int VerFile_Write_Comment(const char *text) { return put("# %s\n", text ? text : ""); }
int VerFile_Write_Newline(void) { return put("\n"); }
int VerFile_Write_End_Record(void) { return 0; }

// ---- reading -----------------------------------------------------------------------------------

int VerFile_Begin_Read(FILE *in, double supported) {
    V.top = 0;
    V.in = in;
    double version;
    skip_blanks_and_comments();
    if (!read_number(in, &version)) return 1;  // a NaN would count every field as present
    V.versions[0] = version;
    if (version == -1.0) return -1;
    if (version > supported) {
        Message_Printf_Mode(MESSAGE_MODE_NOTE, "%s", "Alte Programmversion -> kann Daten nicht lesen!");
        return 2;
    }
    return 0;
}

int VerFile_Begin_Record(double supported) {
    if (V.top + 1 >= VERFILE_LEVELS) return 1;   // deeper than the stack
    ++V.top;
    return read_version(supported);
}

int VerFile_Read_Field(void *dst, char type, double since, double deflt) {
    if (!dst || !known_type(type)) return 1;
    if (since > V.versions[V.top]) return store_absent(dst, type, deflt);
    return read_present(dst, type);
}

int VerFile_Read_Text_Default(char *dst, double since, const char *deflt) {
    if (!dst) return 1;
    if (present_two_decimals(since)) return read_present(dst, 't');
    std::snprintf(dst, VERFILE_TEXT_SIZE, "%s", deflt ? deflt : "");
    return 0;
}

int VerFile_Read_Blob(char **dst, double since, const char *deflt) {
    if (!dst) return 1;
    std::free(*dst);
    *dst = nullptr;
    if (!present_two_decimals(since)) {
        if (!deflt) return 0;
        const size_t n = std::strlen(deflt);
        if (n > size_t(VERFILE_BLOB_MAX)) return 1;
        *dst = static_cast<char *>(std::malloc(n + 1));
        if (!*dst) return 1;
        std::memcpy(*dst, deflt, n + 1);
        return 0;
    }
    int length = 0;
    if (read_present(&length, 'i')) return 1;
    if (length < 0 || length > VERFILE_BLOB_MAX) return 1;
    if (length == 0) return 0;
    if (std::fgetc(V.in) == EOF) return 1;   // the blank between the length and the bytes
    char *text = static_cast<char *>(std::malloc(size_t(length) + 1));
    if (!text) return 1;
    if (std::fread(text, 1, size_t(length), V.in) != size_t(length)) {
        std::free(text);
        return 1;
    }
    text[length] = '\0';
    *dst = text;
    return 0;
}

int VerFile_Read_Int(void) {
    int value;
    if (read_present(&value, 'i')) return 1;
    return value;
}

int VerFile_Read_Int_Since(double since, double deflt) {
    if (since > V.versions[V.top]) return rounded_int(deflt);
    return VerFile_Read_Int();
}

int VerFile_Skip_Field(char type) {
    if (!known_type(type)) return 1;
    char scratch[kScratchSize];
    return read_present(scratch, type);
}

int VerFile_Skip_Field_Since(char type, double since) {
    if (!known_type(type)) return 1;
    if (since > V.versions[V.top]) return 0;
    return VerFile_Skip_Field(type);
}

int VerFile_End_Record(void) {
    if (V.top > 0) --V.top;
    return 0;
}

int VerFile_Push_Version(double version) {
    if (V.top + 1 >= VERFILE_LEVELS) return 1;
    V.versions[++V.top] = version;
    return 0;
}

double VerFile_Current_Version(void) { return V.versions[V.top]; }
void VerFile_Set_Current_Version(double version) { V.versions[V.top] = version; }
long VerFile_Tell(void) { return V.in ? std::ftell(V.in) : -1L; }
int VerFile_Seek(long offset) { return V.in && std::fseek(V.in, offset, SEEK_SET) == 0 ? 0 : 1; }
FILE *VerFile_Input_File(void) { return V.in; }
FILE *VerFile_Output_File(void) { return V.out; }
