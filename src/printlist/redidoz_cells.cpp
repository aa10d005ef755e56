// Text writer, rows of cells: tab-cell lists, the symbol legend, and what the column tables of the
// extras need: one cell formatted by its column type, the governing entry of a column, the column
// array and the footnote list.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/memory.h"
#include "itools/numeric.h"
#include "printlist/oli_legend.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/redidoz_state.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

OliFootnoteList OliFootnotes = {0, 0, nullptr, nullptr, nullptr, nullptr};

namespace {

struct OliTabCellList {
    int style = 7;
    int active = 0;
    int restart = 0;       // a list was begun while another was active
    int first_no_tab = 0;  // the first cell of a row is written without tab markup
    int count = 0;
    int next = -1;         // index of the next cell; -1 at rest
    double pos2[2] = {};
    double pos3[3] = {};
    std::vector<double> stops;  // the stops of the list, installed again after a restart
};

OliTabCellList C;
int column_capacity = 0;
int flag_rows = 100;

// A row of a "GEW" column names its bar by an index into this table (m).
constexpr double kBarDiameters[] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016,
                                    0.020, 0.025, 0.028, 0.032, 0.018, 0.022};
constexpr int kBarDiameterCount = int(sizeof kBarDiameters / sizeof kBarDiameters[0]);

// Values that stand for texts in a table column.
struct Sentinel {
    double value;
    const char *text;
};
const Sentinel kSentinels[] = {
    {OLI_MINUS_INFINITE, "-\xEC "}, {OLI_INFINITE, " \xEC "}, {OLI_NOT_GIVEN, "n.e."},
    {OLI_AUTO, "auto"},             {OLI_NONE, "---"},        {OLI_BLANK, ""},
};

// The legend flows in lines of at most this many characters of the full text width.
constexpr double kLegendCharsFullLine = 160.0;

// A cell text of this many characters or more is not put into a cell.
constexpr size_t kCellTextLimit = 1000;

// Sub- and superscript characters take a fifth less room (the total saving truncated).
constexpr double kRaisedShrink = 0.2;

bool is_value(double x, double sentinel) { return Round_Decimals(x - sentinel, 2) == 0.0; }

const Sentinel *sentinel_of(double x) {
    for (const Sentinel &s : kSentinels)
        if (is_value(x, s.value)) return &s;
    return nullptr;
}

std::string blanks(int n) { return std::string(size_t(std::max(n, 0)), ' '); }

void reset_list() {
    C.count = 0;
    C.next = -1;
    C.active = 0;
    C.restart = 0;
    C.first_no_tab = 0;
    C.stops.clear();
}

// A new list begun while the previous one was still active: the previous block ends here, and
// the new list's stops, which the close dropped, are installed again.
void restart_list(FILE *stream) {
    Oli_End_Text(stream);
    Oli_Set_Paragraph_Style(C.style);
    if (!C.stops.empty()) Oli_Set_Tabs(2, nullptr, C.stops.data(), int(C.stops.size()));
    C.restart = 0;
}

int write_cell(FILE *stream, std::string text) {
    if (!C.active) return 0;
    if (C.restart) restart_list(stream);
    Oli_Set_Paragraph_Style(C.style);
    const bool last = C.next == C.count - 1;
    if (last) text += '\n';
    if (C.next == 0 && C.first_no_tab) Oli_Printf(stream, "%s", text.c_str());
    else Oli_Printf(stream, "%s%s", "\xCEt", text.c_str());
    C.next = last ? 0 : C.next + 1;
    return C.next;
}

std::string format_value(const char *format, double value) {
    char buf[400];
    std::snprintf(buf, sizeof buf, format ? format : "%g", value);
    return buf;
}

int widest_marker() {
    int w = 0;
    for (int i = 0; i < OliFootnotes.count; ++i)
        w = std::max(w, MT_String_Length(OliFootnotes.markers[i]));
    return w;
}

const char *footnote_marker(int key) {
    for (int i = 0; i < OliFootnotes.count; ++i) {
        if (OliFootnotes.keys[i] != key) continue;
        OliFootnotes.uses[i]++;
        return OliFootnotes.markers[i];
    }
    return "";
}

