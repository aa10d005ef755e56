// Screen fonts: the DejaVu faces of Debian through FreeType, hinted for 1-bit rendering, so that
// text widths are whole pixels and identical on every machine with the same FreeType and fonts.
// Text bytes are mapped to Unicode through the print font's glyph table; the markup escape 0xCE
// and control bytes are never drawn and measure 0.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <array>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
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

// ---- FreeType's memory ---------------------------------------------------------------------------
// FreeType takes its memory here. A request it cannot have ends the call that made it at once: the
// allocator jumps back to where the call was made (no frame of ours lies between), and the call
// counts as what it is, memory exhausted (std::bad_alloc). FreeType's own way out of a failed
// request is not taken: some of its paths go on with the missing block and crash (loading a glyph,
// for one), others answer with an error that would pass for a missing font, so that a sheet were
// drawn without its texts or a text measured as a cell. The library of such a call, with its faces,
// is not used again; it stays reachable here and is never released (the run ends).

std::jmp_buf *ft_escape = nullptr;  // where the call in progress returns to when memory runs out

void *Ft_Alloc(FT_Memory, long size) {
    void *p = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (p == nullptr && ft_escape != nullptr) std::longjmp(*ft_escape, 1);
    return p;
}

void Ft_Free(FT_Memory, void *block) { std::free(block); }

void *Ft_Realloc(FT_Memory, long, long size, void *block) {
    void *p = std::realloc(block, size > 0 ? static_cast<size_t>(size) : 1);
    if (p == nullptr && ft_escape != nullptr) std::longjmp(*ft_escape, 1);
    return p;
}

FT_MemoryRec_ ft_memory{nullptr, Ft_Alloc, Ft_Free, Ft_Realloc};

struct Abandoned {
    FT_Library lib[4] = {};  // with their faces
    int count = 0;
};
Abandoned abandoned;

[[noreturn]] void Abandon_Library() {
    ft_escape = nullptr;
    FontState &s = fonts();
    if (s.lib) abandoned.lib[abandoned.count++ % 4] = s.lib;
    s.lib = nullptr;
    for (FT_Face &f : s.faces) f = nullptr;
    throw std::bad_alloc();
}

// One call of the font library (call: a function without destructors to run, such as a lambda
// of plain captures); its result, or std::bad_alloc when FreeType could not have its memory.
template <class Call>
FT_Error Ft(const Call &call) {
    std::jmp_buf escape;
    if (setjmp(escape) != 0) Abandon_Library();
    ft_escape = &escape;
    const FT_Error error = call();
    ft_escape = nullptr;
    return error;
}

void Release_Fonts() {
    FontState &s = fonts();
    for (FT_Face &f : s.faces) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (s.lib) FT_Done_Library(s.lib);
    s.lib = nullptr;
    s.metrics.clear();
    s.glyphs.clear();
}

