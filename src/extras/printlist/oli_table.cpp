// Column tables: widths, heading lines, row selection and emphasis, rows, sums and footnotes.
#include "extras/printlist/oli_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "extras/message.h"
#include "itools/memory.h"
#include "itools/numeric.h"
#include "itools/oli_table_block.h"
#include "itools/textfile.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// Set by Oli_Table_With_Marks for the duration of one table.
const int *half_rules = nullptr;
int position_column = -1;

// A heading line holds at most this many bytes.
constexpr size_t kLineLimit = 399;

enum Kind { NUMBER, ROW_NUMBER, TEXT, CHARACTER, BARS };

Kind kind_of(const OliColumn &c) {
    if (std::strncmp(c.type, "TXT", 3) == 0) return TEXT;
    if (std::strncmp(c.type, "GEW", 3) == 0) return BARS;
    if (std::strcmp(c.type, "CHAR") == 0) return CHARACTER;
    if (std::strcmp(c.type, "ZZ") == 0) return ROW_NUMBER;
    return NUMBER;
}

std::string blanks(int n) { return std::string(size_t(std::max(n, 0)), ' '); }

// Half away from zero.
int round_half(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

bool rounds_to_zero(double v, int decimals) { return Round_Decimals(v, decimals) == 0.0; }
bool same(double a, double b) { return Round_Decimals(a - b, 3) == 0.0; }

// One working column: the caller's record, its values gathered into the packed form that the
// cell formatter reads, and what the row rules found.
struct Work {
    OliColumn col;
    Kind kind;
    std::vector<double> numbers;  // numeric columns, packed
    std::vector<char> slots;      // text columns with a stride, packed slots
    const void *cells = nullptr;  // what the cell formatter reads
    std::string unit;
    int w = 0;
    int marks[4] = {-1, -1, -1, -1};  // first low, first high, second low, second high
    int fit = 0;                      // lower bound of the width from flag 0x20
    double sum = OLI_NONE;
};

void gather(Work &k, int nrows) {
    const OliColumn &c = k.col;
    k.cells = c.values;
    if (!c.values) return;
    if (k.kind == NUMBER) {
        k.numbers.resize(size_t(nrows));
        const size_t step = c.stride > 0 ? size_t(c.stride) : sizeof(double);
        for (int r = 0; r < nrows; ++r)
            std::memcpy(&k.numbers[size_t(r)], static_cast<const char *>(c.values) + size_t(r) * step,
                        sizeof(double));
        k.cells = k.numbers.data();
    } else if (k.kind == TEXT && c.stride > 0) {
        const int slot = std::max(c.width, c.decimals);
        if (slot < 1) return;
        k.slots.assign(size_t(nrows) * size_t(slot), '\0');
        for (int r = 0; r < nrows; ++r) {
            const char *from = static_cast<const char *>(c.values) + size_t(r) * size_t(c.stride);
            std::memcpy(&k.slots[size_t(r) * size_t(slot)], from,
                        strnlen(from, size_t(std::min(slot, c.stride))));
        }
        k.cells = k.slots.data();
    }
}

std::string unit_of(const Work &k) {
    switch (k.kind) {
        case NUMBER: return k.col.type;
        case TEXT:
        case BARS: return std::strlen(k.col.type) > 4 ? std::string(k.col.type + 4) : std::string();
        default: return std::string();
    }
}

bool differ_in_sign(double a, double b) { return (a < 0) != (b < 0); }

// The rows that a cut-down table keeps (flags 0x10 and 0x100).
void design_rows(std::vector<Work> &w, int nrows, unsigned flags, std::vector<int> &show) {
    for (int r = 1; r < nrows - 1; ++r) show[size_t(r)] = 0;
    if (flags & OLI_TABLE_DESIGN_ROWS) {
        show[0] = 1;
        show[size_t(nrows - 1)] = 1;
    }
    const int ncols = int(w.size());
    const Work *position = position_column >= 0 && position_column < ncols &&
                                   w[size_t(position_column)].kind == NUMBER &&
                                   !w[size_t(position_column)].numbers.empty()
                               ? &w[size_t(position_column)]
                               : nullptr;
    for (Work &k : w) {
        if (k.kind != NUMBER || k.numbers.empty()) continue;
        const std::vector<double> &v = k.numbers;
        double hi = -1e100, lo = 1e100;
        int ihi = -1, ilo = -1;
        for (int r = 0; r < nrows; ++r) {
            if (v[size_t(r)] > hi) hi = v[size_t(r)], ihi = r;
            if (v[size_t(r)] < lo) lo = v[size_t(r)], ilo = r;
        }
        if (ihi >= 0) show[size_t(ihi)] = 1;
        if (ilo >= 0) show[size_t(ilo)] = 1;
        if (!(flags & OLI_TABLE_DESIGN_ROWS) || nrows < 3) continue;
        const int d = k.col.decimals;
        for (int m = 0; m + 2 < nrows; ++m) {
            const double d1 = v[size_t(m + 1)] - v[size_t(m)];
            const double d2 = v[size_t(m + 2)] - v[size_t(m + 1)];
            if (!rounds_to_zero(d1, d) && !rounds_to_zero(d2, d) && differ_in_sign(d1, d2))
                show[size_t(m + 1)] = 1;
            if (!rounds_to_zero(v[size_t(m)], d) && !rounds_to_zero(v[size_t(m + 1)], d) &&
                differ_in_sign(v[size_t(m)], v[size_t(m + 1)]))
                show[size_t(m)] = show[size_t(m + 1)] = 1;
            if (position) {
                const std::vector<double> &p = position->numbers;
                if (rounds_to_zero(p[size_t(m + 1)] - p[size_t(m)], position->col.decimals) &&
                    !rounds_to_zero(d1, d))
                    show[size_t(m)] = show[size_t(m + 1)] = 1;
            }
        }
    }
}

void mark_rows(int mode, Work &k, int nrows, const int *shown, int *low, int *high) {
    const double *v = k.numbers.data();
    switch (mode) {
        case 0: break;
        case -1: *low = Index_of_Extreme_Entry(1, nrows, v, shown); break;
        case 2: *high = Index_of_Extreme_Entry(2, nrows, v, shown); break;
        case -2: *low = Index_of_Extreme_Entry(3, nrows, v, shown); break;
        case 3:
            *low = Index_of_Extreme_Entry(3, nrows, v, shown);
            *high = Index_of_Extreme_Entry(2, nrows, v, shown);
            break;
        default: *high = Index_of_Extreme_Entry(0, nrows, v, shown); break;
    }
}

// The numeric column whose maximum (minimum) over the shown rows is the largest (smallest) of all;
// ties keep the earlier column.
void select_cell(std::vector<Work> &w, int nrows, const int *shown, bool maximum, int *row,
                 int *column) {
    double best = maximum ? -1e100 : 1e100;
    for (size_t c = 0; c < w.size(); ++c) {
        if (w[c].kind != NUMBER || w[c].numbers.empty()) continue;
        const int r = Index_of_Extreme_Entry(maximum ? 0 : 1, nrows, w[c].numbers.data(), shown);
        if (r < 0) continue;
        const double v = w[c].numbers[size_t(r)];
        if (maximum ? v > best : v < best) {
            best = v;
            *row = r;
            *column = int(c);
        }
    }
}

// One column's part of a heading line: blanks, the reset markup, the text and the blanks that
// make the part length + 1 characters long on paper.
std::string part(int lead, const std::string &text, int length) {
    std::string s = blanks(lead) + "\xCEr" + text;
    return s + blanks(length + 1 - lead - MT_String_Length(text.c_str()));
}

// Leading blanks of a centred text, moved right for a column with decimals so that the text ends
// where the numbers' decimals begin.
int centred_lead(const std::string &text, int w, int decimals) {
    const int dw = Oli_Display_Width(text.c_str());
    int lead = std::max(round_half((w - dw) / 2.0), 0);
    if (decimals >= 1 && lead + dw < w - decimals) lead = w - decimals - dw;
    return lead;
}

void append(std::string &line, const std::string &piece) {
    line += piece;
    if (line.size() > kLineLimit) line.resize(kLineLimit);
}

void print(FILE *file, const std::string &s) { Fprintf_Checked(file, "%s", s.c_str()); }

}  // namespace

