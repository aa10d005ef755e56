// zq-mkassets <dir>: writes every bitmap the program, the screen kit and the annex sheets name,
// with the sizes and sprite positions their callers use. Pictures that carry information say it in
// words or symbols: the button bar's sprites their action, the register header its pages, the
// load table's header its columns and units, the section pictures the sign convention of N, M
// and V, the stress-strain pictures their law.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "zqhost/cp850.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }
constexpr uint32_t kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0), kGrey = Rgb(128, 128, 128);
constexpr uint32_t kBlue = Rgb(30, 70, 160), kRed = Rgb(200, 30, 30);

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int width, int height, uint32_t bg) : w(width), h(height), px(size_t(width) * height, bg) {}
    void put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    void fill(int x1, int y1, int x2, int y2, uint32_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) put(x, y, c);
    }
    void frame(int x1, int y1, int x2, int y2, uint32_t c) {
        for (int x = x1; x <= x2; ++x) put(x, y1, c), put(x, y2, c);
        for (int y = y1; y <= y2; ++y) put(x1, y, c), put(x2, y, c);
    }
    void line(int x1, int y1, int x2, int y2, uint32_t c) {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            put(x1, y1, c);
            if (x1 == x2 && y1 == y2) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x1 += sx;
            if (e2 <= dx) err += dx, y1 += sy;
        }
    }
    // A rounded box: the short German label centred in it.
    void box(int x1, int y1, int x2, int y2, uint32_t fillc, uint32_t edge) {
        fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fillc);
        for (int x = x1 + 2; x <= x2 - 2; ++x) put(x, y1, edge), put(x, y2, edge);
        for (int y = y1 + 2; y <= y2 - 2; ++y) put(x1, y, edge), put(x2, y, edge);
        put(x1 + 1, y1 + 1, edge), put(x2 - 1, y1 + 1, edge), put(x1 + 1, y2 - 1, edge), put(x2 - 1, y2 - 1, edge);
    }
    int text(int x, int base, const std::string &t, int font, uint32_t c) {
        return zqhost::detail::Render_Text(x, base, t.c_str(), int(t.size()), font, 0, [&](int a, int b) { put(a, b, c); });
    }
    static int width(const std::string &t, int font) { return zqhost::detail::Text_Width(font, t.c_str(), int(t.size())); }
    // Lines of text centred in the rectangle.
    void centred(int x1, int y1, int x2, int y2, const std::vector<std::string> &lines, int font, uint32_t c) {
        const zqhost::detail::FontLine fl = zqhost::detail::Font_Line(font);
        const int lh = fl.ascent + fl.descent;
        int base = (y1 + y2 + 1 - int(lines.size()) * lh) / 2 + fl.ascent;
        for (const std::string &l : lines) {
            text((x1 + x2 + 1 - width(l, font)) / 2, base, l, font, c);
            base += lh;
        }
    }
    void arrow(int x1, int y1, int x2, int y2, uint32_t c) {
        line(x1, y1, x2, y2, c);
        const double a = std::atan2(y2 - y1, x2 - x1);
        for (double d : {2.6, -2.6})
            line(x2, y2, x2 + int(std::lround(7 * std::cos(a + d))), y2 + int(std::lround(7 * std::sin(a + d))), c);
    }
    bool save(const fs::path &p) const {
        const int stride = (w * 3 + 3) / 4 * 4;
        const uint32_t size = 54 + uint32_t(stride) * h;
        std::vector<uint8_t> d(size, 0);
        auto u32 = [&d](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(v >> (8 * i)); };
        d[0] = 'B', d[1] = 'M';
        u32(2, size), u32(10, 54), u32(14, 40), u32(18, uint32_t(w)), u32(22, uint32_t(h));
        d[26] = 1, d[28] = 24;
        u32(34, uint32_t(stride) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = px[size_t(y) * w + x];
                uint8_t *o = &d[54 + size_t(h - 1 - y) * stride + size_t(x) * 3];
                o[0] = uint8_t(c), o[1] = uint8_t(c >> 8), o[2] = uint8_t(c >> 16);
            }
        fs::create_directories(p.parent_path());
        FILE *f = std::fopen(p.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(d.data(), 1, d.size(), f) == d.size();
        return std::fclose(f) == 0 && ok;
    }
};

constexpr int kSmall = 4098, kSans = 4096, kBold = 4096 | 0x10000;

// A labelled picture of the given size (pictures whose contents only the environment knows).
Picture Labelled(int w, int h, const std::vector<std::string> &lines, uint32_t fillc = Rgb(232, 240, 250)) {
    Picture p(w, h, kWhite);
    p.box(0, 0, w - 1, h - 1, fillc, kBlue);
    p.centred(2, 2, w - 3, h - 3, lines, h < 16 ? kSmall : kSans, kBlack);
    return p;
}

// One line of a formula: "_{...}" is a subscript, "^{...}" a superscript, every other byte is drawn
// as it stands. Answers the advance width; draws only with a picture.
int Formula_Line(Picture *p, int x, int base, const std::string &t, int font, int small) {
    const int x0 = x;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        if (p) p->text(x, base, run, font, kBlack);
        x += Picture::width(run, font);
        run.clear();
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if ((t[i] == '_' || t[i] == '^') && i + 1 < t.size() && t[i + 1] == '{') {
            flush();
            const size_t end = t.find('}', i + 2);
            const std::string inner = t.substr(i + 2, end - i - 2);
            if (p) p->text(x, t[i] == '_' ? base + 3 : base - 5, inner, small, kBlack);
            x += Picture::width(inner, small);
            i = end;
            continue;
        }
        run += t[i];
    }
    flush();
    return x - x0;
}

