// Keyword number files: the number rule of a token, the block reader, the column reader and writer,
// and the static line reader.
#include "screenkit/keyword_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double g_columns[KEYWORD_COLUMN_VALUES];
char g_line[KEYWORD_LINE_MAX + 1];

// Blanks, tabs and semicolons separate numbers alike: files typed by hand use blanks, spreadsheets
// and frame programs export tab- or semicolon-separated columns.
bool Separator(char c) { return c == ' ' || c == '\t' || c == ';'; }

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The next line without its line end, cut to KEYWORD_LINE_MAX characters (the rest of a longer
// line is passed over), and its length: a NUL byte stays in the line as a byte of it (a line
// counted by its first NUL would lose its rest, and its end would be taken from the next line).
// False at the end of the file.
bool Read_Line(FILE *f, char (&line)[KEYWORD_LINE_MAX + 2], size_t &n) {
    n = 0;
    int c = std::getc(f);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(f))
        if (n < KEYWORD_LINE_MAX) line[n++] = static_cast<char>(c);
    if (n > 0 && line[n - 1] == '\r') --n;
    line[n] = '\0';
    return true;
}

// A line as the end record keeps it: NUL bytes left out (they would end the text early).
void Keep_Text(char (&to)[KEYWORD_LINE_MAX + 1], const char *from, size_t n) {
    size_t k = 0;
    for (size_t i = 0; i < n && k < KEYWORD_LINE_MAX; ++i)
        if (from[i] != '\0') to[k++] = from[i];
    to[k] = '\0';
}

// The digits of a token with thousands signs as a plain decimal text ("1,234.5" as "1234.5",
// "12.345.678" as "12345678"), or false when the token is not written so: a sign, one to three
// digits, groups of the thousands sign and exactly three digits, and where the token goes on, the
// decimal sign and at least one digit. A group of other than three digits is no thousands sign but
// two numbers run together or a mistyped one: read, it would give a value off by a power of ten.
bool Thousands_Digits(const char *p, const char *end, char thousands, char decimal, std::string &plain) {
    const char *q = p;
    if (q < end && (*q == '-' || *q == '+')) plain += *q++;
    int lead = 0;
    for (; q < end && Digit(*q); ++q, ++lead) plain += *q;
    if (lead < 1 || lead > 3) return false;
    int groups = 0;
    for (; q < end && *q == thousands; ++groups) {
        ++q;
        for (int k = 0; k < 3; ++k, ++q) {
            if (q == end || !Digit(*q)) return false;
            plain += *q;
        }
    }
    if (groups == 0) return false;
    if (q == end) return true;
    if (*q != decimal) return false;
    plain += '.';
    int decimals = 0;
    for (++q; q < end && Digit(*q); ++q, ++decimals) plain += *q;
    return decimals > 0 && q == end;
}

char Other_Sign(char sign) { return sign == ',' ? '.' : ','; }

// The last comma or point of a token that holds one.
char Last_Sign(const char *p, const char *end) {
    while (end > p && end[-1] != ',' && end[-1] != '.') --end;
    return end > p ? end[-1] : 0;
}

// The open form: one sign, one comma or one point, that may be a thousands sign as well as the
// decimal sign: a sign, one to three digits not led by 0 (a thousands group never is), the comma or
// point and exactly three digits ("1.245", "-1,380").
bool Open_Form(const char *p, const char *end) {
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char *digits = p;
    while (p < end && Digit(*p)) ++p;
    const long lead = p - digits;
    if (lead < 1 || lead > 3 || *digits == '0' || p == end || (*p != ',' && *p != '.')) return false;
    return end - p == 4 && Digit(p[1]) && Digit(p[2]) && Digit(p[3]);
}

// The end of the token that begins at p.
const char *Token_End(const char *p, const char *eol) {
    while (p < eol && !Separator(*p)) ++p;
    return p;
}

bool Is_Number(const char *p, const char *end, double &v) {
    return Keyword_Number(p, static_cast<size_t>(end - p), &v) != KEYWORD_NO_NUMBER;
}