void OliTabelle(FILE *file, int ncols, int nrows, const OliColumn *columns, const int *row_show,
                const int *row_rule, int selection, unsigned flags, const int *title_counts,
                char **title_lines, int nfoot, char **foot_lines) {
    if (file && ncols >= 1 && nrows >= 1 && columns) {
        if (ncols > Oli_Table_Column_Capacity()) {
            Set_Message_Mode(MESSAGE_MODE_NOTE);
            Message_Printf("%s", "Fehler in Funktion 'OliTabelle': zu wenig Spalten allociert! -> "
                                 "Programmabbruch");
            std::exit(0);
        }
        // Working copy of the caller's columns, in an array of the recorded capacity.
        OliColumn *copy = nullptr;
        const int capacity = Oli_Table_Column_Capacity();
        copy = static_cast<OliColumn *>(Mem_Realloc(copy, int(size_t(capacity) * sizeof(OliColumn)), 1));
        std::vector<Work> w(static_cast<size_t>(ncols));
        for (int c = 0; c < ncols; ++c) {
            OliColumn &d = copy[c];
            d = columns[c];
            d.group_heading[sizeof d.group_heading - 1] = '\0';
            d.heading[sizeof d.heading - 1] = '\0';
            d.type[sizeof d.type - 1] = '\0';
            w[size_t(c)].col = d;
            w[size_t(c)].kind = kind_of(d);
            gather(w[size_t(c)], nrows);
        }
        Mem_Free(&copy);

        if (flags & OLI_TABLE_FLAG_896) {
            Oli_Layout_Text(file);
        } else {
            if (flags & OLI_TABLE_LONG) Oli_Layout_Table(file);
            if (nrows >= Oli_Table_Flag_Rows()) Oli_Layout_Table(file);
        }

        // Which rows are shown; the marks and the selection look at these.
        std::vector<int> show(size_t(nrows), 1);
        if (flags & (OLI_TABLE_DESIGN_ROWS | OLI_TABLE_EXTREME_ROWS)) design_rows(w, nrows, flags, show);
        for (Work &k : w) {
            if (k.kind != NUMBER || k.numbers.empty()) continue;
            mark_rows(k.col.first_mark_mode, k, nrows, show.data(), &k.marks[0], &k.marks[1]);
            mark_rows(k.col.second_mark_mode, k, nrows, show.data(), &k.marks[2], &k.marks[3]);
            if (flags & OLI_TABLE_FIT_VALUES) {
                const int r = Index_of_Extreme_Entry(2, nrows, k.numbers.data(), show.data());
                if (r >= 0) {
                    char number[PLAT_NUMBER_MAX + 210];
                    formatNumber(k.numbers[size_t(r)] * k.col.factor, k.col.decimals == 0 ? 16 : 0,
                                 k.col.width, 0, k.col.decimals, number);
                    k.fit = MT_String_Length(number) + 1;
                }
            }
            // Sums run over every row, shown or not.
            if (k.col.sum_flag) {
                double sum = 0.0;
                for (double v : k.numbers) {
                    const double p = v * k.col.factor;
                    if (same(p, OLI_NONE) || same(p, OLI_BLANK)) continue;
                    if (same(p, OLI_NOT_GIVEN)) {
                        sum = OLI_NOT_GIVEN;
                        break;
                    }
                    sum += p;
                }
                k.sum = sum;
            }
        }
        int max_row = -1, max_col = -1, min_row = -1, min_col = -1;
        const bool bold_selection = selection == 999 || selection == -999 || selection == 999999;
        if (selection == 9999 || selection == 999999) {
            select_cell(w, nrows, show.data(), true, &max_row, &max_col);
            select_cell(w, nrows, show.data(), false, &min_row, &min_col);
        } else if (selection > ncols) {
            select_cell(w, nrows, show.data(), true, &max_row, &max_col);
        } else if (selection < -ncols) {
            select_cell(w, nrows, show.data(), false, &min_row, &min_col);
        }
        if (row_show)
            for (int r = 0; r < nrows; ++r)
                if (row_show[r] == 0) show[size_t(r)] = 0;

        // Widths.
        for (int c = 0; c < ncols; ++c) {
            Work &k = w[size_t(c)];
            k.unit = unit_of(k);
            k.w = k.col.width;
            if (!(flags & OLI_TABLE_FIXED_WIDTHS))
                k.w = std::max({k.w, Oli_Display_Width(k.col.heading) + (c > 0 ? 1 : 0),
                                Oli_Display_Width(k.unit.c_str()) + 1});
            k.w = std::max(k.w, k.fit);
            if (k.col.footnote_keys && OliFootnotes.count > 0) {
                int widest = 0;
                for (int i = 0; i < OliFootnotes.count; ++i)
                    widest = std::max(widest, MT_String_Length(OliFootnotes.markers[i]));
                k.w += widest;
            }
        }
        auto starts_group = [&](int c) {
            const char *g = w[size_t(c)].col.group_heading;
            return g[0] != '\0' && std::strcmp(g, "=") != 0;
        };
        auto continues_group = [&](int c) { return std::strcmp(w[size_t(c)].col.group_heading, "=") == 0; };
        for (int c = 0; c < ncols; ++c) {
            if (!starts_group(c)) continue;
            int end = c + 1;
            while (end < ncols && !starts_group(end)) ++end;
            const int target = Oli_Display_Width(w[size_t(c)].col.group_heading) + (end - c);
            for (;;) {
                int sum = 0;
                for (int k = c; k < end; ++k) sum += w[size_t(k)].w;
                if (sum >= target) break;
                for (int k = c; k < end; ++k) ++w[size_t(k)].w;
            }
        }

        // Heading lines.
        std::string group_line, heading_line, unit_line;
        bool group_started = false;
        for (int c = 0; c < ncols; ++c) {
            const Work &k = w[size_t(c)];
            if (starts_group(c)) group_started = true;
            if (group_started && !continues_group(c)) {
                int span = k.w;
                for (int n = c + 1; n < ncols && continues_group(n); ++n) span += w[size_t(n)].w + 1;
                const std::string text = starts_group(c) ? k.col.group_heading : "";
                const int lead = std::max(round_half((span - MT_String_Length(text.c_str())) / 2.0), 0);
                append(group_line, part(lead, text, span));
            }
            std::string text = k.col.heading;
            int lead;
            if (text[0] == '-') {
                text.erase(0, 1);
                lead = 1;
            } else if (text[0] == '+') {
                text.erase(0, 1);
                lead = std::max(k.w - Oli_Display_Width(text.c_str()), 0);
            } else {
                lead = centred_lead(text, k.w, k.col.decimals);
            }
            append(heading_line, part(lead, text, k.w));
            if (k.unit.empty()) append(unit_line, blanks(k.w + 1));
            else append(unit_line, part(centred_lead(k.unit, k.w, k.col.decimals), k.unit, k.w));
        }

        if (!(flags & OLI_TABLE_NO_OFFSETS)) OLI_setYPositionCM(file, 1, 0.1f);
        if (title_counts && title_lines) {
            Oli_Table_Begin(file, title_counts[0], title_counts[1], title_counts[2], OLI_TABLE_BLANK_FIRST);
            const int lines = std::max(title_counts[0], 0) + std::max(title_counts[1], 0) +
                              std::max(title_counts[2], 0);
            for (int i = 0; i < lines; ++i)
                Oli_Table_Line(file, title_lines[i]);
        } else {
            Oli_Table_Begin(file, 0, 0, 0, OLI_TABLE_BLANK_FIRST);
        }
        OliTableColumns head;
        head.head_rows = group_started ? 2 : 1;
        head.unit_row = (flags & OLI_TABLE_NO_UNITS) ? 0 : 1;
        head.long_table = (flags & OLI_TABLE_SECOND_RECORD) != 0;
        head.rules = 0;                   // a single column: no rule, no positions line
        head.positions_line = ncols > 1;  // empty when no column has a rule
        head.decimals = 6;
        head.style = OLI_TABLE_BLANK_FIRST | OLI_TABLE_POSITIONS_BLANK;
        if (ncols > 1) {
            int cumulative = 0, group_end = 0;
            for (int c = 0; c + 1 < ncols; ++c) {
                cumulative += w[size_t(c)].w + 1;
                const int position = continues_group(c + 1) ? group_end : cumulative;
                if (!continues_group(c + 1)) group_end = cumulative;
                if (w[size_t(c)].col.rule_flag) head.positions.push_back(double(position));
            }
        }
        Oli_Table_Columns(file, head);
        if (group_started) Fprintf_Checked(file, " %s\n", group_line.c_str());
        Fprintf_Checked(file, " %s\n", heading_line.c_str());
        if (!(flags & OLI_TABLE_NO_UNITS)) Fprintf_Checked(file, " %s\n", unit_line.c_str());

        // Rows.
        bool any_numeric = false;
        for (const Work &k : w) any_numeric = any_numeric || k.kind == NUMBER;
        std::vector<char> cell(OLI_CELL_SIZE);
        for (int i = 0; i < nrows; ++i) {
            const int r = (flags & OLI_TABLE_REVERSE) ? nrows - 1 - i : i;
            if (!show[size_t(r)]) continue;
            if ((flags & OLI_TABLE_SKIP_ZERO_ROWS) && any_numeric) {
                bool zero = true;
                for (const Work &k : w)
                    if (k.kind == NUMBER && !k.numbers.empty() &&
                        !rounds_to_zero(k.numbers[size_t(r)], k.col.decimals))
                        zero = false;
                if (zero) continue;
            }
            std::string line;
            for (int c = 0; c < ncols; ++c) {
                const Work &k = w[size_t(c)];
                int underline = 0, bold = k.col.bold_rows ? k.col.bold_rows[r] != 0 : 0;
                if (k.kind != TEXT) {
                    const bool selected = (r == max_row && c == max_col) || (r == min_row && c == min_col);
                    if (std::find(k.marks, k.marks + 2, r) != k.marks + 2) underline = 1;
                    if (std::find(k.marks + 2, k.marks + 4, r) != k.marks + 4) bold = 1;
                    if (selected && bold_selection) bold = 1;
                    if (selected && !bold_selection) underline = 1;
                }
                Oli_Format_Cell(k.col.type, k.cells, r, k.w, k.col.width, k.col.decimals, k.col.factor,
                                underline, bold, cell.data(),
                                k.col.footnote_keys ? &k.col.footnote_keys[r] : nullptr);
                line += cell.data();
            }
            print(file, line);
            if (half_rules && half_rules[r])
                Fprintf_Checked(file, "\n \xCE{\xCEL 0 -1 -1 %f %f }", 0.5, 0.5);
            if (row_rule && row_rule[r] && i != nrows - 1)
                Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
            Fprintf_Checked(file, "\n");
        }

        // Sum row.
        bool sums = false;
        for (const Work &k : w) sums = sums || (k.kind == NUMBER && k.col.sum_flag);
        if (sums) {
            bool marked = false;
            for (const Work &k : w) {
                std::string text;
                if (k.kind == NUMBER && k.col.sum_flag) {
                    if (same(k.sum, OLI_NOT_GIVEN)) {
                        text = std::string("n.e. ");
                        if (int(text.size()) < k.w) text = blanks(k.w - int(text.size())) + text;
                    } else {
                        char number[PLAT_NUMBER_MAX + 210];
                        formatNumber(k.sum, k.col.decimals == 0 ? 16 : 0, k.w, 0, k.col.decimals, number);
                        text = number;
                    }
                } else {
                    text = blanks(k.w);
                    if (!marked && k.w >= 1) {
                        const size_t at = k.kind == ROW_NUMBER ? size_t(k.w - 1) : size_t(std::min(1, k.w - 1));
                        text[at] = '\xB2';
                        marked = true;
                    }
                }
                Fprintf_Checked(file, " %s", text.c_str());
            }
            Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f }", 0.0, 0.0);
            Fprintf_Checked(file, "\n");
        }
        Oli_Table_End(file);
        if (!(flags & OLI_TABLE_NO_OFFSETS)) OLI_setYPositionCM(file, 1, -0.4f);

        if (OliFootnotes.count > 0) {
            OLI_reserveSpaceCM(file, float(OliFootnotes.count * 0.286));
            OLI_setYPositionCM(file, 1, -0.114f);
            for (int i = 0; i < OliFootnotes.count; ++i)
                if (OliFootnotes.uses[i] > 0)
                    Oli_Remark(file, "\xCE/%s\xCEr %s", OliFootnotes.markers[i], OliFootnotes.texts[i]);
            OLI_setYPositionCM(file, 1, 0.228f);
            OLI_setMarginsCM(file, 1, OliMargins.left, OliMargins.right);
        }
        if (nfoot > 0 && foot_lines) {
            OLI_reserveSpaceCM(file, float(nfoot * 0.286));
            OLI_setYPositionCM(file, 1, -0.19f);
            for (int i = 0; i < nfoot; ++i) Oli_Remark(file, "%s", foot_lines[i] ? foot_lines[i] : "");
            OLI_setYPositionCM(file, 1, 0.19f);
        }
    }
    if (flags & OLI_TABLE_LONG) Oli_Layout_Text(file);
}