std::string text_cell(const char *values, int row, int width, int text_width, int decimals) {
    const int stride = decimals > text_width ? decimals : text_width;
    if (stride < 1) return "  ";
    const char *text = values + size_t(row) * size_t(stride);
    const size_t len = strnlen(text, size_t(stride));
    if (len >= kCellTextLimit) return "?????";
    const int field = stride - 1;
    std::string s = "  " + std::string(text, std::min(len, size_t(field)));
    s += blanks(field - int(std::min(len, size_t(field))));
    s += blanks(int(s.size()) - MT_String_Length(s.c_str()));  // room of the markup bytes
    if (stride > width) s = Oli_Cut_Text(s, s.size() - size_t(std::min(stride - width, int(s.size()))));
    return s;
}

std::string char_cell(const char *values, int row, int width) {
    const int w = std::max(width, 1);
    std::string field = blanks(w);
    const char c = values[row];
    field[size_t(w / 2)] = c ? c : ' ';
    return " " + field;
}

std::string bar_cell(const OliBarEntry *entries, int row, int width) {
    const OliBarEntry &e = entries[row];
    if (e.count == 0) return "";
    if (e.count < 0) return "---  ";
    if (e.diameter_index < 0 || e.diameter_index >= kBarDiameterCount) return "?????";
    const double mm = kBarDiameters[e.diameter_index] * 1000.0;
    char buf[96];
    if (e.per_bundle >= 2)
        std::snprintf(buf, sizeof buf, " \xCE" "b%s%d %s %.0f %der Bnd.\xCEr", "\xCEu", e.count,
                      "\x8c", mm, e.per_bundle);
    else
        std::snprintf(buf, sizeof buf, " \xCE" "b%s%d %s %.0f\xCEr", "\xCEu", e.count, "\x8c", mm);
    // Right-aligned by its room on the page, as wide as the number cells of the table.
    return blanks(width + 1 - MT_String_Length(buf)) + buf;
}

}  // namespace

// ---- tab cells ---------------------------------------------------------------------------------

int Oli_Set_Cell_Style(int style) { return C.style = style; }
int Oli_Cell_Style() { return C.style; }

void Oli_Begin_Tab_Cells(int n, const double *positions) {
    Oli_Set_Paragraph_Style(C.style);
    if (n <= 0 || !positions) {
        reset_list();
        return;
    }
    if (Round_Decimals(positions[0], 2) != 0.0) {
        Oli_Set_Tabs(2, nullptr, positions, n);
        C.stops.assign(positions, positions + n);
        C.first_no_tab = 0;
    } else {
        Oli_Set_Tabs(2, nullptr, positions + 1, n - 1);
        C.stops.assign(positions + 1, positions + n);
        C.first_no_tab = 1;
    }
    C.restart = C.active ? 1 : 0;
    C.count = n;
    C.next = 0;
    C.active = 1;
}

void Oli_Begin_Tab_Cells2(double a, double b) {
    C.pos2[0] = a;
    C.pos2[1] = b;
    Oli_Begin_Tab_Cells(2, C.pos2);
}

void Oli_Begin_Tab_Cells3(double a, double b, double c) {
    C.pos3[0] = a;
    C.pos3[1] = b;
    C.pos3[2] = c;
    Oli_Begin_Tab_Cells(3, C.pos3);
}

int Oli_Vtab_Cell(FILE *stream, const char *format, va_list args) {
    if (!C.active) return 0;
    const std::string text = Oli_Format_Limited(format, args);
    return write_cell(stream, text);
}

int Oli_Tab_Cell(FILE *stream, const char *text) {
    if (!C.active) return 0;
    return write_cell(stream, Oli_Literal_Limited(text));
}

int Oli_Vtab_Cells3(FILE *stream, const char *first, const char *second, const char *format,
                    va_list args) {
    const std::string third = Oli_Format_Limited(format, args);
    Oli_Tab_Cell(stream, "%s", first ? first : "");
    Oli_Tab_Cell(stream, "%s", second ? second : "");
    return Oli_Tab_Cell(stream, "%s", third.c_str());
}