// The most numbers in one run among the tokens after `p` on the line: a name written before its
// row's numbers shows itself by the numbers that follow its words ("LK 1 Feld max M;100;20;30").
int Numbers_After(const char *p, const char *eol) {
    int most = 0, run = 0;
    for (;;) {
        while (p < eol && Separator(*p)) ++p;
        if (p == eol) return most;
        const char *end = Token_End(p, eol);
        double v = 0;
        run = Is_Number(p, end, v) ? run + 1 : 0;
        most = std::max(most, run);
        p = end;
    }
}

// Passes over the separators at p; true when a semicolon or a tab was among them: the values of
// the line are cells of a table (a spreadsheet's CSV, a frame program's export).
bool Skip_Separators(const char *&p, const char *eol) {
    bool cells = false;
    for (; p < eol && Separator(*p); ++p) cells = cells || *p != ' ';
    return cells;
}

// The rows of a read copied into the caller's arrays (stride values a row, text_len signs a name).
void Copy_Rows(const KeywordBlock &b, double values[], int stride, char texts[], int text_len) {
    for (size_t r = 0; r < b.rows.size(); ++r) {
        for (int i = 0; i < b.per_row; ++i)
            values[r * static_cast<size_t>(stride) + static_cast<size_t>(i)] =
                b.values[r * static_cast<size_t>(b.per_row) + static_cast<size_t>(i)];
        if (texts && text_len > 0 && r < b.names.size()) {
            char *text = texts + r * static_cast<size_t>(text_len);
            const size_t n = std::min(b.names[r].size(), static_cast<size_t>(text_len - 1));
            std::memcpy(text, b.names[r].data(), n);
            text[n] = '\0';
        }
    }
}

// The rest of the line after a row, from p, as the row's name: NUL bytes left out (and counted for
// the caller's note) so that the signs after one stay, cut to name_size - 1 signs. Among blanks the
// rest stands as it is, a tab a blank (as a separator it parts the name's words, and a name is one
// line of text). In a table of cells the name is the text of the cells: a spreadsheet closes every
// cell of a row with its separator, leaves a column without text empty and may pad a cell with
// blanks, none of which is part of a name; a further column (the situation, a remark) is joined to
// it by a blank.
void Take_Name(const char *p, const char *eol, int name_size, bool cells, std::string &name, int &nuls) {
    name.clear();
    nuls = 0;
    std::string text;
    for (; p < eol; ++p) {
        if (*p == '\0') ++nuls;
        else text += *p == '\t' && !cells ? ' ' : *p;
    }
    if (cells) {
        std::string cell;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != ';' && text[i] != '\t') {
                cell += text[i];
                continue;
            }
            const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
            if (first != std::string::npos) name += (name.empty() ? "" : " ") + cell.substr(first, last - first + 1);
            cell.clear();
        }
    } else {
        name = std::move(text);
    }
    if (name.size() + 1 > static_cast<size_t>(name_size)) name.resize(static_cast<size_t>(std::max(name_size - 1, 0)));
}

}  // namespace

KeywordSigns Keyword_Signs(const char *text, size_t n) {
    if (text == nullptr) return {0, 0};
    const char *end = text + n;
    const long commas = std::count(text, end, ','), points = std::count(text, end, '.');
    if (commas > 0 && points > 0) return {Last_Sign(text, end), 0};
    if (commas > 1 || points > 1) return {commas > 1 ? '.' : ',', 0};
    if (commas == 0 && points == 0) return {0, 0};
    const char sign = commas ? ',' : '.';
    if (Open_Form(text, end)) return {0, sign};
    return {sign, 0};
}

