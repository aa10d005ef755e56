// Parameter objects of the export library: headers, counted value arrays, their text forms, and the
// TXB text blocks that carry comments of any length.
#include "dezovo/kveparam.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "itools/textfile.h"
#include "itools/text_utils.h"
#include "itools/tracked_alloc.h"

namespace {

const char *const kSource = "dezovo/kveparam";
const char *const kTag = "null";

constexpr int kOpenQuote = 0xAE;    // « in code page 850
constexpr int kCloseQuote = 0xAF;   // »
// A text block stores line ends as this byte, so that every chunk stays on one line.
constexpr char kLineEndMark = '\x01';
// Bytes per chunk of a text block: short lines that any reader of the family can take.
constexpr std::size_t kChunkBytes = 100;
// Upper bound of chunks read for one text block, so that a damaged file cannot keep the reader busy.
constexpr int kMaxChunks = 100000;
// A value array read with counts from the stream grows as its values arrive, by at least this many
// entries: a count in a damaged file never makes us take memory for values the file does not hold.
constexpr int kReadGrowStep = 1024;

char empty_text[1] = "";

void release(void *block) { Tracked_Free(kSource, __LINE__, kTag, block); }

char *copy_text(const char *text) { return Tracked_Strdup(kSource, __LINE__, kTag, text); }

template <class T>
bool resize_array(T *&array, int &count, int n) {
    if (n < 0) n = 0;
    if (n == count) return true;
    if (n == 0) {
        release(array);
        array = nullptr;
        count = 0;
        return true;
    }
    T *block = static_cast<T *>(
        Tracked_Realloc(kSource, __LINE__, kTag, array, static_cast<std::size_t>(n) * sizeof(T)));
    if (block == nullptr) return false;
    for (int i = count; i < n; ++i) block[i] = T{};
    array = block;
    count = n;
    return true;
}

bool resize_ints(KveParamValues *v, int n) { return resize_array(v->ints, v->n_int, n); }
bool resize_doubles(KveParamValues *v, int n) { return resize_array(v->doubles, v->n_double, n); }

bool resize_strings(KveParamValues *v, int n) {
    if (n < 0) n = 0;
    for (int i = n; i < v->n_string; ++i) {
        release(v->strings[i]);
        v->strings[i] = nullptr;
    }
    return resize_array(v->strings, v->n_string, n);
}

// Size for slot i of an array read towards target entries that holds count entries now.
int grown_size(int count, int i, int target) {
    long long n = std::max<long long>(2LL * count, kReadGrowStep);
    n = std::max<long long>(n, i + 1LL);
    return static_cast<int>(std::min<long long>(n, target));
}

// Reads «text» after blanks and line ends into buffer (size bytes): at most size-1 characters are
// kept and the rest of a longer text is passed over up to its », so that the next text reads from
// its own «. Answers the length; 0 with the empty text when the next character is no « (it stays
// in the stream, so that a missing value does not eat the line after it); -1 when the file ends
// before the closing ».
int read_quoted(FILE *stream, char *buffer, int size) {
    buffer[0] = '\0';
    const int first = Skip_Blanks(stream);
    if (first == EOF) return -1;
    if (first != kOpenQuote) {
        std::ungetc(first, stream);
        return 0;
    }
    int stored = 0;
    for (;;) {
        const int c = std::fgetc(stream);
        if (c == EOF) {
            buffer[stored] = '\0';
            return -1;
        }
        if (c == kCloseQuote) break;
        if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return stored;
}

// Passes blanks and line ends; true when the next character is c, which stays in the stream.
bool next_is(FILE *stream, int c) {
    const int next = Skip_Blanks(stream);
    if (next == EOF) return false;
    std::ungetc(next, stream);
    return next == c;
}

}  // namespace

// ---- Header ------------------------------------------------------------------------------------

int Clear_KveParam_Header(KveParam *header) {
    if (header == nullptr) return 0;
    *header = KveParam{};
    return 1;
}

int Set_KveParam_Header(int type, int number, int id, const char *name, KveParam *header) {
    if (header == nullptr) return 0;
    header->type = type;
    header->number = number;
    header->id = id;
    // Copy first: the new name may be the old one itself.
    char *copy = nullptr;
    if (name != nullptr && (copy = copy_text(name)) == nullptr) return 0;
    release(header->name);
    header->name = copy;
    return 1;
}

int Set_KveParam_Text(char *text, KveParam *header) {
    if (header == nullptr) return 0;
    if (text != header->comment) {
        release(header->comment);
        header->comment = text;
    }
    return 1;
}

void Free_KveParam_Header(KveParam *header) {
    if (header == nullptr) return;
    release(header->name);
    release(header->comment);
    header->name = nullptr;
    header->comment = nullptr;
}

int Read_KveParam_Header(FILE *stream, KveParam *header) {
    if (header == nullptr) return 0;
    Free_KveParam_Header(header);
    Clear_KveParam_Header(header);
    if (stream == nullptr) return 0;
    int type = 0, number = 0;
    if (std::fscanf(stream, " %i%d", &type, &number) != 2) return 0;
    char name[KVE_NAME_CHARS + 1];
    if (read_quoted(stream, name, sizeof name) < 0) return 0;
    int rest[2] = {0, 0};   // ID and comment flag; both 0 when the line is missing
    Read_Ints_Line(stream, rest, 2);
    header->type = type;
    header->number = number;
    header->id = rest[0];
    if ((header->name = copy_text(name)) == nullptr) return 0;
    if (rest[1] & 1) {
        header->comment = Read_Text_Block(stream);
        // A header whose comment does not end with its marker was cut short.
        if (!Find_Keyword_Line(stream, "#EOC", 0)) return 0;
    }
    return 1;
}

int Write_KveParam_Header(FILE *stream, const KveParam *header) {
    if (stream == nullptr || header == nullptr) return 0;
    if (std::fprintf(stream, "0x%x %d \xAE" "%s\xAF %d %d\n", static_cast<unsigned>(header->type),
                     header->number, header->name != nullptr ? header->name : "", header->id,
                     header->comment != nullptr ? 1 : 0) < 0)
        return 0;
    if (header->comment != nullptr) {
        if (!Write_Text_Block(stream, header->comment)) return 0;
        if (std::fputs("#EOC\n", stream) < 0) return 0;
    }
    return 1;
}

// ---- Values ------------------------------------------------------------------------------------

int Clear_KveParam_Values(KveParamValues *values) {
    if (values == nullptr) return 0;
    *values = KveParamValues{};
    return 1;
}

int Resize_KveParam_Values(KveParamValues *values, int n_int, int n_double, int n_string) {
    if (values == nullptr) return 0;
    if (!resize_ints(values, n_int)) return 0;
    if (!resize_doubles(values, n_double)) return 0;
    if (!resize_strings(values, n_string)) return 0;
    return 1;
}

void Zero_KveParam_Values(KveParamValues *values) {
    if (values == nullptr) return;
    for (int i = 0; i < values->n_int; ++i) values->ints[i] = 0;
    for (int i = 0; i < values->n_double; ++i) values->doubles[i] = 0;
    for (int i = 0; i < values->n_string; ++i) {
        release(values->strings[i]);
        values->strings[i] = nullptr;
    }
}

void Free_KveParam_Values(KveParamValues *values) {
    if (values == nullptr) return;
    for (int i = 0; i < values->n_string; ++i) release(values->strings[i]);
    release(values->ints);
    release(values->doubles);
    release(values->strings);
    Clear_KveParam_Values(values);
}

int Copy_KveParam_Values(KveParamValues *target, const KveParamValues *source) {
    if (target == nullptr) return 0;
    if (target == source) return 1;   // releasing the target's strings would lose the source's
    if (source == nullptr) return Resize_KveParam_Values(target, 0, 0, 0);
    const int n_int = source->ints != nullptr ? source->n_int : 0;
    const int n_double = source->doubles != nullptr ? source->n_double : 0;
    const int n_string = source->strings != nullptr ? source->n_string : 0;
    if (!Resize_KveParam_Values(target, n_int, n_double, n_string)) return 0;
    if (n_int > 0) std::memcpy(target->ints, source->ints, static_cast<std::size_t>(n_int) * sizeof(int));
    if (n_double > 0)
        std::memcpy(target->doubles, source->doubles, static_cast<std::size_t>(n_double) * sizeof(double));
    for (int i = 0; i < n_string; ++i) {
        release(target->strings[i]);
        target->strings[i] = nullptr;
        if (source->strings[i] != nullptr && (target->strings[i] = copy_text(source->strings[i])) == nullptr)
            return 0;
    }
    return 1;
}

int KveParam_Values_Any(const KveParamValues *values) {
    if (values == nullptr) return 0;
    for (int i = 0; i < values->n_int; ++i)
        if (values->ints[i] != 0) return 1;
    for (int i = 0; i < values->n_double; ++i)
        if (values->doubles[i] != 0) return 1;
    for (int i = 0; i < values->n_string; ++i)
        if (values->strings[i] != nullptr) return 1;
    return 0;
}

int Get_KveParam_Int(const KveParamValues *values, int index) {
    if (values == nullptr || values->ints == nullptr || index < 0 || index >= values->n_int) return 0;
    return values->ints[index];
}

double Get_KveParam_Double(const KveParamValues *values, int index) {
    if (values == nullptr || values->doubles == nullptr || index < 0 || index >= values->n_double) return 0;
    return values->doubles[index];
}

const char *Get_KveParam_String(const KveParamValues *values, int index) {
    if (values == nullptr || values->strings == nullptr || index < 0 || index >= values->n_string)
        return empty_text;
    return values->strings[index];
}

int Get_KveParam_Values(const KveParamValues *values, int int_out[], const int int_defaults[], int n_int,
                        double double_out[], const double double_defaults[], int n_double,
                        const char *string_out[], const char *const string_defaults[], int n_string) {
    // A null record gives the defaults, so that the caller never meets unset outputs.
    static const KveParamValues none;
    const KveParamValues *v = values != nullptr ? values : &none;
    if (int_out != nullptr) {
        for (int i = 0; i < n_int; ++i)
            int_out[i] = i < v->n_int ? v->ints[i] : int_defaults != nullptr ? int_defaults[i] : 0;
    }
    if (double_out != nullptr) {
        for (int i = 0; i < n_double; ++i)
            double_out[i] = i < v->n_double ? v->doubles[i] : double_defaults != nullptr ? double_defaults[i] : 0;
    }
    if (string_out != nullptr) {
        for (int i = 0; i < n_string; ++i)
            string_out[i] = i < v->n_string ? v->strings[i]
                            : string_defaults != nullptr ? string_defaults[i]
                                                         : empty_text;
    }
    return values != nullptr ? 1 : 0;
}

namespace {

// The count a kind reaches when n entries go to the target positions to[] (or 0..n-1).
int put_count(int current, int n, const int to[]) {
    long long needed = n;
    if (to != nullptr) {
        needed = 0;
        for (int i = 0; i < n; ++i) needed = std::max(needed, to[i] + 1LL);
    }
    return static_cast<int>(std::min<long long>(std::max<long long>(current, needed),
                                                std::numeric_limits<int>::max()));
}

template <class T>
void put_numbers(T *target, const T source[], const int from[], int n, const int to[]) {
    for (int i = 0; i < n; ++i) {
        const int t = to != nullptr ? to[i] : i;
        const int f = from != nullptr ? from[i] : i;
        if (t < 0 || f < 0) continue;
        target[t] = source != nullptr ? source[f] : T{};
    }
}

}  // namespace

int Put_KveParam_Values(KveParamValues *values,
                        const int ints[], const int int_from[], int n_int, const int int_to[],
                        const double doubles[], const int double_from[], int n_double, const int double_to[],
                        const char *const strings[], const int string_from[], int n_string,
                        const int string_to[]) {
    if (values == nullptr) return 0;
    n_int = std::max(n_int, 0);
    n_double = std::max(n_double, 0);
    n_string = std::max(n_string, 0);
    if (!resize_ints(values, put_count(values->n_int, n_int, int_to))) return 0;
    put_numbers(values->ints, ints, int_from, n_int, int_to);
    if (!resize_doubles(values, put_count(values->n_double, n_double, double_to))) return 0;
    put_numbers(values->doubles, doubles, double_from, n_double, double_to);
    if (!resize_strings(values, put_count(values->n_string, n_string, string_to))) return 0;
    for (int i = 0; i < n_string; ++i) {
        const int t = string_to != nullptr ? string_to[i] : i;
        const int f = string_from != nullptr ? string_from[i] : i;
        if (t < 0) continue;
        release(values->strings[t]);
        values->strings[t] = nullptr;
        const char *text = strings != nullptr && f >= 0 ? strings[f] : nullptr;
        if (text != nullptr && (values->strings[t] = copy_text(text)) == nullptr) return 0;
    }
    return 1;
}

int Read_KveParam_Values(FILE *stream, int n_int, int n_double, int n_string, KveParamValues *values,
                         int flags) {
    if (values == nullptr) return 0;
    Free_KveParam_Values(values);
    if (stream == nullptr) return 0;
    const int given[3] = {n_int, n_double, n_string};
    int in_stream[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (given[k] < 0) continue;   // the stream has no count of this kind
        const int r = std::fscanf(stream, " %d", &in_stream[k]);
        if (r == EOF) return 0;
        if (r != 1 || in_stream[k] < 0) in_stream[k] = 0;
    }
    // Sized by the stream, the arrays grow while the values arrive; sized by the caller, at once.
    int size[3];
    for (int k = 0; k < 3; ++k) size[k] = (flags & 1) ? in_stream[k] : std::max(given[k], 0);
    if (!(flags & 1) && !Resize_KveParam_Values(values, size[0], size[1], size[2])) return 0;

    for (int i = 0; i < in_stream[0]; ++i) {
        int x = 0;
        if (std::fscanf(stream, " %d", &x) != 1) return 0;
        if (i >= size[0]) continue;   // beyond the record: read and dropped
        if (i >= values->n_int && !resize_ints(values, grown_size(values->n_int, i, size[0]))) return 0;
        values->ints[i] = x;
    }
    for (int i = 0; i < in_stream[1]; ++i) {
        double x = 0;
        if (std::fscanf(stream, " %lf", &x) != 1) return 0;
        if (i >= size[1]) continue;
        if (i >= values->n_double && !resize_doubles(values, grown_size(values->n_double, i, size[1])))
            return 0;
        values->doubles[i] = x;
    }
    for (int i = 0; i < in_stream[2]; ++i) {
        char text[KVE_STRING_CHARS + 1];
        if (read_quoted(stream, text, sizeof text) < 0) return 0;
        if (i >= size[2]) continue;
        if (i >= values->n_string && !resize_strings(values, grown_size(values->n_string, i, size[2])))
            return 0;
        if ((values->strings[i] = copy_text(text)) == nullptr) return 0;
    }
    return 1;
}

int Write_KveParam_Values(FILE *stream, const KveParamValues *values) {
    if (stream == nullptr || values == nullptr) return 0;
    const int n_int = values->ints != nullptr ? values->n_int : 0;
    const int n_double = values->doubles != nullptr ? values->n_double : 0;
    const int n_string = values->strings != nullptr ? values->n_string : 0;
    if (std::fprintf(stream, "%d %d %d\n", n_int, n_double, n_string) < 0) return 0;
    if (n_int > 0) {
        for (int i = 0; i < n_int; ++i)
            if (std::fprintf(stream, " %d", values->ints[i]) < 0) return 0;
        if (std::fputc('\n', stream) == EOF) return 0;
    }
    if (n_double > 0) {
        for (int i = 0; i < n_double; ++i)
            if (std::fprintf(stream, " %.6e", values->doubles[i]) < 0) return 0;
        if (std::fputc('\n', stream) == EOF) return 0;
    }
    for (int i = 0; i < n_string; ++i) {
        const char *text = values->strings[i] != nullptr ? values->strings[i] : "";
        if (std::fprintf(stream, "\xAE" "%s\xAF\n", text) < 0) return 0;
    }
    return 1;
}

// ---- Text blocks and small text routines -------------------------------------------------------

int Write_Text_Block(FILE *stream, const char *text) {
    if (stream == nullptr) return 0;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
    if (std::fprintf(stream, "TXB%d\n", static_cast<int>(length)) < 0) return 0;
    for (std::size_t at = 0; at < length; at += kChunkBytes) {
        const std::size_t end = std::min(length, at + kChunkBytes);
        if (std::fputc(kOpenQuote, stream) == EOF) return 0;
        for (std::size_t i = at; i < end; ++i)
            if (std::fputc(text[i] == '\n' ? kLineEndMark : text[i], stream) == EOF) return 0;
        if (std::fputs("\xAF\n", stream) < 0) return 0;
    }
    return 1;
}

char *Read_Text_Block(FILE *stream) {
    if (stream == nullptr) return nullptr;
    if (!next_is(stream, 'T')) return nullptr;
    std::fgetc(stream);
    int length = 0;
    if (std::fscanf(stream, "XB%d", &length) != 1 || length <= 0) return nullptr;
    // The declared length only bounds what is kept: the text grows with the chunks actually read.
    const std::size_t limit = static_cast<std::size_t>(length);
    std::string text;
    char chunk[QUOTED_FIELD_SIZE];
    for (int chunks = 0; chunks < kMaxChunks && text.size() < limit; ++chunks) {
        if (!next_is(stream, kOpenQuote)) break;   // no further chunk; the next line stays whole
        const int n = Read_Quoted_Field(stream, chunk);
        if (n < 0) break;
        for (int i = 0; i < n && text.size() < limit; ++i) text.push_back(chunk[i] == kLineEndMark ? '\n' : chunk[i]);
    }
    char *block = static_cast<char *>(Tracked_Malloc(kSource, __LINE__, kTag, text.size() + 1));
    if (block == nullptr) return nullptr;
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

char *Dup_String_N(const char *text, int n) {
    if (n < 0) return nullptr;
    char *block = static_cast<char *>(Tracked_Calloc(kSource, __LINE__, kTag, static_cast<std::size_t>(n) + 1, 1));
    if (block == nullptr) return nullptr;
    if (text == nullptr) {
        if (n >= 1) block[0] = '\n';   // the caller's work buffer starts as one empty line
    } else {
        std::memcpy(block, text, strnlen(text, static_cast<std::size_t>(n)));
    }
    return block;
}

int Text_Size(const char *text) {
    if (text == nullptr) return 0;
    const std::size_t n = std::strlen(text);
    return n < static_cast<std::size_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n) + 1
                                                                          : std::numeric_limits<int>::max();
}

char *Free_Text(char *text) {
    release(text);
    return nullptr;
}