// The library with the modules FT_Init_FreeType would add, on the memory above; 0 or its error.
FT_Error Start_Library(FT_Library *lib) {
    const FT_Error error = Ft([lib] { return FT_New_Library(&ft_memory, lib); });
    if (error != 0) return error;
    return Ft([lib] {
        FT_Add_Default_Modules(*lib);
        FT_Set_Default_Properties(*lib);
        return FT_Error(0);
    });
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
        if (Start_Library(&s.lib) != 0) {
            s.lib_failed = true;
            std::printf("zqhost: FreeType kann nicht gestartet werden\n");
            return nullptr;
        }
        static bool registered = false;
        if (!registered) std::atexit(Release_Fonts);  // lets the leak checker see a clean exit
        registered = true;
    }
    const std::string path = zqhost::detail::Resolve_Existing((Font_Dir() + "/" + kFaceFiles[f]).c_str());
    FT_Library lib = s.lib;
    FT_Face *face = &s.faces[f];
    const char *file = path.c_str();
    const FT_Error error = Ft([lib, file, face] { return FT_New_Face(lib, file, 0, face); });
    if (error != 0) {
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
    const auto px = static_cast<FT_UInt>(font.px);
    const FT_Error sized = face ? Ft([face, px] { return FT_Set_Pixel_Sizes(face, 0, px); }) : 1;
    if (face && sized == 0) {
        m.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
        m.descent = static_cast<int>(-(face->size->metrics.descender >> 6));
        m.height = static_cast<int>(face->size->metrics.height >> 6);
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = zqhost::kFontToUnicode[b];
            if (b < 0x20 || cp == 0) continue;  // control bytes and the markup escape
            const FT_UInt gi = FT_Get_Char_Index(face, cp);
            const FT_Error loaded = Ft([face, gi] { return FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO); });
            if (loaded == 0) m.advance[static_cast<size_t>(b)] = static_cast<int>(face->glyph->advance.x >> 6);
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

namespace {

// ---- Scalable text ---------------------------------------------------------------------------
//
// pxChH sets the em height in pixels (0: the pixel size of the current font code), pxExpF the
// width factor of the glyphs, pxSpac the gap after each character in em heights, pxOrnt the
// orientation. The orientation angle a (radians) turns the text counter-clockwise on screen by
// pi - a: the start value pi is upright, 0 upside down, so that a caller turning text along a
// line of world angle w (y upwards) passes pi - w. The slant is kept only. Glyphs are rendered
// unhinted through a FreeType transform, 1 bit a pixel.

struct ScalableSettings {
    double height = 0.0;
    double expansion = 1.0;
    double spacing = 0.0;
    double angle = M_PI;
};

ScalableSettings &scalable() {
    static ScalableSettings s;
    return s;
}

struct Extent {
    double width = 0.0;  // along the baseline, spacing included
    int ascent = 0, descent = 0;
    double height = 0.0;
};

// The face of the current font code at the scalable height; null without the font.
FT_Face Scalable_Face(double &height) {
    const FontChoice chosen = Choice_Of(fonts().current);
    const ScalableSettings &st = scalable();
    height = st.height > 0 ? st.height : chosen.px;
    FT_Face face = Load_Face(chosen.face);
    if (!face) return nullptr;
    const auto size = static_cast<FT_F26Dot6>(std::lround(height * 64.0));
    const FT_Error sized = Ft([face, size] { return FT_Set_Char_Size(face, 0, size, 72, 72); });
    return sized == 0 ? face : nullptr;
}

Extent Scalable_Extent(const char *text, int n) {
    Extent e;
    FT_Face face = Scalable_Face(e.height);
    if (!face || !text) return e;
    FT_Set_Transform(face, nullptr, nullptr);
    e.ascent = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
    e.descent = static_cast<int>(std::lround(-face->size->metrics.descender / 64.0));
    const ScalableSettings &st = scalable();
    int count = 0;
    for (int i = 0; (n < 0 || i < n) && text[i]; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char32_t cp = zqhost::kFontToUnicode[byte];
        if (byte < 0x20 || cp == 0) continue;  // control bytes and the markup escape
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        const FT_Error loaded = Ft([face, gi] { return FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING); });
        if (loaded == 0) e.width += face->glyph->metrics.horiAdvance / 64.0 * st.expansion;
        ++count;
    }
    if (count > 1) e.width += st.spacing * e.height * (count - 1);
    return e;
}

}  // namespace