KeywordNumber Keyword_Number(const char *text, size_t n, double *value, char decimal) {
    if (text == nullptr || n == 0 || n > KEYWORD_LINE_MAX || std::memchr(text, '\0', n)) return KEYWORD_NO_NUMBER;
    // A control sign before the digits (a form feed glued to a page's first value) is no part of a
    // number: strtod would pass over it.
    if (std::isspace(static_cast<unsigned char>(text[0]))) return KEYWORD_NO_NUMBER;
    const char *end = text + n;
    // The token's thousands sign: the sign beside the decimal sign it shows (both signs, or one
    // sign in groups), or the sign of the open form where the file's decimal sign is the other.
    const KeywordSigns signs = Keyword_Signs(text, n);
    char thousands = 0, point = signs.decimal;
    if (signs.open && decimal == Other_Sign(signs.open)) {
        thousands = signs.open;
        point = decimal;
    } else if (signs.decimal && std::memchr(text, Other_Sign(signs.decimal), n)) {
        thousands = Other_Sign(signs.decimal);
    }
    std::string plain;
    KeywordNumber kind = KEYWORD_NUMBER;
    if (thousands) {
        if (!Thousands_Digits(text, end, thousands, point, plain)) return KEYWORD_NO_NUMBER;
        kind = KEYWORD_THOUSANDS_NUMBER;
    } else {
        plain.assign(text, n);
        std::replace(plain.begin(), plain.end(), ',', '.');
    }
    // Read as double, the value is kept as the file writes it (262.40 stays 262.40, where a
    // single-precision conversion would give 262.399994). A token of any length converts: a
    // spreadsheet writes a double's exact decimal expansion
    // ("1130.2000000000000454747350886464118957519531250000000000000000000", 67 signs).
    char *stop = nullptr;
    const double v = std::strtod(plain.c_str(), &stop);
    if (stop != plain.c_str() + plain.size()) return KEYWORD_NO_NUMBER;  // not the whole token
    if (value) *value = v;
    return kind;
}

