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
#include "zqhost/text_in.h"

namespace zqhost::oli {
namespace {

// The page's text width (17 cm) in columns of the text rendering: the width of a character of
// the mono print font at 9 pt (0.19 cm), to which tab stops are scaled.
constexpr size_t kTextColumns = 90;
constexpr double kTextWidthCm = 17.0;
constexpr double kCharCm = kTextWidthCm / kTextColumns;
// A line broken at the text width goes on under the text after one of its tabs that leaves at
// least this many columns for it (else under its own indentation): a continuation must take some
// of the rest, or the breaking would put the same text back for ever.
constexpr size_t kMinContinuation = 30;

// The column a tab from col lands on when no stop lies ahead: the next multiple of 8.
size_t Grid_Column(size_t col) { return (col / 8 + 1) * 8; }

void Pad(std::u32string &line, size_t target) {
    while (line.size() < target) line += U' ';
}

// Pads to the next tab stop after column col, in the UTF-8 output of Plain_Line: the next stop to
// the right (stops in cm), else the next multiple of 8.
void Tab(std::string &out, size_t &col, const std::vector<double> &tabs) {
    size_t target = Grid_Column(col);
    for (double t : tabs) {
        const double c = std::floor(t / kCharCm + 0.5);
        if (c > static_cast<double>(col) && c < 1000.0) {
            target = static_cast<size_t>(c);
            break;
        }
    }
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

// A text line laid out as the page sets it, in columns of the text rendering.
struct Laid_Line {
    std::u32string text;
    // Columns where a continuation may go on: where the text after each tab begins. A tab that
    // found no stop ahead (its text reached past them) stands for the last stop, where the
    // writer's own next lines of the paragraph begin.
    std::vector<size_t> hangs;
    // A comparison with its verdict ("vorh As = 6.79 cm²  >  erf As = 4.70 cm²  ok"), [from, to):
    // read as one, so no break inside it.
    std::vector<std::pair<size_t, size_t>> keep;
    std::vector<size_t> verdicts;  // the columns where a verdict begins
};

// A colour group that opens a colour ("C 1 r g b"), not the one that returns from it ("C 768").
bool Opens_Colour(const std::string &group) {
    size_t words = 0;
    bool in_word = false;
    for (char c : group) {
        if (c != ' ' && !in_word) ++words;
        in_word = c != ' ';
    }
    return words >= 5;
}

// A mark in colour and bold is a verdict ("ok", "nicht ok !!", "!!"), unless it is a comparison
// sign that shows a value beyond its limit.
bool Is_Verdict(const std::u32string &mark) {
    const std::u32string m = Trim_Right(mark.substr(std::min(mark.find_first_not_of(U' '), mark.size())));
    return m == U"ok" || (m.size() >= 2 && m.compare(m.size() - 2, 2, U"!!") == 0);
}

// A line of the print list as the page shows it: signs of the print font, indices in line, the
// superscript dot (the raised multiplication dot) as "·", tabs to their stops. Which stop a tab
// goes to is decided as on the page, with the characters of the paragraph's style (cell_cm each):
// the text's own narrower page would otherwise pass a stop that the printed line does not reach.
Laid_Line Lay_Line(const std::string &cp850, const std::vector<double> &tabs, double cell_cm) {
    Laid_Line l;
    std::u32string &line = l.text;
    double x = 0;                  // where the printed line stands, cm from its start
    size_t piece = 0;              // where the text after the last tab or ", " begins
    bool coloured = false;         // a colour has just been opened
    size_t mark = std::u32string::npos;  // where an open colour mark in bold began
    int script = 0;
    auto end_mark = [&] {
        if (mark == std::u32string::npos) return;
        if (Is_Verdict(line.substr(mark))) {
            size_t from = piece;
            while (from < mark && line[from] == U' ') ++from;
            l.keep.emplace_back(from, line.size());
            size_t v = mark;
            while (v < line.size() && line[v] == U' ') ++v;
            l.verdicts.push_back(v);
        }
        mark = std::u32string::npos;
    };
    for (const MarkupPiece &p : Decode_Markup(cp850)) {
        switch (p.kind) {
            case MarkupPiece::Sign:
                line += script > 0 && p.cp == U'.' ? U'\u00B7' : p.cp;
                x += cell_cm;
                if (p.cp == U' ' && line.size() >= 2 && line[line.size() - 2] == U',') piece = line.size();
                coloured = false;
                break;
            case MarkupPiece::Tab: {
                const double *stop = nullptr;
                for (const double &t : tabs)
                    if (t > x + 1e-6 && t / kCharCm < 1000.0) {
                        stop = &t;
                        break;
                    }
                size_t col;
                if (stop != nullptr) {
                    x = *stop;
                    col = static_cast<size_t>(std::floor(*stop / kCharCm + 0.5));
                    // The columns of the text may have passed the stop that the printed line has
                    // not reached yet: the tab then stands for one blank between the words.
                    const bool apart = line.empty() || line.back() == U' ';
                    if (col < line.size() + (apart ? 0 : 1)) col = line.size() + (apart ? 0 : 1);
                    l.hangs.push_back(col);
                } else {
                    const double step = 8 * cell_cm;
                    x = step > 0 ? (std::floor(x / step + 1e-9) + 1) * step : x;
                    col = Grid_Column(line.size());
                    l.hangs.push_back(tabs.empty() ? col : static_cast<size_t>(std::floor(tabs.back() / kCharCm + 0.5)));
                }
                Pad(line, col);
                piece = line.size();
                coloured = false;
                break;
            }
            case MarkupPiece::Mark:
                if (p.mark == '\\') script = -1;
                else if (p.mark == '/') script = 1;
                else if (p.mark == 'r') script = 0;
                else if (p.mark == 'H' && coloured) mark = line.size();
                break;
            case MarkupPiece::Group:
                end_mark();
                coloured = Opens_Colour(p.group);
                break;
        }
    }
    end_mark();
    return l;
}

// A table line as the page shows it, without its trailing blanks (tabs to the default stops).
std::u32string Shown_Line(const std::string &cp850) {
    return Trim_Right(Lay_Line(cp850, {}, kCharCm).text);
}

// Where a line is set when it must go on: every column counts in the whole, unbroken line.
class Breaker {
  public:
    // A continuation without a tab before it goes on under the line's indentation, or at the
    // margin when flush is set.
    explicit Breaker(const Laid_Line &l, bool flush = false) : l_(l), t_(Trim_Right(l.text)) {
        const size_t first = t_.find_first_not_of(U' ');
        indent_ = first == std::u32string::npos || flush ? 0 : first;
    }

    // The line within the text width: broken after a ", " or at a blank, never inside a comparison
    // with its verdict; each continuation goes on under the text after one of the line's tabs.
    void Put(std::string &out) const {
        size_t from = 0, hang = 0;  // the output line holds t_[from, ...) from column hang
        for (;;) {
            if (hang + (t_.size() - from) <= kTextColumns) {
                out += Utf8(std::u32string(hang, U' ') + t_.substr(from)) + "\n";
                return;
            }
            const size_t limit = from + (kTextColumns - hang);  // t_[from, limit) fits
            size_t text = from;
            while (text < t_.size() && t_[text] == U' ') ++text;
            size_t cut = Cut(text, limit);
            if (cut == kNone) {
                // Nothing but blanks before it, or a piece that fits no break: the text moves to
                // an earlier tab where its first piece fits, if there is one.
                const size_t earlier = Hang(text);
                if (earlier < hang + (text - from)) {
                    from = text;
                    hang = earlier;
                    continue;
                }
                cut = Last_Blank(text, limit);
            }
            const std::u32string part = Trim_Right(t_.substr(from, cut - from));
            if (part.find_first_not_of(U' ') != std::u32string::npos)
                out += Utf8(std::u32string(hang, U' ') + part) + "\n";
            from = cut;
            while (from < t_.size() && t_[from] == U' ') ++from;
            hang = Hang(from);
        }
    }

  private:
    static constexpr size_t kNone = std::u32string::npos;
    const Laid_Line &l_;
    std::u32string t_;
    size_t indent_ = 0;

    bool Inside_Keep(size_t c) const {
        for (const auto &[a, b] : l_.keep)
            if (a < c && c < b) return true;
        return false;
    }
    // A break at c would put a verdict at the start of the next line.
    bool Before_Verdict(size_t c) const {
        size_t r = c;
        while (r < t_.size() && t_[r] == U' ') ++r;
        return std::find(l_.verdicts.begin(), l_.verdicts.end(), r) != l_.verdicts.end();
    }
    bool Allowed(size_t c) const { return !Inside_Keep(c) && !Before_Verdict(c); }
    // A blank at c that ends a word.
    bool Word_End(size_t c) const { return c < t_.size() && t_[c] == U' ' && c > 0 && t_[c - 1] != U' '; }

    // Where the part in (text, limit] ends: after the last ", " (the values of a list stay whole:
    // "A = 2.26 cm²"), else at the last blank; kNone when no break is allowed there.
    size_t Cut(size_t text, size_t limit) const {
        if (text >= limit) return kNone;
        for (size_t c = limit; c > text; --c)
            if (Word_End(c) && t_[c - 1] == U',' && Allowed(c)) return c;
        for (size_t c = limit; c > text; --c)
            if (Word_End(c) && Allowed(c)) return c;
        return kNone;
    }
    // A piece longer than the room: its last blank that does not leave a verdict alone, else the
    // width itself.
    size_t Last_Blank(size_t text, size_t limit) const {
        for (size_t c = limit; c > text + 1; --c)
            if (Word_End(c) && !Before_Verdict(c)) return c;
        return std::max(limit, text + 1);
    }

    // The column where the text from r goes on: under the text after the rightmost tab before it
    // from which its first piece fits, leaving kMinContinuation columns at least; without one, the
    // line's own indentation.
    size_t Hang(size_t r) const {
        size_t head = t_.size();
        for (size_t c = r + 1; c < t_.size(); ++c)
            if (Word_End(c) && Allowed(c)) {
                head = c;
                break;
            }
        head -= r;
        std::vector<size_t> columns;
        for (size_t h : l_.hangs)
            if (h <= r && h + kMinContinuation <= kTextColumns) columns.push_back(h);
        if (indent_ + kMinContinuation <= kTextColumns) columns.push_back(indent_);
        if (columns.empty()) return std::min(indent_, kTextColumns - kMinContinuation);
        std::sort(columns.begin(), columns.end());
        for (auto it = columns.rbegin(); it != columns.rend(); ++it)
            if (*it + head <= kTextColumns) return *it;
        return columns.front();
    }
};

// A text line as the page shows it, within the text width.
void Put_Text_Line(std::string &out, const std::string &cp850, const std::vector<double> &tabs, double cell_cm) {
    const Laid_Line line = Lay_Line(cp850, tabs, cell_cm);
    Breaker(line).Put(out);
}

// A line of a table's title within the text width, each continuation at the margin.
void Put_Wrapped(std::string &out, const std::u32string &line) {
    Laid_Line l;
    l.text = line;
    Breaker(l, true).Put(out);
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
    for (size_t k = 0; k < titles; ++k) Put_Wrapped(out, lines[k]);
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

void Put_Utf8(std::string &out, char32_t cp) { zqhost::Append_Utf8(out, cp); }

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
    double cell_cm = kCharCm;
    for (const Element &e : doc.elements) {
        switch (e.kind) {
            case Kind::Paragraph:
                tabs = Tab_Stops_Cm(e);
                cell_cm = Style_Cell_Cm(e.style);
                if (e.space_cm > 0.2 && !out.empty()) out += "\n";
                break;
            case Kind::Text: Put_Text_Line(out, e.text, tabs, cell_cm); break;
            case Kind::Table: Put_Table(out, e); break;
            case Kind::Graphic: out += Graphic_Line(e) + "\n"; break;
            case Kind::Contents: Put_Text_Line(out, e.text, {}, cell_cm); break;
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
