// Keyword number files: the block reader, the column reader and writer, and the static line reader.
#include "screenkit/keyword_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool g_truncated = false;
std::vector<int> g_row_lines;  // line of each row's first value in the last read
std::vector<int> g_row_nuls;   // NUL bytes left out of each row's text in the last read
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

}  // namespace

int Keyword_Block_Truncated(void) { return g_truncated ? 1 : 0; }

int Keyword_Row_Line(int row) {
    return row >= 0 && row < static_cast<int>(g_row_lines.size()) ? g_row_lines[static_cast<size_t>(row)] : 0;
}

int Keyword_Row_Text_Nuls(int row) {
    return row >= 0 && row < static_cast<int>(g_row_nuls.size()) ? g_row_nuls[static_cast<size_t>(row)] : 0;
}

int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows) {
    g_truncated = false;
    g_row_lines.clear();
    g_row_nuls.clear();
    if (!stream || per_row < 1 || per_row > KEYWORD_MAX_PER_ROW) return 0;
    if (per_row > capacity || stride < per_row || !values) {
        if (rows) *rows = 0;
        return 0;
    }
    const bool with_texts = texts && text_len > 0;
    char line[KEYWORD_LINE_MAX + 2];
    char current = 0;        // lines before the first "#" line belong to key 0
    bool in_block = false;
    bool done = false;
    int count = 0, filled = 0, line_number = 0;
    while (!done) {
        const long line_start = std::ftell(stream);
        size_t length = 0;
        if (!Read_Line(stream, line, length)) break;
        const char *const eol = line + length;
        ++line_number;
        if (line[0] == '#') {
            if (in_block) {  // the next block begins: leave the stream at its line
                std::fseek(stream, line_start, SEEK_SET);
                break;
            }
            current = line[1];
            continue;
        }
        if (current != key) continue;
        in_block = true;
        char *p = line;
        bool stored_from_line = false;
        for (;;) {
            while (p < eol && Separator(*p)) ++p;
            if (p == eol) break;
            if (filled == 0 && static_cast<long>(count) * stride + per_row > capacity) {
                // Data beyond the capacity: stop before it and let the caller say so.
                g_truncated = true;
                if (!stored_from_line) std::fseek(stream, line_start, SEEK_SET);
                done = true;
                break;
            }
            char *end = p;
            while (end < eol && !Separator(*end)) ++end;
            const char saved = *end;
            *end = '\0';
            for (char *q = p; q < end; ++q)
                if (*q == ',') *q = '.';  // a decimal comma
            // Read as double: the value is kept as the file writes it (262.40 stays 262.40, where a
            // single-precision conversion would give 262.399994). A NUL byte inside makes the
            // token no number (the conversion would stop at it).
            double v = 0;
            const bool converted = !std::memchr(p, '\0', static_cast<size_t>(end - p)) && std::sscanf(p, "%lf", &v) == 1;
            *end = saved;
            if (!converted) {
                done = true;
                break;
            }
            if (filled == 0) g_row_lines.push_back(line_number);
            values[static_cast<long>(count) * stride + filled] = v;
            stored_from_line = true;
            p = end;
            if (++filled < per_row) continue;
            filled = 0;
            if (with_texts) {
                while (p < eol && Separator(*p)) ++p;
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
                ++count;
                break;  // the next row starts on the next line
            }
            ++count;
        }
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