namespace {

// A read of a block between its lines: the row being read and what the next line needs to know.
struct BlockRead {
    KeywordBlock &b;
    FILE *stream;
    int per_row, max_rows, name_size;
    int count = 0, filled = 0, line_number = 0, last_value_line = 0;
    KeywordRow row{};  // the row being read
    // Once a line of the block has parted its values by semicolons or tabs, the block is a table
    // of cells, and each of its lines is a row: a row that lacks a value there has an empty cell,
    // and the next line's numbers belong to another combination.
    bool cells = false;
    // The values whose reading waits for the block's decimal sign (the open form) or that a note
    // names (read with thousands signs): their place in values and their text.
    struct Pending {
        size_t index;
        KeywordValueText value;
        bool open;
    };
    std::vector<Pending> pending{};
    bool comma_plain = false, point_plain = false;  // the value that shows a sign has it alone
    char open_text[KEYWORD_LINE_MAX + 1] = "";      // the line of the first value of the open form
};

// The reading ends at this line, for the reason given.
void End_At(BlockRead &r, int reason, const char *line, size_t length) {
    KeywordBlockEnd &e = r.b.end;
    e.reason = reason;
    e.line = r.line_number;
    Keep_Text(e.text, line, length);
}

// What the value of the token p..end read as kind shows of the decimal sign, and whether it waits
// for the block's decimal sign or is one a note names.
void Note_Signs(BlockRead &r, const char *p, const char *end, KeywordNumber kind, double v, const char *line,
                size_t length) {
    KeywordBlock &b = r.b;
    const KeywordSigns signs = Keyword_Signs(p, static_cast<size_t>(end - p));
    const auto value = [&] { return KeywordValueText{r.line_number, r.count, std::string(p, end), v}; };
    if (signs.decimal) {
        // The first value that shows the sign, one that holds it alone rather than one with
        // thousands signs: the plainer example of the two for a note.
        KeywordValueText &shown = signs.decimal == ',' ? b.comma_shown : b.point_shown;
        bool &plain = signs.decimal == ',' ? r.comma_plain : r.point_plain;
        if (shown.line == 0 || (!plain && kind == KEYWORD_NUMBER)) {
            shown = value();
            plain = kind == KEYWORD_NUMBER;
        }
    }
    if (signs.open && r.open_text[0] == '\0') Keep_Text(r.open_text, line, length);
    if (signs.open || kind == KEYWORD_THOUSANDS_NUMBER) r.pending.push_back({b.values.size(), value(), signs.open != 0});
}

// The decimal sign of the block, once its values are read: the one they show. The values of the
// open form are read by it; where the values show both signs, none of the block is taken, since
// each value of the open form is then a thousand times one or the other, with nothing to tell
// which. Answers the rows the block keeps.
int Settle_Decimal_Sign(BlockRead &r) {
    KeywordBlock &b = r.b;
    const bool comma = b.comma_shown.line > 0, point = b.point_shown.line > 0;
    b.decimal = comma && !point ? ',' : point && !comma ? '.' : 0;
    std::vector<KeywordValueText> open;
    for (BlockRead::Pending &q : r.pending) {
        if (q.index >= b.values.size()) continue;  // a row left unfinished
        if (!q.open) {
            b.thousands.push_back(q.value);
            continue;
        }
        if (comma && point) {
            open.push_back(q.value);
            continue;
        }
        const std::string &t = q.value.text;
        if (Keyword_Number(t.data(), t.size(), &q.value.value, b.decimal) == KEYWORD_THOUSANDS_NUMBER)
            b.thousands.push_back(q.value);
        else if (b.decimal == 0)
            open.push_back(q.value);
        b.values[q.index] = q.value.value;
    }
    b.open = std::move(open);
    if (!(comma && point) || b.open.empty()) return r.count;
    KeywordBlockEnd refused{};
    refused.reason = KEYWORD_END_DECIMAL_SIGNS;
    refused.line = b.open.front().line;
    std::memcpy(refused.text, r.open_text, sizeof refused.text);
    refused.utf8_mark = b.end.utf8_mark;
    b.end = refused;
    b.values.clear();
    b.names.clear();
    b.rows.clear();
    return 0;
}

// The values of one data line of the block (line_start: where it begins in the stream), and with
// names the name after a row; true when the line was read whole, false when the reading ends at it.
// *stored: a value of the line was taken.
bool Read_Data_Line(BlockRead &r, long line_start, const char *line, size_t length, bool *stored) {
    KeywordBlock &b = r.b;
    const char *const eol = line + length;
    const char *p = line;
    *stored = false;
    for (;;) {
        const char *const run = p;
        r.cells = Skip_Separators(p, eol) || r.cells;
        // A cell of the table left empty before a value: a semicolon at the head of the line, or
        // two between the values of a row (blanks and tabs may align columns, a semicolon always
        // closes a cell).
        const long semicolons = std::count(run, p, ';');
        const bool empty_cell = (run == line && semicolons >= 1) || (r.filled > 0 && semicolons >= 2);
        if (p == eol) {
            if (r.filled == 0 || !r.cells) return true;
            // A row of a table ends with its line: never continued from the next one.
            End_At(r, KEYWORD_END_SHORT_ROW, line, length);
            return false;
        }
        if (r.filled == 0 && r.count >= r.max_rows) {
            // Data beyond the capacity: stop before it and let the caller say so.
            b.truncated = true;
            if (!*stored) std::fseek(r.stream, line_start, SEEK_SET);
            End_At(r, KEYWORD_END_CAPACITY, line, length);
            return false;
        }
        const char *end = Token_End(p, eol);
        double v = 0;
        const KeywordNumber kind = Keyword_Number(p, static_cast<size_t>(end - p), &v);
        if (kind == KEYWORD_NO_NUMBER) {
            End_At(r, KEYWORD_END_NOT_A_NUMBER, line, length);
            Keep_Text(b.end.token, p, static_cast<size_t>(end - p));
            b.end.numbers_after = Numbers_After(end, eol);
            return false;
        }
        if (empty_cell) {
            // The number belongs to a later column: taken here, it would stand in the place of the
            // empty one.
            End_At(r, KEYWORD_END_SHORT_ROW, line, length);
            b.end.empty_cell = 1;
            return false;
        }
        if (r.filled == 0) r.row = KeywordRow{r.line_number, 0, 0};
        Note_Signs(r, p, end, kind, v, line, length);
        b.values.push_back(v);
        *stored = true;
        r.last_value_line = r.line_number;
        p = end;
        if (++r.filled < r.per_row) continue;
        r.filled = 0;
        ++r.count;
        if (r.name_size <= 0) {
            b.rows.push_back(r.row);
            continue;  // further numbers on the line start the next row
        }
        r.cells = Skip_Separators(p, eol) || r.cells;
        // A name that begins with a number: a fourth number, or numbers of the next combination
        // taken into this one; the caller says so.
        double first = 0;
        r.row.numeric_name = p < eol && Is_Number(p, Token_End(p, eol), first) ? r.line_number : 0;
        b.names.emplace_back();
        Take_Name(p, eol, r.name_size, r.cells, b.names.back(), r.row.text_nuls);
        b.rows.push_back(r.row);
        return true;  // the next row starts on the next line
    }
}

}  // namespace