// A formula of the standard, left-aligned lines centred in height (or at the foot); the small font
// where the normal one does not fit.
Picture Formula(int w, int h, const std::vector<std::string> &lines, bool foot) {
    Picture p(w, h, kWhite);
    int font = kSans;
    const auto fits = [&](int f) {
        const zqhost::detail::FontLine fl = zqhost::detail::Font_Line(f);
        if (int(lines.size()) * (fl.ascent + fl.descent) > h) return false;
        for (const std::string &l : lines)
            if (Formula_Line(nullptr, 0, 0, l, f, kSmall) > w - 4) return false;
        return true;
    };
    if (!fits(font)) font = kSmall;
    const zqhost::detail::FontLine fl = zqhost::detail::Font_Line(font);
    const int lh = fl.ascent + fl.descent;
    int base = (foot ? h - 2 - int(lines.size()) * lh : (h - int(lines.size()) * lh) / 2) + fl.ascent;
    for (const std::string &l : lines) {
        Formula_Line(&p, 2, base, l, font, kSmall);
        base += lh;
    }
    return p;
}

// Sprites in a column: states normal, highlighted, inactive, pressed.
void Sprite(Picture &p, int x, int y, int w, int h, const std::vector<std::string> &label, int state) {
    const uint32_t fills[4] = {Rgb(236, 233, 216), Rgb(255, 244, 190), Rgb(220, 220, 220), Rgb(190, 200, 220)};
    p.box(x, y, x + w - 1, y + h - 1, fills[state], state == 2 ? kGrey : kBlue);
    const int o = state == 3 ? 1 : 0;
    p.centred(x + 1 + o, y + 1 + o, x + w - 2 + o, y + h - 2 + o, label, kSmall, state == 2 ? kGrey : kBlack);
}

Picture Buttons() {
    // 636 x 202, drawn over the main sheet with (219, 213, 203) transparent: the register header
    // in rows 0-47, the bar's sprites in rows 51, 89, 127, 165.
    const uint32_t key = Rgb(219, 213, 203);
    Picture p(636, 202, key);
    const char *tabs[3] = {"Eingabe", "Lasten", "Bewehrung"};
    for (int k = 0; k < 3; ++k) {
        const int x1 = k * 71, x2 = x1 + 69;
        p.box(x1, 4, x2, 46, Rgb(236, 233, 216), kBlue);
        p.centred(x1, 6, x2, 44, {std::to_string(k + 1), tabs[k]}, kSans, kBlack);
    }
    p.text(240, 32, "ZQ-EC2 Aussparung", kBold, kBlue);
    const struct {
        int x, w;
        std::vector<std::string> label;
    } sprites[] = {{1, 45, {"drucken"}}, {130, 42, {"Hilfe", "?"}}, {173, 42, {"Ende"}}, {216, 42, {"Vor-", "schau"}},
                   {259, 42, {"Druck-", "einst."}}, {302, 42, {"Anhang", "NA"}}, {345, 42, {"Online", "an"}},
                   {391, 42, {"Online", "aus"}}};
    const int rows[4] = {51, 89, 127, 165};
    for (const auto &s : sprites)
        for (int st = 0; st < 4; ++st) Sprite(p, s.x, rows[st], s.w, 37, s.label, st);
    return p;
}

// The load table's header: the columns and their units.
Picture Load_Header(int w, const std::string &force, const std::string &moment, bool slab) {
    Picture p(w, 65, kWhite);
    p.fill(0, 0, w - 1, 64, Rgb(225, 235, 245));
    p.frame(0, 0, w - 1, 64, kBlue);
    const std::string per = slab ? "/m" : "";
    const struct {
        int x;
        std::vector<std::string> t;
    } cols[] = {{5, {"Nr."}}, {47, {"N", "[" + force + per + "]"}}, {129, {"M", "[" + moment + per + "]"}},
                {211, {"V", "[" + force + per + "]"}}, {293, {"Bezeichnung der", "Lastkombination"}}};
    for (size_t i = 0; i < std::size(cols); ++i) {
        const int x2 = i + 1 < std::size(cols) ? cols[i + 1].x - 2 : std::min(w - 2, 620);
        p.line(cols[i].x - 2, 2, cols[i].x - 2, 62, kGrey);
        p.centred(cols[i].x, 4, x2, 60, cols[i].t, kSans, kBlack);
    }
    return p;
}

// A section with the positive internal forces: N pulling, M sagging (tension below), V downwards
// on the right face.
Picture Sign_Convention(bool slab) {
    Picture p(150, 130, kWhite);
    p.text(4, 12, slab ? "Platte (je m)" : "Balken", kBold, kBlack);
    p.fill(40, 50, 100, 80, Rgb(210, 210, 210));
    p.frame(40, 50, 100, 80, kBlack);
    p.arrow(100, 65, 140, 65, kRed);
    p.text(112, 60, "N", kBold, kRed);
    p.arrow(100, 50, 100, 30, kBlue);  // the moment's top fibre pushed
    p.arrow(120, 80, 120, 110, kRed);
    p.text(126, 102, "V", kBold, kRed);
    p.text(62, 45, "M", kBold, kBlue);
    p.text(4, 98, "N > 0: Zug", kSmall, kBlack);
    p.text(4, 110, "M > 0: unten Zug", kSmall, kBlack);
    p.text(4, 122, "V > 0: nach unten", kSmall, kBlack);
    return p;
}

