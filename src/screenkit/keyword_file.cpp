// Keyword number files: the block reader, the column reader and writer, and the static line reader.
#include "screenkit/keyword_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool g_truncated = false;
std::vector<int> g_row_lines;  // line of each row's first value in the last read
std::vector<int> g_row_nuls;   // NUL bytes left out of each row's text in the last read
std::vector<int> g_row_numeric_names;  // the line of each row's name that begins with a number
KeywordBlockEnd g_end;         // where and why the last read ended
double g_columns[KEYWORD_COLUMN_VALUES];
char g_line[KEYWORD_LINE_MAX + 1];

// Blanks, tabs and semicolons separate numbers alike: files typed by hand use blanks, spreadsheets
// and frame programs export tab- or semicolon-separated columns.
bool Separator(char c) { return c == ' ' || c == '\t' || c == ';'; }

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

// The token from p to the next separator, as a number: a comma is the decimal point, and a NUL
// byte inside makes it no number (the conversion would stop at it). Read as double, the value is
// kept as the file writes it (262.40 stays 262.40, where a single-precision conversion would give
// 262.399994). A token of any length converts: a spreadsheet writes a double's exact decimal
// expansion ("1130.2000000000000454747350886464118957519531250000000000000000000", 67 signs).
bool Number(const char *p, const char *end, double &v) {
    if (std::memchr(p, '\0', static_cast<size_t>(end - p))) return false;
    char token[KEYWORD_LINE_MAX + 1];  // a token is never longer than its line
    size_t n = 0;
    for (const char *q = p; q < end && n < KEYWORD_LINE_MAX; ++q) token[n++] = *q == ',' ? '.' : *q;
    token[n] = '\0';
    return std::sscanf(token, "%lf", &v) == 1;
}

// The end of the token that begins at p.
const char *Token_End(const char *p, const char *eol) {
    while (p < eol && !Separator(*p)) ++p;
    return p;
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
        run = Number(p, end, v) ? run + 1 : 0;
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

}  // namespace

int Keyword_Block_Truncated(void) { return g_truncated ? 1 : 0; }

int Keyword_Row_Line(int row) {
    return row >= 0 && row < static_cast<int>(g_row_lines.size()) ? g_row_lines[static_cast<size_t>(row)] : 0;
}

int Keyword_Row_Text_Nuls(int row) {
    return row >= 0 && row < static_cast<int>(g_row_nuls.size()) ? g_row_nuls[static_cast<size_t>(row)] : 0;
}

int Keyword_Row_Numeric_Name(int row) {
    return row >= 0 && row < static_cast<int>(g_row_numeric_names.size()) ? g_row_numeric_names[static_cast<size_t>(row)]
                                                                          : 0;
}

const KeywordBlockEnd *Keyword_Block_End(void) { return &g_end; }

void Keyword_Block_End_Reset(int reason) {
    g_end = KeywordBlockEnd{};
    g_end.reason = reason;
}