int Read_Keyword_Block(FILE *stream, int per_row, int max_rows, int name_size, char key,
                       KeywordBlock *block) {
    if (!block) return 0;
    KeywordBlock &b = *block;
    b = KeywordBlock{};
    b.per_row = per_row;
    if (!stream || per_row < 1 || per_row > KEYWORD_MAX_PER_ROW) return 0;
    KeywordBlockEnd &e = b.end;
    BlockRead r{b, stream, per_row, max_rows, name_size};
    char line[KEYWORD_LINE_MAX + 2];
    char current = 0;        // lines before the first "#" line belong to key 0
    bool in_block = false;   // a line of the wanted block was read (the next "#" line ends it)
    bool found = key == 0;   // the block's "#" line was met
    int block_line = 0, first_line = 0;
    char block_text[KEYWORD_LINE_MAX + 1] = "", first_text[KEYWORD_LINE_MAX + 1] = "";
    char value_text[KEYWORD_LINE_MAX + 1] = "";  // the line of the last value read
    e.reason = KEYWORD_END_FILE;
    for (;;) {
        const long line_start = std::ftell(stream);
        size_t length = 0;
        if (!Read_Line(stream, line, length)) break;
        ++r.line_number;
        if (line_start == 0) {
            // A spreadsheet's "CSV UTF-8" begins with the byte-order mark EF BB BF: passed over,
            // it tells the caller that the texts are UTF-8. A UTF-16 file (FF FE or FE FF) holds
            // every sign in two bytes: nothing of it reads, and the caller can say why.
            if (length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) {
                std::memmove(line, line + 3, length - 2);
                length -= 3;
                e.utf8_mark = 1;
            } else if (length >= 2 && (std::memcmp(line, "\xFF\xFE", 2) == 0 || std::memcmp(line, "\xFE\xFF", 2) == 0)) {
                e.utf16_mark = 1;
            }
        }
        if (first_line == 0 && std::any_of(line, line + length, [](char c) { return c != ' ' && c != '\t'; })) {
            first_line = r.line_number;
            Keep_Text(first_text, line, length);
        }
        if (line[0] == '#') {
            if (in_block) {  // the next block begins: leave the stream at its line
                std::fseek(stream, line_start, SEEK_SET);
                End_At(r, KEYWORD_END_NEXT_BLOCK, line, length);
                break;
            }
            current = line[1];
            if (current == key && !found) {
                found = true;
                block_line = r.line_number;
                Keep_Text(block_text, line, length);
            }
            continue;
        }
        if (current != key) continue;
        in_block = true;
        bool stored = false;
        const bool whole = Read_Data_Line(r, line_start, line, length, &stored);
        if (stored) Keep_Text(value_text, line, length);
        if (!whole) break;
    }
    e.filled = r.filled;
    if (r.filled > 0) {
        // A row that was begun and not finished: its line is the one to name (where the reading
        // found no further number for it). Its values are no row.
        b.values.resize(static_cast<size_t>(r.count) * static_cast<size_t>(per_row));
        e.row_line = r.row.line;
        if (e.reason == KEYWORD_END_FILE || e.reason == KEYWORD_END_NEXT_BLOCK) {
            e.line = r.last_value_line;
            std::memcpy(e.text, value_text, sizeof e.text);
        }
    }
    r.count = Settle_Decimal_Sign(r);
    if (!found) {
        e.reason = KEYWORD_END_NO_BLOCK;
        e.line = first_line;
        std::memcpy(e.text, first_text, sizeof e.text);
    } else if (r.count == 0 && r.filled == 0 && (e.reason == KEYWORD_END_FILE || e.reason == KEYWORD_END_NEXT_BLOCK)) {
        e.reason = KEYWORD_END_EMPTY_BLOCK;
        e.line = block_line;
        std::memcpy(e.text, block_text, sizeof e.text);
    }
    return r.count;
}