int Oli_Tab_Cells3(FILE *stream, const char *first, const char *second, const char *text) {
    Oli_Tab_Cell(stream, "%s", first ? first : "");
    Oli_Tab_Cell(stream, "%s", second ? second : "");
    return Oli_Tab_Cell(stream, "%s", Oli_Literal_Limited(text).c_str());
}

int Oli_Compare_Cells(FILE *stream, const char *first, const char *second, const char *format_a,
                      double a, char sign, const char *format_b, double b) {
    const std::string third =
        format_value(format_a, a) + " " + sign + " " + format_value(format_b, b);
    Oli_Tab_Cell(stream, "%s", first ? first : "");
    Oli_Tab_Cell(stream, "%s", second ? second : "");
    return Oli_Tab_Cell(stream, "%s", third.c_str());
}

int Oli_Compare_Cells_Mark(FILE *stream, const char *first, const char *second,
                           const char *format_a, double a, char sign, const char *format_b,
                           double b, int ok, const char *mark) {
    if (ok) return Oli_Compare_Cells(stream, first, second, format_a, a, sign, format_b, b);
    const char *bold = "\xCE" "b";
    const std::string third = bold + format_value(format_a, a) + bold + " " + sign + " " + bold +
                              format_value(format_b, b) + bold + "  " + (mark ? mark : "");
    Oli_Tab_Cell(stream, "%s", first ? first : "");
    Oli_Tab_Cell(stream, "%s", second ? second : "");
    const int result = Oli_Tab_Cell(stream, "%s", third.c_str());
    // A bold "!!" one line up at the right edge of the row just written.
    const double measure = Oli_Para_Measure_C();
    Oli_Add_Vertical_Space(-OLI_LINE_CM);
    Oli_Set_Para_Measure_C(Oli_Line_Width());
    Oli_Printf(stream, "\xCE" "b!!\n");
    Oli_Set_Para_Measure_C(measure);
    return result;
}

void Oli_Add_Space_Lines(int, double lines) { Oli_Add_Vertical_Space(lines * OLI_LINE_CM); }

int Oli_End_Tab_Cells(FILE *stream) {
    const int result = Oli_End_Text(stream);
    reset_list();
    return result;
}

void Oli_Print_Legend(FILE *stream, int mode) {
    const int n = std::clamp(OliLegendCount, 0, OLI_LEGEND_ENTRIES);
    if (!stream || n == 0) return;
    if (mode == 0) {
        const double width = Oli_Line_Width();
        const int w = width > 0.0
                          ? int(std::round(kLegendCharsFullLine * (width - Oli_Left_Margin()) / width))
                          : 0;
        // Entries are joined until the next would not fit; a line is never cut inside an entry.
        std::string line;
        int running = 0;
        auto flush = [&] {
            line.resize(line.size() - 3);  // of the five blanks after the last entry, two stay
            Oli_Remark(stream, line.c_str());
            line.clear();
            running = 0;
        };
        for (int i = 0; i < n; ++i) {
            const std::string entry(OliLegend[i].line, strnlen(OliLegend[i].line, sizeof OliLegend[i].line));
            const int add = int(entry.size()) + 4;
            if (!line.empty() && running + add > w) flush();
            line += entry + "     ";
            running += add;
        }
        if (!line.empty()) flush();
        OLI_setYPositionCM(stream, 1, 0.4f);
    } else if (mode == 1) {
        int widest = 0;
        for (int i = 0; i < n; ++i) {
            const std::string symbol(OliLegend[i].symbol, strnlen(OliLegend[i].symbol, sizeof OliLegend[i].symbol));
            widest = std::max(widest, MT_String_Length(symbol.c_str()));
        }
        const int saved_style = C.style;
        C.style = 3;
        Oli_Begin_Tab_Cells2(0.0, double(widest + 1));
        for (int i = 0; i < n; ++i) {
            const std::string symbol(OliLegend[i].symbol, strnlen(OliLegend[i].symbol, sizeof OliLegend[i].symbol));
            const std::string explanation(OliLegend[i].explanation, strnlen(OliLegend[i].explanation, sizeof OliLegend[i].explanation));
            Oli_Tab_Cell(stream, "%s", symbol.c_str());
            Oli_Tab_Cell(stream, "%s", explanation.c_str());
        }
        Oli_End_Text(stream);
        C.style = saved_style;
        reset_list();
    }
}