void Oli_Init_Row_Marks(OliRowMarks *marks, int nrows) {
    if (!marks) return;
    marks->flags = 0;
    marks->show = nullptr;
    if (nrows > 0) {
        marks->show = static_cast<int *>(Mem_Realloc(nullptr, nrows * int(sizeof(int)), 0));
        for (int r = 0; r < nrows; ++r) marks->show[r] = 1;
    }
    marks->rule_after = nullptr;
    marks->half_rule = nullptr;
    marks->position_column = -1;
    marks->foot_count = 0;
    marks->foot_lines = nullptr;
}

void Oli_Free_Row_Marks(OliRowMarks *marks) {
    if (marks) Mem_Free(&marks->show);
}

void Oli_Table_With_Marks(FILE *file, int nrows, int ncols, const OliColumn *columns,
                          OliRowMarks *marks) {
    OliRowMarks own;
    OliRowMarks *m = marks;
    if (!m) {
        Oli_Init_Row_Marks(&own, nrows);
        m = &own;
    }
    half_rules = m->half_rule;
    position_column = m->position_column;
    const int counts[3] = {0, 0, 0};
    OliTabelle(file, ncols, nrows, columns, m->show, m->rule_after, 0, m->flags, counts, nullptr,
               m->foot_count, m->foot_lines);
    half_rules = nullptr;
    position_column = -1;
    if (!marks) Oli_Free_Row_Marks(&own);
}
