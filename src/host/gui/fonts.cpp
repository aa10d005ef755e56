// Screen fonts: the DejaVu faces of Debian through FreeType, hinted for 1-bit rendering, so that
// text widths are whole pixels and identical on every machine with the same FreeType and fonts.
// Text bytes are mapped to Unicode through the print font's glyph table; the markup escape 0xCE
// and control bytes are never drawn and measure 0.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "platform/layer.h"
#include "zqhost/glyphmap.h"

int RFONT_HEIGHT = 13, RFONT_WIDTH = 7, RFONT_SPACE = 1;

namespace {

// The four faces the layer uses.
enum Face { kSans, kSansBold, kMono, kMonoBold, kFaceCount };
const char *const kFaceFiles[kFaceCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                            "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};

// Face and pixel size of a font code (the bold variant is chosen by the 0x10000 bit).
struct FontChoice {
    Face face;
    int px;
};

FontChoice Choice_Of(int code) {
    const bool bold = (code & 0x10000) != 0;
    const int base = code & 0xFFFF;  // 0x20000 and 0x40000 carry nothing for the screen
    FontChoice s{kSans, 11};
    switch (base) {
        case 0: s = {kMono, 11}; break;
        case 4096: s = {kSans, 11}; break;
        case 4097: s = {kSans, 13}; break;
        case 4098: s = {kSans, 9}; break;
        case 4099: s = {kSans, 11}; break;
        case 4100: s = {kSansBold, 12}; break;
        case 0x1006: s = {kSans, 10}; break;
        default: s = {kSans, 11}; break;
    }
    if (bold) s.face = s.face == kMono ? kMonoBold : s.face == kSans ? kSansBold : s.face;
    return s;
}

// Metrics of one face at one size: hinted advances of the 256 text bytes and the line metrics.
struct Metrics {
    std::array<int, 256> advance{};
    int ascent = 0, descent = 0, height = 0;
};

// A rendered 1-bit glyph: its bitmap relative to the pen position on the baseline.
struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, pitch = 0;
    std::vector<uint8_t> bits;
};

struct FontState {
    FT_Library lib = nullptr;
    bool lib_failed = false;
    FT_Face faces[kFaceCount] = {};
    bool face_failed[kFaceCount] = {};
    std::map<std::pair<int, int>, Metrics> metrics;  // (face, px) -> metrics
    std::map<std::tuple<int, int, int>, struct Glyph> glyphs;  // (face, px, byte) -> bitmap
    int current = 4096;
    std::vector<int> stack;
};

FontState &fonts() {
    static FontState s;
    return s;
}

void Release_Fonts() {
    FontState &s = fonts();
    for (FT_Face &f : s.faces) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (s.lib) FT_Done_FreeType(s.lib);
    s.lib = nullptr;
    s.metrics.clear();
    s.glyphs.clear();
}

std::string Font_Dir() {
    const char *d = zqhost::detail::Env("ZQHOST_FONTDIR");
    return d && *d ? zqhost::detail::Normalise(d) : std::string("/usr/share/fonts/truetype/dejavu");
}

FT_Face Load_Face(Face f) {
    FontState &s = fonts();
    if (s.faces[f]) return s.faces[f];
    if (s.face_failed[f] || s.lib_failed) return nullptr;
    if (!s.lib) {
        if (FT_Init_FreeType(&s.lib) != 0) {
            s.lib_failed = true;
            std::printf("zqhost: FreeType kann nicht gestartet werden\n");
            return nullptr;
        }
        static bool registered = false;
        if (!registered) std::atexit(Release_Fonts);  // lets the leak checker see a clean exit
        registered = true;
    }
    const std::string path = zqhost::detail::Resolve_Existing((Font_Dir() + "/" + kFaceFiles[f]).c_str());
    if (FT_New_Face(s.lib, path.c_str(), 0, &s.faces[f]) != 0) {
        s.faces[f] = nullptr;
        s.face_failed[f] = true;
        std::printf("zqhost: Schriftdatei %s fehlt oder ist unlesbar\n", path.c_str());
        zqhost::detail::Note("font missing: " + path);
        return nullptr;
    }
    return s.faces[f];
}

const Metrics &Metrics_Of(const FontChoice &font) {
    FontState &s = fonts();
    const auto key = std::make_pair(static_cast<int>(font.face), font.px);
    auto it = s.metrics.find(key);
    if (it != s.metrics.end()) return it->second;
    Metrics m;
    FT_Face face = Load_Face(font.face);
    if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.px)) == 0) {
        m.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
        m.descent = static_cast<int>(-(face->size->metrics.descender >> 6));
        m.height = static_cast<int>(face->size->metrics.height >> 6);
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = zqhost::kFontToUnicode[b];
            if (b < 0x20 || cp == 0) continue;  // control bytes and the markup escape
            const FT_UInt gi = FT_Get_Char_Index(face, cp);
            if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0)
                m.advance[static_cast<size_t>(b)] = static_cast<int>(face->glyph->advance.x >> 6);
        }
    } else {
        // Without the font: a fixed cell, so that layouts still come out and nothing crashes.
        const int cell = font.px * 6 / 10;
        for (int b = 0x20; b < 256; ++b)
            if (zqhost::kFontToUnicode[b] != 0) m.advance[static_cast<size_t>(b)] = cell;
        m.ascent = font.px;
        m.descent = font.px / 4;
        m.height = m.ascent + m.descent;
    }
    return s.metrics.emplace(key, m).first->second;
}

