// Plain-text rendering of a print list: the text as a reader sees it, in UTF-8, for previews
// without a window, for tests and for people reviewing print lists in a terminal.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/oli_model.h"
#include "zqhost/glyphmap.h"

namespace zqhost::oli {
namespace {

// Width of one character of the mono print font (9 pt) in cm, for placing tab stops in text.
constexpr double kCharCm = 0.19;
// Texts of a graphic block named in its summary line before it is cut with "…".
constexpr size_t kSummaryTexts = 8;

// Pads to the next tab stop after column col (stops in cm), else to the next multiple of 8.
void Tab(std::string &out, size_t &col, const std::vector<double> &tabs) {
    size_t target = 0;
    for (double t : tabs) {
        const double c = std::floor(t / kCharCm + 0.5);
        if (c > static_cast<double>(col) && c < 1000.0) {
            target = static_cast<size_t>(c);
            break;
        }
    }
    if (target == 0) target = (col / 8 + 1) * 8;
    while (col < target) {
        out += ' ';
        ++col;
    }
}

// The text between « and » of a graphic command, or empty.
std::string Quoted(const std::string &cmd) {
    const size_t a = cmd.find('\xAE');
    if (a == std::string::npos) return std::string();
    const size_t b = cmd.find('\xAF', a + 1);
    return cmd.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", std::fabs(v));
    return buf;
}

std::string Graphic_Summary(const Element &g) {
    long lines = 0, areas = 0, symbols = 0;
    std::vector<std::string> texts;
    for (const std::string &c : g.commands) {
        const long code = std::strtol(c.c_str(), nullptr, 10);
        switch (code) {
            case 1: ++lines; break;
            case 2: case 3: case 9: case 10: texts.push_back(Plain_Line(Quoted(c))); break;
            case 18: case 24: ++areas; break;
            case 27: ++symbols; break;
            default: break;
        }
    }
    std::string s = "[Grafik " + Number(g.x2 - g.x1) + " \u00D7 " + Number(g.y2 - g.y1) + " cm: " +
                    std::to_string(lines) + (lines == 1 ? " Linie" : " Linien");
    if (areas) s += ", " + std::to_string(areas) + (areas == 1 ? " Fläche" : " Flächen");
    if (symbols) s += ", " + std::to_string(symbols) + (symbols == 1 ? " Symbol" : " Symbole");
    s += ", " + std::to_string(texts.size()) + (texts.size() == 1 ? " Text" : " Texte");
    for (size_t k = 0; k < texts.size() && k < kSummaryTexts; ++k)
        s += (k == 0 ? ": \"" : ", \"") + texts[k] + "\"";
    if (texts.size() > kSummaryTexts) s += ", \u2026";
    s += "]";
    return s;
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
    const size_t n = text.size();
    for (size_t k = 0; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[k]);
        if (b == 0xCE) {
            if (k + 1 >= n) break;  // an escape at the end marks nothing
            const char m = text[++k];
            if (m == '{') {         // brace group (colours): up to its '}'
                while (k + 1 < n && text[k + 1] != '}') ++k;
                if (k + 1 < n) ++k;
            } else if (m == '\\' || m == '/') {
                // subscript f_ck, superscript mm^2; an index with nothing in it (the mark, then
                // at once its end) is no index: the ratio of a whole section is "ρ", not "ρ_"
                const bool empty = k + 1 >= n || (k + 2 < n && static_cast<unsigned char>(text[k + 1]) == 0xCE && text[k + 2] == 'r');
                if (!empty) {
                    out += m == '/' ? '^' : '_';
                    ++col;
                }
            } else if (m == 't') {
                Tab(out, col, tabs_cm);
            }
            continue;               // other markup changes only the look
        }
        if (b == '\t') {
            Tab(out, col, tabs_cm);
            continue;
        }
        if (b < 0x20) continue;
        const char32_t cp = zqhost::kFontToUnicode[b];
        if (cp == 0) continue;
        Put_Utf8(out, cp);
        ++col;
    }
    return out;
}

std::string Render_Text(const Document &doc) {
    std::string out;
    std::vector<double> tabs;
    for (const Element &e : doc.elements) {
        switch (e.kind) {
            case Kind::Paragraph:
                tabs = e.tabs;
                if (e.space_cm > 0.2 && !out.empty()) out += "\n";
                break;
            case Kind::Text: out += Plain_Line(e.text, tabs) + "\n"; break;
            case Kind::Table:
                for (const std::string &t : e.titles) out += Plain_Line(t) + "\n";
                for (const std::string &r : e.rows) out += Plain_Line(r) + "\n";
                break;
            case Kind::Graphic: out += Graphic_Summary(e) + "\n"; break;
            case Kind::Contents: out += Plain_Line(e.text) + "\n"; break;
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