// ---- table support -----------------------------------------------------------------------------

void Oli_Format_Cell(const char *type, const void *values, int row, int width, int text_width,
                     int decimals, double factor, int emphasis, int bold, char *out,
                     const int *footnote_key) {
    if (!out) return;
    const std::string t = type ? type : "";
    const bool is_txt = t.rfind("TXT", 0) == 0;
    const bool is_gew = t.rfind("GEW", 0) == 0;
    const bool is_char = t == "CHAR";
    const bool is_zz = t == "ZZ";
    const bool numeric = !is_txt && !is_gew && !is_char && !is_zz;
    const int w = std::max(width, 0);

    std::string body;
    bool sentinel = false;
    char number[PLAT_NUMBER_MAX + 64];
    if (is_zz) {
        formatNumber(double(row + std::max(decimals, 1)), 16, w, 0, 0, number);
        body = number;
    } else if (!values) {
        body = "";
    } else if (is_txt) {
        body = text_cell(static_cast<const char *>(values), row, w, text_width, decimals);
    } else if (is_char) {
        body = char_cell(static_cast<const char *>(values), row, w);
    } else if (is_gew) {
        body = bar_cell(static_cast<const OliBarEntry *>(values), row, w);
    } else {
        const double raw = static_cast<const double *>(values)[row];
        if (const Sentinel *s = sentinel_of(raw)) {
            sentinel = true;
            const std::string text = s->value == OLI_AUTO || s->value == OLI_NONE
                                         ? std::string(s->text)
                                         : std::string(s->text) + " ";
            body = int(text.size()) >= w ? text : blanks(w - int(text.size())) + text;
        } else {
            const double v = raw * factor;
            if (t.find("cm\xCE/2") != std::string::npos && std::fabs(v) < 1e-8) {
                body = blanks(std::max(w, 1));
                body[size_t(std::max(w, 1) / 2)] = '-';
            } else {
                formatNumber(v, decimals == 0 ? 16 : 0, w, 0, decimals, number);
                body = number;
            }
        }
    }

    std::string marker;
    int marker_room = 0;
    if (footnote_key) {
        marker = footnote_marker(*footnote_key);
        if (OliFootnotes.count > 0) marker_room = widest_marker();
        // Number cells give up room for the marker, so the column keeps its width.
        if (numeric || is_zz) body.erase(0, std::min(size_t(marker_room), body.size()));
    }

    std::string cell;
    if (is_txt || is_gew || is_char) cell = body;
    else if (emphasis && !sentinel) cell = " \xCEu" + body + "\xCEr";
    else if (bold) cell = " \xCE" "b" + body + "\xCEr";
    else cell = " " + body;

    if (footnote_key) {
        cell += "\xCE/" + marker + "\xCEr";
        if (OliFootnotes.count > 0) cell += blanks(marker_room - MT_String_Length(marker.c_str()));
    }
    cell = Oli_Cut_Text(cell, OLI_CELL_SIZE - 1);
    std::memcpy(out, cell.c_str(), cell.size() + 1);
}

int Index_of_Extreme_Entry(int mode, int n, const double *values, const int *use_flags) {
    if (n < 1 || !values || mode < 0 || mode > 3) return -1;
    double best = mode == 0 ? -1e100 : mode == 2 ? -1.0 : 1e100;
    int index = -1;
    for (int i = 0; i < n; ++i) {
        if (use_flags && !use_flags[i]) continue;
        const double v = values[i];
        if (is_value(v, OLI_NOT_GIVEN) || is_value(v, OLI_NONE) || is_value(v, OLI_AUTO) ||
            is_value(v, OLI_BLANK))
            continue;
        const double key = mode >= 2 ? std::fabs(v) : v;
        const bool better = (mode == 0 || mode == 2) ? key > best : key < best;
        if (better) {
            best = key;
            index = i;
        }
    }
    return index;
}