void Select(int code) {
    FontState &s = fonts();
    s.current = code;
    RFONT_HEIGHT = Metrics_Of(Choice_Of(code)).height;
}

}  // namespace

namespace zqhost::detail {

int Current_Font() { return fonts().current; }

int Text_Width(int font, const char *text, int n) {
    if (!text || n <= 0) return 0;
    const Metrics &m = Metrics_Of(Choice_Of(font));
    int w = 0;
    for (int i = 0; i < n && text[i]; ++i) w += m.advance[static_cast<unsigned char>(text[i])];
    return w;
}

bool Font_Has_Glyph(int face_index, char32_t cp) {
    if (face_index < 0 || face_index >= kFaceCount) return false;
    FT_Face face = Load_Face(static_cast<Face>(face_index));
    return face && FT_Get_Char_Index(face, cp) != 0;
}

FontLine Font_Line(int font) {
    const Metrics &m = Metrics_Of(Choice_Of(font));
    return {m.ascent, m.descent, m.height};
}

namespace {

const Glyph &Glyph_Of(const FontChoice &font, unsigned char byte) {
    FontState &s = fonts();
    const auto key = std::make_tuple(static_cast<int>(font.face), font.px, static_cast<int>(byte));
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;
    Glyph g;
    const char32_t cp = zqhost::kFontToUnicode[byte];
    FT_Face face = cp && byte >= 0x20 ? Load_Face(font.face) : nullptr;
    if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.px)) == 0 &&
        FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        const FT_Bitmap &b = face->glyph->bitmap;
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.rows = static_cast<int>(b.rows);
        g.pitch = b.pitch < 0 ? -b.pitch : b.pitch;
        g.bits.resize(static_cast<size_t>(g.pitch) * g.rows);
        for (int r = 0; r < g.rows; ++r)
            std::memcpy(&g.bits[static_cast<size_t>(r) * g.pitch], b.buffer + static_cast<ptrdiff_t>(r) * b.pitch,
                        static_cast<size_t>(g.pitch));
    }
    return s.glyphs.emplace(key, std::move(g)).first->second;
}

}  // namespace

int Render_Text(int x, int y, const char *text, int n, int font, int quarter_turns,
                const std::function<void(int, int)> &plot) {
    if (!text || n <= 0) return 0;
    const FontChoice chosen = Choice_Of(font);
    const Metrics &m = Metrics_Of(chosen);
    const int turns = ((quarter_turns % 4) + 4) % 4;
    int pen = 0;
    for (int i = 0; i < n && text[i]; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const Glyph &g = Glyph_Of(chosen, byte);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                if (!(g.bits[static_cast<size_t>(r) * g.pitch + c / 8] & (0x80 >> (c % 8)))) continue;
                const int u = pen + g.left + c, v = r - g.top;  // right of and below the pen
                switch (turns) {
                    case 0: plot(x + u, y + v); break;
                    case 1: plot(x + v, y - u); break;   // reads upwards
                    case 2: plot(x - u, y - v); break;
                    default: plot(x - v, y + u); break;  // reads downwards
                }
            }
        pen += m.advance[byte];
    }
    return pen;
}

void Reset_Fonts() {
    Release_Fonts();
    FontState &s = fonts();
    for (bool &f : s.face_failed) f = false;
    s.lib_failed = false;
    s.stack.clear();
    Select(4096);
}

}  // namespace zqhost::detail

void Init_RFont(void) {
    zqhost::detail::Ensure_Init();
    const Metrics &mono = Metrics_Of(Choice_Of(0));
    RFONT_WIDTH = mono.advance['M'];
    RFONT_SPACE = RFONT_WIDTH >= 8 ? 0 : 8 - RFONT_WIDTH;  // the kit's cells are 8 px
    fonts().stack.clear();
    Select(4096);
}

void Pop_RFont(int font) {
    FontState &s = fonts();
    if (s.stack.size() < 256) s.stack.push_back(s.current);  // unbalanced callers stay bounded
    Select(font);
}

void Push_RFont(void) {
    FontState &s = fonts();
    if (s.stack.empty()) return;
    const int f = s.stack.back();
    s.stack.pop_back();
    Select(f);
}

void Set_RFont(int font) { Select(font); }
void pxSFnt(int font) { Select(font); }

void pxQTxX(const char *text, int n, int *x1, int *y1, int *x2, int *y2) {
    FontState &s = fonts();
    const Metrics &m = Metrics_Of(Choice_Of(s.current));
    if (x1) *x1 = 0;
    if (y1) *y1 = -m.ascent;
    if (x2) *x2 = zqhost::detail::Text_Width(s.current, text, n);
    if (y2) *y2 = m.descent;
}

void pxQGTX(const char *text, int n, int *x1, int *y1, int *x2, int *y2) {
    pxQTxX(text, n, x1, y1, x2, y2);
}

void pxExpF(double) {}
void pxSpac(double) {}
void pxChH(double) {}
void pxOrnt(double, double) {}