int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows) {
    g_truncated = false;
    g_row_lines.clear();
    g_row_nuls.clear();
    g_row_numeric_names.clear();
    Keyword_Block_End_Reset();
    if (!stream || per_row < 1 || per_row > KEYWORD_MAX_PER_ROW) return 0;
    if (per_row > capacity || stride < per_row || !values) {
        if (rows) *rows = 0;
        return 0;
    }
    KeywordBlockEnd &e = g_end;
    const bool with_texts = texts && text_len > 0;
    char line[KEYWORD_LINE_MAX + 2];
    char current = 0;        // lines before the first "#" line belong to key 0
    bool in_block = false;   // a line of the wanted block was read (the next "#" line ends it)
    bool found = key == 0;   // the block's "#" line was met
    int block_line = 0, first_line = 0, last_value_line = 0;
    char block_text[KEYWORD_LINE_MAX + 1] = "", first_text[KEYWORD_LINE_MAX + 1] = "";
    char value_text[KEYWORD_LINE_MAX + 1] = "";  // the line of the last value read
    int count = 0, filled = 0, line_number = 0;
    // Once a line of the block has parted its values by semicolons or tabs, the block is a table
    // of cells, and each of its lines is a row: a row that lacks a value there has an empty cell,
    // and the next line's numbers belong to another combination.
    bool cells = false;
    e.reason = KEYWORD_END_FILE;
    for (bool done = false; !done;) {
        const long line_start = std::ftell(stream);
        size_t length = 0;
        if (!Read_Line(stream, line, length)) break;
        ++line_number;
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
        char *const eol = line + length;
        if (first_line == 0 && std::any_of(line, eol, [](char c) { return c != ' ' && c != '\t'; })) {
            first_line = line_number;
            Keep_Text(first_text, line, length);
        }
        if (line[0] == '#') {
            if (in_block) {  // the next block begins: leave the stream at its line
                std::fseek(stream, line_start, SEEK_SET);
                e.reason = KEYWORD_END_NEXT_BLOCK;
                e.line = line_number;
                Keep_Text(e.text, line, length);
                break;
            }
            current = line[1];
            if (current == key && !found) {
                found = true;
                block_line = line_number;
                Keep_Text(block_text, line, length);
            }
            continue;
        }
        if (current != key) continue;
        in_block = true;
        const char *p = line;
        bool stored_from_line = false;
        for (;;) {
            const char *const run = p;
            cells = Skip_Separators(p, eol) || cells;
            // A cell of the table left empty before a value: a semicolon at the head of the line,
            // or two between the values of a row (blanks and tabs may align columns, a semicolon
            // always closes a cell).
            const long semicolons = std::count(run, p, ';');
            const bool empty_cell = (run == line && semicolons >= 1) || (filled > 0 && semicolons >= 2);
            if (p == eol) {
                if (filled > 0 && cells) {
                    // A row of a table ends with its line: never continued from the next one.
                    e.reason = KEYWORD_END_SHORT_ROW;
                    e.line = line_number;
                    Keep_Text(e.text, line, length);
                    done = true;
                }
                break;
            }
            if (filled == 0 && static_cast<long>(count) * stride + per_row > capacity) {
                // Data beyond the capacity: stop before it and let the caller say so.
                g_truncated = true;
                if (!stored_from_line) std::fseek(stream, line_start, SEEK_SET);
                e.reason = KEYWORD_END_CAPACITY;
                e.line = line_number;
                Keep_Text(e.text, line, length);
                done = true;
                break;
            }
            const char *end = Token_End(p, eol);
            double v = 0;
            if (!Number(p, end, v)) {
                e.reason = KEYWORD_END_NOT_A_NUMBER;
                e.line = line_number;
                Keep_Text(e.text, line, length);
                Keep_Text(e.token, p, static_cast<size_t>(end - p));
                e.numbers_after = Numbers_After(end, eol);
                done = true;
                break;
            }
            if (empty_cell) {
                // The number belongs to a later column: taken here, it would stand in the place
                // of the empty one.
                e.reason = KEYWORD_END_SHORT_ROW;
                e.empty_cell = 1;
                e.line = line_number;
                Keep_Text(e.text, line, length);
                done = true;
                break;
            }
            if (filled == 0) g_row_lines.push_back(line_number);
            values[static_cast<long>(count) * stride + filled] = v;
            stored_from_line = true;
            last_value_line = line_number;
            p = end;
            if (++filled < per_row) continue;
            filled = 0;
            if (with_texts) {
                cells = Skip_Separators(p, eol) || cells;
                // A name that begins with a number: a fourth number, or numbers of the next
                // combination taken into this one; the caller says so.
                double first = 0;
                const int numeric_name = p < eol && Number(p, Token_End(p, eol), first) ? line_number : 0;
                // The rest of the line is the name, NUL bytes left out (and counted for the
                // caller's note) so that the signs after one stay. A tab in it is a blank: as a
                // separator it parts the name's words, and a name is one line of text.
                char *text = texts + static_cast<long>(count) * text_len;
                size_t kept = 0;
                int nuls = 0;
                for (; p < eol; ++p) {
                    if (*p == '\0') ++nuls;
                    else if (kept + 1 < static_cast<size_t>(text_len)) text[kept++] = *p == '\t' ? ' ' : *p;
                }
                text[kept] = '\0';
                g_row_nuls.resize(static_cast<size_t>(count) + 1, 0);
                g_row_nuls[static_cast<size_t>(count)] = nuls;
                g_row_numeric_names.resize(static_cast<size_t>(count) + 1, 0);
                g_row_numeric_names[static_cast<size_t>(count)] = numeric_name;
                ++count;
                break;  // the next row starts on the next line
            }
            ++count;
        }
        if (stored_from_line) Keep_Text(value_text, line, length);
    }
    e.filled = filled;
    if (filled > 0) {
        // A row that was begun and not finished: its line is the one to name (where the reading
        // found no further number for it).
        e.row_line = g_row_lines.empty() ? 0 : g_row_lines.back();
        if (e.reason == KEYWORD_END_FILE || e.reason == KEYWORD_END_NEXT_BLOCK) {
            e.line = last_value_line;
            std::memcpy(e.text, value_text, sizeof e.text);
        }
    }
    if (!found) {
        e.reason = KEYWORD_END_NO_BLOCK;
        e.line = first_line;
        std::memcpy(e.text, first_text, sizeof e.text);
    } else if (count == 0 && filled == 0 && (e.reason == KEYWORD_END_FILE || e.reason == KEYWORD_END_NEXT_BLOCK)) {
        e.reason = KEYWORD_END_EMPTY_BLOCK;
        e.line = block_line;
        std::memcpy(e.text, block_text, sizeof e.text);
    }
    if (rows) *rows = count;
    return count > 0 ? 1 : 0;
}

int Read_Keyword_Columns(FILE *stream, double col1[], double col2[], double col3[], int columns,
                         int *rows, int max_rows, char key) {
    if (columns < 1 || columns > 3 || max_rows < 1) return 0;
    max_rows = std::min(max_rows, KEYWORD_COLUMN_VALUES / columns);
    int n = 0;
    const int ok = Read_Keyword_Value_Block(stream, g_columns, columns, columns, columns * max_rows, nullptr, 0,
                                            key, &n);
    if (rows) *rows = n;
    for (int r = 0; r < n; ++r) {
        const double *row = g_columns + r * columns;
        if (col1) col1[r] = row[0];
        if (columns >= 2 && col2) col2[r] = row[1];
        if (columns >= 3 && col3) col3[r] = row[2];
    }
    return ok;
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