OliColumn *Oli_Alloc_Table_Columns(int n, OliColumn **columns) {
    if (!columns) return nullptr;
    if (n <= 0) {
        column_capacity = 0;
        return nullptr;
    }
    auto *array = static_cast<OliColumn *>(
        Mem_Realloc(*columns, int(size_t(n) * sizeof(OliColumn)), 0));
    for (int i = 0; i < n; ++i) {
        OliColumn &c = array[i];
        c = OliColumn{};
        std::strcpy(c.heading, "Nr");
        std::strcpy(c.type, "ZZ");
        c.width = 4;
        c.stride = -1;
        c.factor = 1.0;
        c.rule_flag = 1;
    }
    column_capacity = n;
    *columns = array;
    return array;
}

int Oli_Table_Column_Capacity() { return column_capacity; }

int OliColumn_Is_Numeric(const OliColumn *column) {
    if (!column) return 0;
    const std::string t = column->type;
    if (t.rfind("TXT", 0) == 0 || t.rfind("GEW", 0) == 0 || t == "CHAR" || t == "ZZ") return 0;
    return 1;
}

int Oli_Display_Width(const char *text) {
    if (!text) return 0;
    int raised = 0;
    bool inside = false;
    for (const char *p = text; *p; ++p) {
        if (*p != '\xCE') {
            if (inside) ++raised;
            continue;
        }
        const char c = p[1];
        if (c == '\0') break;
        if (c == '{') {  // a colour group counts nothing
            const char *end = std::strchr(p, '}');
            if (!end) break;
            p = end;
            continue;
        }
        if (c == '/' || c == '\\') inside = true;
        else if (c == 'r') inside = false;
        ++p;
    }
    return MT_String_Length(text) - int(kRaisedShrink * raised);
}

int Oli_Add_Footnote(int key, const char *marker, const char *text) {
    const char *m = marker ? marker : "";
    for (int i = 0; i < OliFootnotes.count; ++i)
        if (std::strcmp(OliFootnotes.markers[i], m) == 0) return 0;
    for (int i = 0; i < OliFootnotes.count; ++i)
        if (OliFootnotes.keys[i] == key) {
            const int d = std::strcmp(m, OliFootnotes.markers[i]);
            return d != 0 ? d : 1;
        }
    OliFootnoteList &f = OliFootnotes;
    if (f.count == f.capacity) {
        const int cap = f.capacity + 5;
        f.keys = static_cast<int *>(Mem_Realloc(f.keys, cap * int(sizeof(int)), 0));
        f.markers = static_cast<char (*)[OLI_FOOTNOTE_MARKER_SIZE]>(
            Mem_Realloc(f.markers, cap * OLI_FOOTNOTE_MARKER_SIZE, 0));
        f.texts = static_cast<char (*)[OLI_FOOTNOTE_TEXT_SIZE]>(
            Mem_Realloc(f.texts, cap * OLI_FOOTNOTE_TEXT_SIZE, 0));
        f.uses = static_cast<int *>(Mem_Realloc(f.uses, cap * int(sizeof(int)), 0));
        f.capacity = cap;
    }
    const int i = f.count;
    f.keys[i] = key;
    std::snprintf(f.markers[i], OLI_FOOTNOTE_MARKER_SIZE, "%s", m);
    std::snprintf(f.texts[i], OLI_FOOTNOTE_TEXT_SIZE, "%s", text ? text : "");
    f.uses[i] = 0;
    return ++f.count;
}

int Oli_Footnote_Count() { return OliFootnotes.count; }

void Oli_Clear_Footnotes() {
    Mem_Free(&OliFootnotes.keys);
    Mem_Free(&OliFootnotes.markers);
    Mem_Free(&OliFootnotes.texts);
    Mem_Free(&OliFootnotes.uses);
    OliFootnotes.count = 0;
    OliFootnotes.capacity = 0;
}

int Oli_Set_Table_Flag_Rows(int rows) { return flag_rows = rows; }
int Oli_Table_Flag_Rows() { return flag_rows; }

void Oli_Reset_Cells_State() {
    C = OliTabCellList{};
    Oli_Clear_Footnotes();
    column_capacity = 0;
    flag_rows = 100;
}

void Oli_Reset_Text_Writer_For_Tests() {
    Oli_Reset_Layout_State();
    Oli_Reset_Body_State();
    Oli_Reset_Cells_State();
}
