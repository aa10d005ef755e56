// Markup of print-list lines, decoded once for every rendering: the signs of the print font as
// Unicode, tabs, the marks after the escape 0xCE and the colour groups; tab stops in centimetres.
#include <algorithm>
#include <string>
#include <vector>

#include "render/oli_model.h"
#include "zqhost/glyphmap.h"

namespace zqhost::oli {
namespace {

MarkupPiece Piece(MarkupPiece::Kind kind) {
    MarkupPiece p;
    p.kind = kind;
    return p;
}

}  // namespace

std::vector<MarkupPiece> Decode_Markup(const std::string &text) {
    std::vector<MarkupPiece> pieces;
    const size_t n = text.size();
    for (size_t k = 0; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[k]);
        if (b == 0xCE) {
            if (k + 1 >= n) break;  // an escape at the end marks nothing
            const char m = text[++k];
            if (m == '{') {  // brace group up to its '}' (or the end of the line)
                const size_t close = text.find('}', k + 1);
                MarkupPiece g = Piece(MarkupPiece::Group);
                g.group = text.substr(k + 1, close == std::string::npos ? std::string::npos : close - k - 1);
                pieces.push_back(std::move(g));
                k = close == std::string::npos ? n : close;
            } else if (m == 't') {
                pieces.push_back(Piece(MarkupPiece::Tab));
            } else {
                MarkupPiece p = Piece(MarkupPiece::Mark);
                p.mark = m;
                pieces.push_back(p);
            }
            continue;
        }
        if (b == '\t') {
            pieces.push_back(Piece(MarkupPiece::Tab));
            continue;
        }
        // A control sign (C0 or DEL) is no sign of the text: written into the text rendering or
        // the PDF's text layer it would act on the terminal or the reader that shows it.
        if (b < 0x20 || b == 0x7F) continue;
        const char32_t cp = zqhost::kFontToUnicode[b];
        if (cp == 0) continue;  // a byte the print font has no sign for
        MarkupPiece s = Piece(MarkupPiece::Sign);
        s.cp = cp;
        pieces.push_back(s);
    }
    return pieces;
}

namespace {

// A tab stop in cm. Unit code 1 counts in cm (the hanging indent of numbered headings). Unit
// code 2, which the program's text writers use for their columns, counts in quarter centimetres
// on paper: only that unit lines up what they write. Their stops 13, 18 and 47 of the
// reinforcement checks must hold a 15-character label before the first stop and a 36-character
// text between the second and the third, and still leave room for 27 characters after it on a
// 17 cm line; their stops 5 and 7 must lie past "Lk 10: " and "Gesamt: ". Read as centimetres,
// stops 22 and 47 would lie beyond the paper; read as characters, labels would overrun them.
double Tab_Cm(int unit, double position) { return unit == 2 ? 0.25 * position : position; }

// Characters the writers put on a full 17 cm line, by paragraph style 0..10 (they wrap body text
// to these counts); the print font is sized so that such a line fills the text width.
constexpr int kCharsPerLine[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
constexpr int kOtherStyleChars = 96;
constexpr double kTextWidthCm = 17.0;

}  // namespace

double Style_Cell_Cm(int style) {
    const int cpl = style >= 0 && style <= 10 ? kCharsPerLine[style] : kOtherStyleChars;
    return kTextWidthCm / cpl;
}

std::vector<double> Tab_Stops_Cm(const Element &paragraph) {
    std::vector<double> stops;
    for (size_t k = 0; k < paragraph.tabs.size(); ++k)
        stops.push_back(Tab_Cm(k < paragraph.tab_units.size() ? paragraph.tab_units[k] : 1, paragraph.tabs[k]));
    std::sort(stops.begin(), stops.end());  // a tab goes to the next stop to the right
    return stops;
}

}  // namespace zqhost::oli
