// Plain-text rendering of a print list: the text as a reader sees it, in UTF-8, for previews
// without a window, for tests and for people reviewing print lists in a terminal. It reads as the
// printed page does: indices written as they stand (f_ck reads "fck", as in the PDF's text layer),
// the raised dot as "·", no line wider than the page's text width of 90 columns, and a drawing as
// one marked line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/oli_model.h"

namespace zqhost::oli {
namespace {

// The page's text width (17 cm) in columns of the text rendering: the width of a character of
// the mono print font at 9 pt (0.19 cm), to which tab stops are scaled.
constexpr size_t kTextColumns = 90;
constexpr double kTextWidthCm = 17.0;
constexpr double kCharCm = kTextWidthCm / kTextColumns;
// A line broken at the text width goes on under the text after its last tab, unless that leaves
// fewer columns than this for it (then under its own indentation).
constexpr size_t kMinContinuation = 30;

// The column a tab from col lands on: the next stop to the right (stops in cm), else the next
// multiple of 8.
size_t Tab_Column(size_t col, const std::vector<double> &tabs) {
    for (double t : tabs) {
        const double c = std::floor(t / kCharCm + 0.5);
        if (c > static_cast<double>(col) && c < 1000.0) return static_cast<size_t>(c);
    }
    return (col / 8 + 1) * 8;
}

void Pad(std::u32string &line, size_t target) {
    while (line.size() < target) line += U' ';
}

// Pads to the next tab stop after column col, in the UTF-8 output of Plain_Line.
void Tab(std::string &out, size_t &col, const std::vector<double> &tabs) {
    const size_t target = Tab_Column(col, tabs);
    while (col < target) {
        out += ' ';
        ++col;
    }
}

std::string Utf8(const std::u32string &text) {
    std::string out;
    for (char32_t cp : text) Put_Utf8(out, cp);
    return out;
}

std::u32string Trim_Right(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

// Where a line too wide is broken: after the last ", " that leaves the part within the width (the
// values of a list stay whole: "A = 2.26 cm²"), else at the last blank, else at the width itself.
size_t Break_Column(const std::u32string &line, size_t hang) {
    for (size_t c = kTextColumns; c > hang + 1; --c)
        if (line[c] == U' ' && line[c - 1] == U',') return c;
    size_t cut = line.rfind(U' ', kTextColumns);
    while (cut != std::u32string::npos && cut > hang && line[cut - 1] == U' ') --cut;  // a run of blanks
    return cut == std::u32string::npos || cut <= hang ? kTextColumns : cut;
}

// A line of the rendering within the text width, each continuation indented by hang columns, but
// never by more than leaves kMinContinuation columns: a continuation must take some of the rest, or
// the loop would put the same text back for ever. A part of nothing but blanks (a line indented to
// or past the width) gives no line of its own.
void Put_Wrapped(std::string &out, std::u32string line, size_t hang) {
    hang = std::min(hang, kTextColumns - kMinContinuation);
    line = Trim_Right(line);
    while (line.size() > kTextColumns) {
        const size_t cut = Break_Column(line, hang);
        const std::u32string part = Trim_Right(line.substr(0, cut));
        if (!part.empty()) out += Utf8(part) + "\n";
        size_t rest = cut;
        while (rest < line.size() && line[rest] == U' ') ++rest;
        line = std::u32string(hang, U' ') + line.substr(rest);
    }
    out += Utf8(line) + "\n";
}

// A line of the print list as the page shows it: signs of the print font, indices in line, the
// superscript dot (the raised multiplication dot) as "·", tabs to their stops. after_tab is set
// to the column where the text after the last tab begins (0 without a tab).
std::u32string Shown_Line(const std::string &cp850, const std::vector<double> &tabs, size_t &after_tab) {
    std::u32string line;
    after_tab = 0;
    int script = 0;
    for (const MarkupPiece &p : Decode_Markup(cp850)) {
        switch (p.kind) {
            case MarkupPiece::Sign: line += script > 0 && p.cp == U'.' ? U'\u00B7' : p.cp; break;
            case MarkupPiece::Tab:
                Pad(line, Tab_Column(line.size(), tabs));
                after_tab = line.size();
                break;
            case MarkupPiece::Mark:
                if (p.mark == '\\') script = -1;
                else if (p.mark == '/') script = 1;
                else if (p.mark == 'r') script = 0;
                break;
            case MarkupPiece::Group: break;  // colours change only the look
        }
    }
    return line;
}

// A table line as the page shows it, without its trailing blanks (tabs to the default stops).
std::u32string Shown_Line(const std::string &cp850) {
    size_t after_tab = 0;
    return Trim_Right(Shown_Line(cp850, {}, after_tab));
}

// A text line as the page shows it, within the text width: a continuation goes on under the text
// after the last tab if that leaves room, else under the line's own indentation.
void Put_Text_Line(std::string &out, const std::string &cp850, const std::vector<double> &tabs) {
    size_t after_tab = 0;
    const std::u32string line = Shown_Line(cp850, tabs, after_tab);
    const size_t first = line.find_first_not_of(U' ');
    const size_t indent = first == std::u32string::npos ? 0 : first;
    const size_t hang = after_tab > 0 && after_tab + kMinContinuation <= kTextColumns ? after_tab : indent;
    Put_Wrapped(out, line, hang);
}

// The columns where every line of a table has a blank (or has ended): the boundaries between its
// columns.
std::vector<bool> Common_Blanks(const std::vector<std::u32string> &lines, size_t width) {
    std::vector<bool> blank(width + 1, true);
    for (const std::u32string &l : lines)
        for (size_t c = 0; c < l.size() && c <= width; ++c)
            if (l[c] != U' ') blank[c] = false;
    return blank;
}

// A table as its lines stand, its columns kept aligned. A table wider than the text width is set
// in parts one under the other: each part repeats the table's first column (the combination
// number) and takes the further columns that fit.
void Put_Table(std::string &out, const Element &t) {
    std::vector<std::u32string> lines;
    for (const std::string &l : t.titles) lines.push_back(Shown_Line(l));
    const size_t titles = lines.size();
    for (const std::string &r : t.rows) lines.push_back(Shown_Line(r));
    size_t width = 0;
    for (size_t k = titles; k < lines.size(); ++k) width = std::max(width, lines[k].size());
    for (size_t k = 0; k < titles; ++k) Put_Wrapped(out, lines[k], 0);
    if (width <= kTextColumns) {
        for (size_t k = titles; k < lines.size(); ++k) out += Utf8(lines[k]) + "\n";
        return;
    }
    const std::vector<std::u32string> rows(lines.begin() + static_cast<long>(titles), lines.end());
    const std::vector<bool> blank = Common_Blanks(rows, width);
    size_t first = 1;  // the end of the first column: its first common blank after some text
    while (first < width && !(blank[first] && !blank[first - 1])) ++first;
    if (first >= kTextColumns / 2) first = 0;  // no narrow first column to repeat
    size_t from = first;
    while (from < width) {
        // The last column boundary within the width, counted from the start of this part.
        size_t to = from + (kTextColumns - first);
        if (to >= width) {
            to = width;
        } else {
            size_t b = to;
            while (b > from && !(blank[b] && !blank[b - 1])) --b;
            to = b > from ? b : to;
        }
        for (const std::u32string &r : rows) {
            std::u32string part = r.substr(0, first);
            if (from < r.size()) part += r.substr(from, to - from);
            out += Utf8(Trim_Right(part)) + "\n";
        }
        from = to;
        if (from < width) out += "\n";
    }
}

std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v));
    return buf;
}

