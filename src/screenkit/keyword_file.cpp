// Keyword number files: the block reader, the column reader and writer, and the static line reader.
#include "screenkit/keyword_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool g_truncated = false;
std::vector<int> g_row_lines;  // line of each row's first value in the last read
double g_columns[KEYWORD_COLUMN_VALUES];
char g_line[KEYWORD_LINE_MAX + 1];

bool Separator(char c) { return c == ' ' || c == ';'; }

// The next line without its line end, cut to KEYWORD_LINE_MAX characters (the rest of a longer
// line is passed over). False at the end of the file.
bool Read_Line(FILE *f, char (&line)[KEYWORD_LINE_MAX + 2]) {
    if (!std::fgets(line, sizeof line, f)) return false;
    size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
    else {
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {}
    }
    if (n > KEYWORD_LINE_MAX) line[n = KEYWORD_LINE_MAX] = '\0';
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    return true;
}

}  // namespace

int Keyword_Block_Truncated(void) { return g_truncated ? 1 : 0; }

int Keyword_Row_Line(int row) {
    return row >= 0 && row < static_cast<int>(g_row_lines.size()) ? g_row_lines[static_cast<size_t>(row)] : 0;
}

int Read_Keyword_Value_Block(FILE *stream, double values[], int per_row, int stride, int capacity,
                             char texts[], int text_len, char key, int *rows) {
    g_truncated = false;
    g_row_lines.clear();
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
        if (!Read_Line(stream, line)) break;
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
            while (Separator(*p)) ++p;
            if (!*p) break;
            if (filled == 0 && static_cast<long>(count) * stride + per_row > capacity) {
                // Data beyond the capacity: stop before it and let the caller say so.
                g_truncated = true;
                if (!stored_from_line) std::fseek(stream, line_start, SEEK_SET);
                done = true;
                break;
            }
            char *end = p;
            while (*end && !Separator(*end)) ++end;
            const char saved = *end;
            *end = '\0';
            for (char *q = p; q < end; ++q)
                if (*q == ',') *q = '.';  // a decimal comma
            // A tab is no separator: "1<tab>2" converts as 1, the rest of the token is lost.
            float v = 0;
            const bool converted = std::sscanf(p, "%f", &v) == 1;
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
                while (Separator(*p)) ++p;
                char *text = texts + static_cast<long>(count) * text_len;
                std::snprintf(text, static_cast<size_t>(text_len), "%s", p);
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