namespace zqhost::detail {

void Reset_Scalable_Text() { scalable() = ScalableSettings{}; }

void Render_Scalable_Text(int x1, int y1, int x2, int y2, const char *text, int n, int code,
                          const std::function<void(int, int)> &plot) {
    if (!text || n <= 0) return;
    const Extent ext = Scalable_Extent(text, n);
    double height = 0;
    FT_Face face = Scalable_Face(height);
    if (!face) return;
    const ScalableSettings &st = scalable();
    const double turn = M_PI - st.angle;
    const double c = std::cos(turn), s = std::sin(turn);
    // Reading direction u and up direction v on screen (y downwards).
    const double ux = c, uy = -s, vx = -s, vy = -c;
    int k = code & 0xFF;
    if (k >= 200) k -= 200;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    double px = x1, ax = 0.0;
    if (k & 2) px = (x1 + x2) / 2.0, ax = ext.width / 2.0;
    else if (k & 4) px = x2, ax = ext.width;
    double py = y1, ay = ext.ascent;
    switch (k & 24) {
        case 8: py = (y1 + y2) / 2.0; ay = (ext.ascent - ext.descent) / 2.0; break;
        case 16: py = y2; ay = 0.0; break;
        case 24: py = y2; ay = -ext.descent; break;
        default: break;
    }
    // The pen starts on the baseline at the text's left end.
    double pen_x = px - ax * ux - ay * vx, pen_y = py - ax * uy - ay * vy;
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(st.expansion * c * 65536.0));
    m.xy = static_cast<FT_Fixed>(std::lround(-s * 65536.0));
    m.yx = static_cast<FT_Fixed>(std::lround(st.expansion * s * 65536.0));
    m.yy = static_cast<FT_Fixed>(std::lround(c * 65536.0));
    FT_Set_Transform(face, &m, nullptr);
    for (int i = 0; i < n && text[i]; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char32_t cp = zqhost::kFontToUnicode[byte];
        if (byte < 0x20 || cp == 0) continue;
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        const FT_Error loaded =
            Ft([face, gi] { return FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO); });
        if (loaded != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const double advance = g->metrics.horiAdvance / 64.0 * st.expansion + st.spacing * height;
        if (g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            const int ox = static_cast<int>(std::lround(pen_x)) + g->bitmap_left;
            const int oy = static_cast<int>(std::lround(pen_y)) - g->bitmap_top;
            const int pitch = g->bitmap.pitch < 0 ? -g->bitmap.pitch : g->bitmap.pitch;
            for (unsigned r = 0; r < g->bitmap.rows; ++r)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                    if (g->bitmap.buffer[r * pitch + col / 8] & (0x80 >> (col % 8)))
                        plot(ox + static_cast<int>(col), oy + static_cast<int>(r));
        }
        pen_x += advance * ux;
        pen_y += advance * uy;
    }
    FT_Set_Transform(face, nullptr, nullptr);  // the screen fonts' glyphs stay untransformed
}

}  // namespace zqhost::detail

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
    bool rendered = false;
    if (face) {
        const auto px = static_cast<FT_UInt>(font.px);
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        rendered = Ft([face, px] { return FT_Set_Pixel_Sizes(face, 0, px); }) == 0 &&
                   Ft([face, gi] { return FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO); }) == 0;
    }
    if (rendered && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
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
    Reset_Scalable_Text();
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
void pxSFnt(int font) {
    zqhost::detail::PixelCall rec("pxSFnt", "%d", font);
    Select(font);
}

void pxQTxX(const char *text, int n, int *x1, int *y1, int *x2, int *y2) {
    FontState &s = fonts();
    const Metrics &m = Metrics_Of(Choice_Of(s.current));
    if (x1) *x1 = 0;
    if (y1) *y1 = -m.ascent;
    if (x2) *x2 = zqhost::detail::Text_Width(s.current, text, n);
    if (y2) *y2 = m.descent;
}

void pxQGTX(const char *text, int n, int *x1, int *y1, int *x2, int *y2) {
    zqhost::detail::PixelCall rec("pxQGTX");
    rec.text(text, n < 0 ? 0 : n);
    const Extent e = Scalable_Extent(text, n);
    if (x1) *x1 = 0;
    if (y1) *y1 = -e.ascent;
    if (x2) *x2 = static_cast<int>(std::lround(e.width));
    if (y2) *y2 = e.descent;
}

void pxExpF(double factor) {
    zqhost::detail::PixelCall rec("pxExpF", "%g", factor);
    scalable().expansion = factor > 0 ? factor : 1.0;
}

void pxSpac(double spacing) {
    zqhost::detail::PixelCall rec("pxSpac", "%g", spacing);
    scalable().spacing = spacing;
}

void pxChH(double height) {
    zqhost::detail::PixelCall rec("pxChH", "%g", height);
    scalable().height = height > 0 ? height : 0.0;
}

void pxOrnt(double angle, double slant) {
    zqhost::detail::PixelCall rec("pxOrnt", "%g %g", angle, slant);
    scalable().angle = angle;
}