// A drawing is one marked line with its size on paper: its labels belong to the picture and must
// not stand among the text.
std::string Graphic_Line(const Element &g) {
    return "[Bild " + Number(g.x2 - g.x1) + " \u00D7 " + Number(g.y2 - g.y1) + " cm]";
}

}  // namespace

void Put_Utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Plain_Line(const std::string &text, const std::vector<double> &tabs_cm) {
    std::string out;
    size_t col = 0;
    const std::vector<MarkupPiece> pieces = Decode_Markup(text);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const MarkupPiece &p = pieces[k];
        switch (p.kind) {
            case MarkupPiece::Sign:
                Put_Utf8(out, p.cp);
                ++col;
                break;
            case MarkupPiece::Tab: Tab(out, col, tabs_cm); break;
            case MarkupPiece::Mark:
                if (p.mark == '\\' || p.mark == '/') {
                    // subscript f_ck, superscript mm^2; an index with nothing in it (the mark,
                    // then at once its end) is no index: the ratio of a whole section is "ρ"
                    const bool empty = k + 1 >= pieces.size() ||
                                       (pieces[k + 1].kind == MarkupPiece::Mark && pieces[k + 1].mark == 'r');
                    if (!empty) {
                        out += p.mark == '/' ? '^' : '_';
                        ++col;
                    }
                }
                break;
            case MarkupPiece::Group: break;  // other markup changes only the look
        }
    }
    return out;
}

std::string Render_Text(const Document &doc) {
    std::string out;
    std::vector<double> tabs;
    for (const Element &e : doc.elements) {
        switch (e.kind) {
            case Kind::Paragraph:
                tabs = Tab_Stops_Cm(e);
                if (e.space_cm > 0.2 && !out.empty()) out += "\n";
                break;
            case Kind::Text: Put_Text_Line(out, e.text, tabs); break;
            case Kind::Table: Put_Table(out, e); break;
            case Kind::Graphic: out += Graphic_Line(e) + "\n"; break;
            case Kind::Contents: Put_Text_Line(out, e.text, {}); break;
            case Kind::NewPage: out += "\f\n"; break;
            case Kind::Record: break;
            case Kind::Space: break;
        }
    }
    return out;
}

std::string Render_Records(const Document &doc) {
    std::string out;
    for (const Element &e : doc.elements) {
        if (e.kind != Kind::Record) continue;
        std::string line = std::to_string(e.line) + ": " + e.text;
        for (const std::string &a : e.args) line += " " + Plain_Line(a);
        out += line + "\n";
    }
    return out;
}

}  // namespace zqhost::oli