// The same at the size it is shown beside the layer tables of the chosen reinforcement (1:1, so that
// its small texts stay legible).
Picture Sign_Convention_Compact(bool slab) {
    Picture p(104, 100, kWhite);
    p.text(2, 11, slab ? "Platte (je m)" : "Balken", kBold, kBlack);
    p.fill(20, 32, 56, 50, Rgb(210, 210, 210));
    p.frame(20, 32, 56, 50, kBlack);
    p.arrow(56, 41, 82, 41, kRed);
    p.text(86, 45, "N", kBold, kRed);
    p.arrow(56, 32, 56, 18, kBlue);  // the moment's top fibre pushed
    p.text(40, 28, "M", kBold, kBlue);
    p.arrow(70, 50, 70, 66, kRed);
    p.text(76, 64, "V", kBold, kRed);
    p.text(2, 77, "N > 0: Zug", kSmall, kBlack);
    p.text(2, 87, "M > 0: unten Zug", kSmall, kBlack);
    p.text(2, 97, "V > 0: nach unten", kSmall, kBlack);
    return p;
}

// A symbol with its subscript (the print font's Greek bytes: 0xBE epsilon, 0xCC sigma, 0xBB beta).
int Symbol(Picture &p, int x, int base, const std::string &sym, const std::string &sub, uint32_t c) {
    const int w = p.text(x, base, sym, kSans, c);
    return w + (sub.empty() ? 0 : p.text(x + w + 1, base + 3, sub, kSmall, c) + 1);
}

// Stress-strain law of a user-defined material, with the values its sheet asks for. Concrete: the
// parabola up to eps_c2 (exponent n in the newer codes), then constant up to eps_cu2. Steel: linear
// up to the yield strength, then constant (old code) or rising to the tensile strength at eps_uk.
Picture Material(bool concrete, bool old_code) {
    Picture p(264, 111, kWhite);
    const int x0 = 22, y0 = 92;  // origin
    p.arrow(x0, y0, 254, y0, kBlack);
    p.arrow(x0, y0, x0, 4, kBlack);
    Symbol(p, 246, 106, "\xBE", "", kBlack);  // epsilon at the strain axis
    Symbol(p, 2, 14, "\xCC", "", kBlack);     // sigma at the stress axis
    const uint32_t grid = Rgb(150, 150, 150);
    if (concrete) {
        const int xc2 = x0 + 110, xcu2 = x0 + 200, top = 28;
        for (int x = 0; x <= xc2 - x0; ++x) {
            const double e = double(x) / (xc2 - x0);
            p.put(x0 + x, y0 - int(std::lround((y0 - top) * (1 - (1 - e) * (1 - e)))), kBlue);
            p.put(x0 + x, y0 + 1 - int(std::lround((y0 - top) * (1 - (1 - e) * (1 - e)))), kBlue);
        }
        p.fill(xc2, top, xcu2, top + 1, kBlue);
        p.fill(xcu2, top, xcu2 + 1, y0, kBlue);
        for (int y = top + 4; y < y0; y += 4) p.put(xc2, y, grid);
        for (int x = x0 + 2; x < xc2; x += 4) p.put(x, top, grid);
        Symbol(p, xc2 - 12, 106, "\xBE", "c2", kBlack);
        Symbol(p, xcu2 - 14, 106, "\xBE", "cu2", kBlack);
        Symbol(p, x0 + 4, top - 6, old_code ? "\xBB" : "f", old_code ? "R" : "cd", kBlack);
        p.text(x0 + 60, 70, old_code ? "Parabel" : "Parabel n", kSmall, kBlack);
        p.text(xc2 + 8, top + 16, "Rechteck", kSmall, kBlack);
    } else {
        const int xy = x0 + 45, xu = x0 + 205, fy = 40, ft = old_code ? 40 : 22;
        p.line(x0, y0, xy, fy, kBlue), p.line(x0 + 1, y0, xy + 1, fy, kBlue);
        p.line(xy, fy, xu, ft, kBlue), p.line(xy, fy + 1, xu, ft + 1, kBlue);
        for (int y = ft + 4; y < y0; y += 4) p.put(xu, y, grid);
        for (int x = x0 + 2; x < xy; x += 4) p.put(x, fy, grid);
        Symbol(p, x0 + 24, 80, "E", "s", kBlack);
        Symbol(p, x0 + 4, fy - 5, old_code ? "\xBB" : "f", old_code ? "S" : "y", kBlack);
        if (!old_code) Symbol(p, xu - 30, ft - 4, "f", "tk", kBlack);
        Symbol(p, xu - 10, 106, "\xBE", "uk", kBlack);
        p.text(xy + 40, 70, old_code ? "bilinear" : "mit Verfestigung", kSmall, kBlack);
    }
    return p;
}


// ---- Pictures of the load-factor sheet ----------------------------------------------------------
// Each picture is a table whose rows carry the names of the actions or load groups; the sheet lays
// its number fields over the value columns, so every row's label stands on the baseline of that
// row's fields (the sheet's content y less the picture's top).

constexpr uint32_t kRowLine = Rgb(215, 225, 235), kHeadFill = Rgb(232, 240, 250);

struct TableRow {
    int y;                 // content y of the row's fields
    std::string label;
    bool without_field = false;
};

struct FactorTable {
    int top, w, h;
    std::string title;
    std::vector<std::pair<int, std::string>> heads;  // column heads: content x, text
    std::vector<TableRow> rows;
    std::vector<std::pair<int, std::string>> sections;  // content y of a sub-heading, text
};