int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows) {
    if (!stream || per_row < 1 || per_row > KEYWORD_MAX_PER_ROW) return 0;
    if (per_row > capacity || stride < per_row || !values) {
        if (rows) *rows = 0;
        return 0;
    }
    KeywordBlock b;
    const int n = Read_Keyword_Block(stream, per_row, (capacity - per_row) / stride + 1, texts ? text_len : 0, key, &b);
    Copy_Rows(b, values, stride, texts, text_len);
    if (rows) *rows = n;
    return n > 0 ? 1 : 0;
}

int Read_Keyword_Columns(FILE *stream, double col1[], double col2[], double col3[], int columns,
                         int *rows, int max_rows, char key) {
    if (columns < 1 || columns > 3 || max_rows < 1) return 0;
    max_rows = std::min(max_rows, KEYWORD_COLUMN_VALUES / columns);
    KeywordBlock b;
    const int n = Read_Keyword_Block(stream, columns, max_rows, 0, key, &b);
    if (rows) *rows = n;
    double *cols[3] = {col1, col2, col3};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columns; ++c)
            if (cols[c]) cols[c][r] = b.values[static_cast<size_t>(r * columns + c)];
    return n > 0 ? 1 : 0;
}

int Write_Keyword_Columns(FILE *stream, const double col1[], const double col2[], const double col3[],
                          int columns, int rows, const char *key) {
    if (!stream || columns < 1 || columns > 3) return 0;
    if (!key) key = "";
    rows = std::min(rows, KEYWORD_COLUMN_VALUES / columns);
    if (rows <= 0) return std::fprintf(stream, "#%s\n\n", key) < 0 ? 0 : 1;
    const double *cols[3] = {col1, col2, col3};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) g_columns[r * columns + c] = cols[c] ? cols[c][r] : 0.0;
    if (std::fprintf(stream, "#%s\n", key) < 0) return 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            if (std::fprintf(stream, " %f", g_columns[r * columns + c]) < 0) return 0;
        if (std::fputc('\n', stream) == EOF) return 0;
    }
    return std::fputc('\n', stream) == EOF ? 0 : 1;
}

char *Read_Line_Static(FILE *stream, int max) {
    std::memset(g_line, ' ', KEYWORD_LINE_MAX);
    g_line[KEYWORD_LINE_MAX] = '\0';
    const int limit = std::clamp(max, 0, static_cast<int>(KEYWORD_LINE_MAX));
    int n = 0;
    if (stream) {
        while (n < limit) {
            const int c = std::fgetc(stream);
            if (c == EOF || c == '\n') break;
            g_line[n++] = static_cast<char>(c);
        }
    }
    g_line[n] = '\0';
    while (n > 0 && (g_line[n - 1] == ' ' || g_line[n - 1] == '\r')) g_line[--n] = '\0';
    return g_line;
}