Picture Draw_Factor_Table(const FactorTable &t) {
    // The top rows stay white (transparent on the sheet): the sheet's part bar reaches into them.
    Picture p(t.w, t.h, kWhite);
    p.frame(0, 5, t.w - 1, t.h - 1, kBlue);
    p.fill(1, 6, t.w - 2, 27, kHeadFill);
    p.text(8, 22, t.title, kBold, kBlack);
    for (const auto &s : t.sections) {
        const int base = s.first - t.top;
        p.text(8, base, s.second, kBold, kBlue);
        for (const auto &h : t.heads) p.text(h.first, base, h.second, kSmall, kBlack);
        p.line(4, base + 5, t.w - 5, base + 5, kBlue);
    }
    for (const TableRow &r : t.rows) {
        const int base = r.y - t.top;
        p.text(10, base, r.label, kSmall, kBlack);
        if (r.without_field) p.text(t.heads.front().first, base, "entfällt"_cp, kSmall, kGrey);
        p.line(4, base + 6, t.w - 5, base + 6, kRowLine);
    }
    return p;
}

// Rows of consecutive types first..last (counted from 1) from content y, 22 pixels apart.
void Add_Rows(std::vector<TableRow> &rows, const char *const *names, int first, int last, int y) {
    for (int k = first; k <= last; ++k, y += 22) rows.push_back({y, names[k - 1]});
}

std::vector<std::pair<std::string, Picture>> Load_Factor_Tables() {
    const char *const building[7] = {"ständige Lasten"_cp, "veränderliche Lasten"_cp,
                                     "Flüssigkeitsdruck/Maschinenlasten"_cp, "Zwang", "Vorspannung",
                                     "außergewöhnliche Einwirkungen"_cp, "Erdbeben"};
    const char *const categories[12] = {
        "A, B  Wohn-, Büroräume"_cp, "C, D  Versammlungs-, Verkaufsräume"_cp, "E  Lagerräume"_cp,
        "F  Fahrzeuge bis 30 kN", "G  Fahrzeuge bis 160 kN", "H  Dächer"_cp,
        "Schnee/Eis bis 1000 m ü.NN"_cp, "Schnee/Eis über 1000 m ü.NN"_cp, "Wind", "Temperatur",
        "Baugrundsetzungen", "sonstige Einwirkungen"};
    const char *const bridge[15] = {"ständige Lasten"_cp, "Vorspannung linear", "Vorspannung nichtlinear",
                                    "Vorspannung lokal", "Setzung linear", "Setzung nichtlinear",
                                    "Straßenverkehr"_cp, "Fußgängerverkehr"_cp,
                                    "Schienenverkehr Lastgruppe 11 bis 31", "Schienenverkehr Lastgr. 16, 17, SW/2",
                                    "veränderliche Lasten"_cp, "Bauausführung"_cp, "Temperatur",
                                    "außergewöhnliche Einwirkungen"_cp, "Erdbeben"};
    const char *const road[14] = {"gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last"_cp,
                                  "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)", "gr2 (Horizontalkräfte)"_cp,
                                  "gr3 (Gehwegbelastung)", "gr4 (LM4 - Menschengedränge)"_cp,
                                  "gr5 (LM5 - Spezialfahrzeuge)", "Wind ständige Bemessungssituation"_cp,
                                  "Temperatur", "Baugrundsetzungen", "Temperaturlasten", "Schneelasten (Bauzeit)",
                                  "Lasten aus Bauausführung"_cp};
    const char *const foot[7] = {"gr1", "Q fwk", "gr2", "F wk", "T k", "Q Sn,k", "Q c"};
    const char *const rail[31] = {
        "LM 71", "SW/0", "SW/2", "Unbeladener Zug", "HSLM", "Seitenstoß"_cp, "Lasten auf Dienstwege",
        "Betriebslastenzug", "Horizontaler Erddruck infolge Verkehr", "Aerodynamische Einwirkungen",
        "gr11 (LM 71 + SW/0)", "gr12 (LM 71 + SW/0)", "gr13 (Bremsen/Anfahren)",
        "gr14 (Zentrifugalkraft/Seitenstoß)"_cp, "gr15 (unbeladener Zug)", "gr16 (SW/2)", "gr17 (SW/2)",
        "gr21 (LM 71 + SW/0)", "gr22 (LM 71 + SW/0)", "gr23 (Bremsen/Anfahren)",
        "gr24 (Zentrifugalkraft/Seitenstoß)"_cp, "gr26 (SW/2)", "gr27 (SW/2)", "gr31 (LM 71 + SW/0)",
        "Aerodynamische Einwirkungen", "Allgemeine Lasten aus Bauausführung"_cp, "F wk", "F W**", "T k",
        "Q Sn,k (Bauausführung)"_cp, "Q c"};
    const std::vector<std::pair<int, std::string>> gamma_heads = {{262, "\xC0" "F,sup"}, {321, "\xC0" "F,inf"}};
    const std::vector<std::pair<int, std::string>> psi3 = {{231, "\xB8 0"}, {281, "\xB8 1"}, {331, "\xB8 2"}};
    std::vector<std::pair<std::string, Picture>> out;

    // Buildings: four situations, then the combination factors of twelve categories.
    FactorTable b{30, 520, 1501, "Teilsicherheitsbeiwerte \xC0" "F für den Hochbau"_cp, gamma_heads, {}, {}};
    const char *const situations[4] = {"Ständig und vorübergehend"_cp, "Außergewöhnlich"_cp, "Erdbeben",
                                       "Gebrauchstauglichkeit"};
    const int first_rows[4] = {124, 369, 613, 861};
    const int last_types[4] = {5, 6, 7, 5};
    for (int s = 0; s < 4; ++s) {
        b.sections.push_back({first_rows[s] - 26, situations[s]});
        Add_Rows(b.rows, building, 1, last_types[s], first_rows[s]);
    }
    b.rows[12 + 5 - 1].without_field = true;  // earthquake: type 6
    out.push_back({"NAD/NAD-Kbws.bmp", Draw_Factor_Table(b)});
    // The combination factors share the picture; their heads differ.
    {
        Picture &p = out.back().second;
        const int base = 1113 - 30 - 26;
        p.text(8, base, "Kombinationsbeiwerte \xB8", kBold, kBlue);
        const char *heads[4] = {"\xB8 0", "\xB8 1", "\xB8 2", "\xB8 2,E"};
        const int xs[4] = {231, 281, 331, 381};
        for (int k = 0; k < 4; ++k) p.text(xs[k], base, heads[k], kSmall, kBlack);
        p.line(4, base + 5, 515, base + 5, kBlue);
        for (int i = 0; i < 12; ++i) {
            const int y = 1113 + 22 * (i + (i < 3 ? 0 : i < 6 ? 1 : 2)) - 30;
            p.text(10, y, categories[i], kSmall, kBlack);
            p.line(4, y + 6, 515, y + 6, kRowLine);
        }
    }

    // Bridges: one picture per situation, rows of action types 1 to 11, then construction (no
    // field) and the types each situation adds.
    struct Situation {
        const char *file, *title;
        int top, h, first;
        std::vector<int> extra;  // further types, counted from 1, in the rows after type 12
    } bridge_situations[] = {
        {"NAD/NAD_bridge_str_b.bmp", "Brücken: ständig/vorübergehend"_cp, 29, 376, 123, {13}},
        {"NAD/NAD_bridge_ausser.bmp", "Brücken: außergewöhnlich"_cp, 415, 401, 509, {13, 14}},
        {"NAD/NAD_bridge_erdbeben.bmp", "Brücken: Erdbeben"_cp, 823, 401, 917, {13, 15}},
        {"NAD/NAD_bridge_gebrauch.bmp", "Brücken: Gebrauchstauglichkeit"_cp, 1231, 376, 1325, {13}},
    };
    for (const Situation &s : bridge_situations) {
        FactorTable t{s.top, 382, s.h, s.title, gamma_heads, {}, {{s.first - 26, "Einwirkung"}}};
        Add_Rows(t.rows, bridge, 1, 11, s.first);
        t.rows.push_back({s.first + 22 * 11, bridge[11], true});
        int y = s.first + 22 * 12;
        for (int k : s.extra) t.rows.push_back({y, bridge[k - 1]}), y += 22;
        out.push_back({s.file, Draw_Factor_Table(t)});
    }
    FactorTable r{1617, 382, 401, "Straßenbrücken: Kombinationsbeiwerte"_cp, psi3, {}, {{1692 - 26, "Lastgruppe"}}};
    Add_Rows(r.rows, road, 1, 14, 1692);
    out.push_back({"NAD/NAD_bridge_str_psi.bmp", Draw_Factor_Table(r)});
    FactorTable f{2005, 382, 242, "Fußgängerbrücken: Kombinationsbeiwerte"_cp, psi3, {}, {{2080 - 26, "Lastgruppe"}}};
    Add_Rows(f.rows, foot, 1, 7, 2080);
    out.push_back({"NAD/NAD_bridge_fuss_psi.bmp", Draw_Factor_Table(f)});
    FactorTable e{2239, 382, 865, "Eisenbahnbrücken: Kombinationsbeiwerte"_cp, psi3, {}, {{2314 - 26, "Lastgruppe"}}};
    Add_Rows(e.rows, rail, 1, 9, 2314);
    Add_Rows(e.rows, rail, 10, 28, 2530);
    Add_Rows(e.rows, rail, 29, 31, 2948);
    const char *const tracks[3] = {"ein Gleis belastet", "zwei Gleise belastet", "drei und mehr Gleise belastet"};
    for (int k = 0; k < 3; ++k) e.rows.push_back({3044 + 22 * k, tracks[k]});
    Picture rail_picture = Draw_Factor_Table(e);
    for (int y : {2314, 2336, 2490}) rail_picture.text(281, y - 2239, "-", kSmall, kGrey);  // no ψ1
    rail_picture.text(8, 3044 - 2239 - 26, "Faktor für mehrere belastete Gleise"_cp, kBold, kBlue);
    out.push_back({"NAD/NAD_bridge_bahn_psi.bmp", rail_picture});
    return out;
}

// ---- Product icons of the timber annex sheet --------------------------------------------------
// Nine icons stacked in one bitmap at the source rows the sheet draws from; the sheet places its
// fields and buttons on them, so each label stands on the baseline of its field (coordinates here
// are the icon's own). The background is the sheet's colour, which the sheet draws transparent.

Picture Timber_Icons() {
    const uint32_t key = Rgb(255, 251, 240), table = kWhite;
    Picture p(376, 1049, key);
    struct Icon {
        int w, h, y;
    } const icons[10] = {{0, 0, 0},       {368, 130, 0},   {368, 95, 142},  {368, 60, 244},
                         {368, 105, 310}, {368, 123, 418}, {376, 157, 540}, {376, 129, 700},
                         {376, 112, 832}, {376, 109, 940}};
    // The box of an icon; a shorter box leaves the icon's lower rows transparent, where the sheet
    // places the next section's bar over them.
    auto frame = [&](int n, const std::string &title, int box_h = 0) {
        const Icon &i = icons[n];
        const int h = box_h ? box_h : i.h;
        p.fill(0, i.y, i.w - 1, i.y + h - 1, table);
        p.frame(0, i.y, i.w - 1, i.y + h - 1, kBlue);
        if (!title.empty()) p.text(4, i.y + 14, title, kBold, kBlue);
        return i.y;
    };
    auto text = [&](int x, int y, const std::string &t) { p.text(x, y, t, kSmall, kBlack); };
    auto rule = [&](int n, int y) { p.line(2, icons[n].y + y, icons[n].w - 3, icons[n].y + y, kRowLine); };

    // 1: kmod, load-duration classes × service classes.
    int y = frame(1, "kmod für Vollholz und Brettschichtholz"_cp);
    const char *classes[5] = {"ständig"_cp, "lang", "mittel", "kurz", "sehr kurz"};
    for (int j = 0; j < 3; ++j) text(80 + 54 * j, y + 32, "NKL " + std::to_string(j + 1));
    for (int i = 0; i < 5; ++i) text(4, y + 51 + 18 * i, classes[i]), rule(1, 51 + 18 * i + 5);
    // 2: the switch of table NA.1 index (b).
    y = frame(2, "");
    text(28, y + 13, "kmod nach Tab. NA.1 Index (b) anwenden");
    text(28, y + 40, "Zuordnung der Einwirkungen zu den Klassen");
    text(28, y + 56, "der Lasteinwirkungsdauer nach Index (b)");
    // 3: kdef per service class.
    y = frame(3, "kdef für Vollholz und Brettschichtholz"_cp);
    for (int j = 0; j < 3; ++j) text(78 + 54 * j, y + 32, "NKL " + std::to_string(j + 1));
    text(4, y + 52, "kdef");
    // 4: deflection limits l/x.
    y = frame(4, "Grenzwerte der Durchbiegung");
    text(82, y + 34, "Träger"_cp), text(146, y + 34, "Kragträger"_cp);
    const char *limits[3] = {"w inst", "w fin", "w net,fin"};
    for (int k = 0; k < 3; ++k) {
        text(4, y + 55 + 21 * k, limits[k]);
        text(70, y + 55 + 21 * k, "l /"), text(134, y + 55 + 21 * k, "l /");
        rule(4, 55 + 21 * k + 6);
    }
    // 5: partial factors of the fundamental and the accidental combinations.
    y = frame(5, std::string("\xC0") + "M Grundkombinationen");
    text(4, y + 36, "Vollholz"), text(4, y + 58, "Brettschichtholz");
    p.text(4, y + 90, std::string("\xC0") + "M außergewöhnliche Kombinationen"_cp, kBold, kBlue);
    text(4, y + 112, "alle Produkte");
    // 8: fire.
    y = frame(8, std::string("\xC0") + "M,fi Brandfall (DIN EN 1995-1-2)", 50);
    text(4, y + 35, "alle Produkte");
    // 6: crack factor, recommended values or the German rule.
    y = frame(6, "Rissfaktor kcr (Schub, 6.1.7)");
    text(4, y + 40, "Wahl des Rissfaktors:");
    text(4, y + 63, "empfohlen"), text(132, y + 62, "kcr"), text(215, y + 62, "Voll-, Brettschichtholz");
    text(132, y + 80, "kcr"), text(215, y + 80, "andere Produkte");
    text(4, y + 106, "nach NA-DE"), text(132, y + 106, "2,0/fv,k Nadelholz, 0,67 Laubholz");
    text(132, y + 122, "2,5/fv,k Brettschichtholz");
    text(132, y + 138, "1,0 andere Produkte");
    // 7: third serviceability check.
    y = frame(7, "3. Teilnachweis wnet,fin");
    text(4, y + 40, "Anfangsverformung winst aus");
    text(4, y + 84, "Variante 1"), text(150, y + 84, "charakteristischer Kombination");
    text(4, y + 105, "Variante 2"), text(150, y + 105, "quasi-ständiger Komb. (NA.A1)"_cp);
    // 9: torsion.
    y = frame(9, "Torsion: kshape (6.1.8)");
    text(4, y + 40, "Rechteckquerschnitt:");
    text(4, y + 58, "kshape = min(1 + Faktor * h/b ; Grenzwert)");
    text(170, y + 80, "Faktor"), text(170, y + 98, "Grenzwert");
    return p;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::printf("usage: zq-mkassets <data/privat folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    struct Item {
        std::string name;
        Picture pic;
    };
    std::vector<Item> items;
    items.push_back({"Buttons.bmp", Buttons()});
    {
        // Glory3.bmp: 36 x 36 sprites in rows 0 (cancel), 36 (help), 72 (confirm), four states.
        Picture p(144, 108, kWhite);
        const std::vector<std::string> labels[3] = {{"X", "abbr."}, {"?", "Hilfe"}, {"OK"}};
        for (int r = 0; r < 3; ++r)
            for (int st = 0; st < 4; ++st) Sprite(p, st * 36, r * 36, 36, 36, labels[r], st);
        items.push_back({"Glory3.bmp", p});
    }
    {
        // NAD\Buttons.bmp: the annex sheets' sprites. Sprite buttons of the view areas take column 0
        // while inactive and column 1 (one sprite width to the right) while active: the header's edit
        // button 9 x 7 in row 587, the warning sheet's button to the selection 40 x 41 in row 598.
        Picture p(120, 640, kWhite);
        // The display options' cancel and OK buttons, 20 wide, in the four columns of a view area's
        // sprite: inactive, active, hovered, pressed.
        const int states[4] = {2, 0, 1, 3};
        for (int col = 0; col < 4; ++col) {
            Sprite(p, 20 * col, 435, 20, 20, {"X"}, states[col]);
            Sprite(p, 20 * col, 458, 20, 21, {"OK"}, states[col]);
        }
        p.box(0, 577, 41, 584, Rgb(220, 220, 220), kGrey);
        for (int col = 0; col < 2; ++col) {
            Sprite(p, 9 * col, 587, 9, 7, {""}, col == 0 ? 2 : 1);
            p.text(9 * col + 1, 593, "+", kSmall, kBlack);
            Sprite(p, 40 * col, 598, 40, 41, {"NAD", "w\x84hlen"}, col == 0 ? 2 : 1);
        }
        items.push_back({"NAD/Buttons.bmp", p});
    }
    {
        // NAD\EuroFlags.bmp: flags 0-19 (and one more row) of 26 x 19, stacked.
        Picture p(26, 19 * 21, Rgb(255, 251, 240));
        const uint32_t colours[4] = {Rgb(0, 51, 153), Rgb(200, 16, 46), Rgb(0, 122, 61), Rgb(255, 204, 0)};
        for (int f = 0; f < 21; ++f) {
            p.fill(1, 19 * f + 2, 24, 19 * f + 16, colours[f % 4]);
            p.centred(1, 19 * f + 2, 24, 19 * f + 16, {std::to_string(f)}, kSmall, kWhite);
        }
        items.push_back({"NAD/EuroFlags.bmp", p});
    }
    {
        Picture p(12 * 85, 84, Rgb(192, 192, 192));  // Anima2.bmp: 12 frames, a turning hand
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            p.box(k * 85, 0, k * 85 + 83, 83, Rgb(236, 233, 216), kBlue);
            p.arrow(k * 85 + 42, 42, k * 85 + 42 + int(30 * std::sin(a)), 42 - int(30 * std::cos(a)), kBlue);
        }
        items.push_back({"Anima2.bmp", p});
    }
    {
        Picture p(12 * 31, 62, Rgb(192, 192, 192));  // animsandclock.bmp: 12 frames of 31 x 62
        for (int k = 0; k < 12; ++k) {
            const int x = k * 31;
            p.line(x + 3, 2, x + 27, 2, kBlack), p.line(x + 3, 59, x + 27, 59, kBlack);
            p.line(x + 3, 2, x + 15, 30, kBlack), p.line(x + 27, 2, x + 15, 30, kBlack);
            p.line(x + 15, 31, x + 3, 59, kBlack), p.line(x + 15, 31, x + 27, 59, kBlack);
            const int sand = 2 * k;  // the upper half empties, the lower one fills
            p.fill(x + 8 + sand / 3, 6 + sand, x + 22 - sand / 3, 12 + sand / 2, Rgb(220, 180, 80));
            p.fill(x + 10, 56 - sand, x + 20, 57, Rgb(220, 180, 80));
        }
        items.push_back({"animsandclock.bmp", p});
    }
    items.push_back({"EC2_auslasten0.bmp", Load_Header(925, "kN", "kNm", false)});
    {
        Picture p(84, 65, kWhite);
        p.fill(0, 0, 83, 64, Rgb(225, 235, 245));
        p.frame(0, 0, 83, 64, kBlue);
        // the column holds the reinforcement ratio of each combination, the governing one's highest
        p.centred(2, 2, 81, 62, {"\xCB", "[%]"}, kSans, kBlack);
        items.push_back({"EC2_auslasten0a.bmp", p});
    }
    const struct {
        const char *name;
        const char *force, *moment;
        bool slab;
    } units[] = {{"EC2_auslasten0_1.bmp", "kN", "kNm", false}, {"EC2_auslasten0_1p.bmp", "kN", "kNm", true},
                 {"EC2_auslasten0_2.bmp", "kN", "kNcm", false}, {"EC2_auslasten0_2p.bmp", "kN", "kNcm", true},
                 {"EC2_auslasten0_3.bmp", "N", "Nm", false},    {"EC2_auslasten0_3p.bmp", "N", "Nm", true}};
    for (const auto &u : units) items.push_back({u.name, Load_Header(890, u.force, u.moment, u.slab)});
    {
        Picture p = Sign_Convention(false);
        Picture big(301, 261, kWhite);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) big.put(x * 2, y * 2, p.px[size_t(y) * p.w + x]), big.put(x * 2 + 1, y * 2, p.px[size_t(y) * p.w + x]),
                                          big.put(x * 2, y * 2 + 1, p.px[size_t(y) * p.w + x]), big.put(x * 2 + 1, y * 2 + 1, p.px[size_t(y) * p.w + x]);
        items.push_back({"EC2_auslasten0_pic.bmp", big});
    }
    items.push_back({"ec2_quer1i.bmp", Sign_Convention_Compact(false)});
    items.push_back({"ec2_quer1j.bmp", Sign_Convention_Compact(true)});
    // the sign of the exporting programs in the gap of the import label: as wide as its blanks
    items.push_back({"SniZQ.bmp", Labelled(26, 15, {"ZQ"})});
    {
        // Rows 0 (component import), 36 (delete), 76 (text file); a view area's sprite button takes
        // column 0 while inactive and column 1 (one sprite width to the right) while active.
        Picture p(102, 112, kWhite);
        for (int col = 0; col < 2; ++col) {
            const int state = col == 0 ? 2 : 0;
            Sprite(p, 51 * col, 0, 51, 33, {"Import", "Bauteil"}, state);
            Sprite(p, 51 * col, 36, 51, 36, {"alle", "l\x94schen"}, state);
            Sprite(p, 51 * col, 76, 51, 36, {"Import", "Text"}, state);
        }
        items.push_back({"VarAdUrivadIvodid.bmp", p});
    }
    {
        Picture p(38, 288, Rgb(255, 251, 240));
        Sprite(p, 0, 250, 38, 38, {"Datei", "suchen"}, 0);
        items.push_back({"deskbuts.bmp", p});
    }
    items.push_back({"UComment.bmp", Labelled(62, 66, {"Kom-", "mentar"})});
    items.push_back({"expl_but.bmp", Labelled(18, 18, {"..."})});
    items.push_back({"act_but.bmp", Labelled(14, 14, {">"})});
    items.push_back({"work_but.bmp", Labelled(14, 14, {"*"})});
    {
        Picture p(16, 18, kWhite);
        p.box(0, 0, 15, 8, Rgb(236, 233, 216), kBlue);
        p.box(0, 9, 15, 17, Rgb(236, 233, 216), kBlue);
        for (int k = 0; k < 4; ++k) p.line(8 - k, 2 + k, 8 + k, 2 + k, kBlack), p.line(8 - k, 15 - k, 8 + k, 15 - k, kBlack);
        items.push_back({"updown_but.bmp", p});
    }
    for (const char *n : {"TextButtonBg.bmp", "TextButtonBg_ro.bmp", "TextButtonBgInaktive.bmp", "TextButtonBgInaktive_ro.bmp", "textbuttonbg.bmp"}) {
        const std::string s = n;
        const bool ro = s.find("_ro") != std::string::npos, off = s.find("Inaktive") != std::string::npos;
        Picture p(240, 24, kWhite);
        p.box(0, 0, 239, 23, off ? Rgb(225, 225, 225) : ro ? Rgb(255, 244, 190) : Rgb(236, 233, 216), off ? kGrey : kBlue);
        items.push_back({n, p});
    }
    items.push_back({"but_hinweise_reaktivieren.bmp", Labelled(212, 21, {"Hinweise wieder aktivieren"})});
    // The free material sheet's laws: concrete and steel under the old code (1, 2) and the newer (3, 4).
    items.push_back({"btn_mat1.bmp", Material(true, true)});
    items.push_back({"btn_mat2.bmp", Material(false, true)});
    items.push_back({"btn_mat3.bmp", Material(true, false)});
    items.push_back({"btn_mat4.bmp", Material(false, false)});
    items.push_back({"tools/bemop_fcd.bmp", Labelled(221, 193, {"Beton:", "f_ck, f_cd, \xBE_c2, \xBE_cu2"})});
    items.push_back({"tools/bemop_fyk.bmp", Labelled(217, 142, {"Betonstahl:", "f_yk, f_tk, \xBE_su, E_s"})});
    // The concrete annex sheet's functions of x, each the size of the rows it stands beside
    // (x is the annex's number; \xC7 nu, \xC0 gamma, \xC1 eta, \xC5 lambda, \xCB rho, \xBE epsilon,
    // \xF2 the greater-or-equal sign, \xFD squared; products stand side by side, as the font has no
    // product dot). Where a picture starts beside a clause title, its lines sit at its foot.
    const struct {
        const char *name;
        int h;
        std::vector<std::string> lines;
        bool foot = false;
    } functions[] = {
        {"NAD_Func1", 71, {"k_{2} = x (0,6 + 0,0014/\xBE_{cu2})", "k_{4} = x (0,6 + 0,0014/\xBE_{cu2})",
                           "Empfehlung: x = 1,25"}},
        {"NAD_Func2a", 21, {"\xC7_{min} = x/\xC0_{c} k^{3/2} f_{ck}^{1/2}"}},
        {"NAD_Func2b", 33, {"\xC7 = x (1 - f_{ck}/250)", "f_{ck} in N/mm\xFD"}},
        {"NAD_Func2c", 21, {"\xC7_{l,min} = x/\xC0_{c} k^{3/2} f_{lck}^{1/2}"}},
        {"NAD_Func2d", 33, {"\xC7_{l} = x \xC1_{1} (1 - f_{lck}/250)", "f_{lck} in N/mm\xFD"}},
        {"NAD_Func3a", 51, {"A_{s,min} = x N_{Ed}/f_{yd}", "jedoch \xF2 min A_{s,min} A_{c}"}},
        {"NAD_Func3b", 21, {"A_{s,vmin} = x A_{c}"}},
        {"NAD_Func4", 56, {"\xC5_{c} = \xC5_{c,u} + x (\xC5_{c,o} - \xC5_{c,u})", "\xC5_{c,o}, \xC5_{c,u}: obere, untere Grenze"},
         true},
        {"NAD_Func5", 49, {"A_{s,min} = x f_{ctm}/f_{yk} b_{t} d", "jedoch \xF2 0,0013 b_{t} d"}},
        {"NAD_Func6", 41, {"\xCB_{w,min} = x f_{ck}^{1/2}/f_{yk}"}},
        {"NAD_Func7a", 31, {"\xC7_{1} = x (1 - f_{ck}/250)"}},
        {"NAD_Func7b", 31, {"\xC7_{1l} = x \xC1_{1} (1 - f_{lck}/250)"}},
        {"NAD_Func8", 16, {"\xC5_{lim} = x A B C/n^{1/2}"}},
    };
    for (const auto &f : functions) items.push_back({std::string("NAD/") + f.name + ".bmp", Formula(177, f.h, f.lines, f.foot)});
    for (auto &table : Load_Factor_Tables()) items.push_back({table.first, table.second});
    items.push_back({"NAD/EC5_Produkte.bmp", Timber_Icons()});
    int failed = 0;
    for (const Item &it : items)
        if (!it.pic.save(out / it.name)) {
            std::printf("zq-mkassets: %s cannot be written\n", (out / it.name).c_str());
            ++failed;
        }
    return failed ? 1 : 0;
}
