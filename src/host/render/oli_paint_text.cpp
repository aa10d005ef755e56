// Text of printed pages: the DejaVu faces of Debian as cairo fonts (through FreeType, without
// fontconfig, so every machine sets the same glyphs), and print-list lines with their 0xCE markup
// set as runs: bold, underline, sub- and superscript, colour groups and tabs.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo-ft.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "render/oli_paint.h"

namespace zqhost::oli::paint {
namespace {

const char *const kFaceFiles[kFaceCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                            "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};

// Sub- and superscripts are set at 70 % of the size, raised or lowered by a share of the size;
// "small" text at 80 %.
constexpr double kScriptSize = 0.7;
constexpr double kSubDrop = 0.18;
constexpr double kSupRise = 0.38;
constexpr double kSmallSize = 0.8;
// Colour groups nest; a list that never closes them must not grow the stack without end.
constexpr size_t kMaxColourDepth = 32;

struct FaceState {
    FT_Library lib = nullptr;
    cairo_font_face_t *faces[kFaceCount] = {};
    bool tried = false;
    bool ok = false;
    std::vector<std::string> missing;
};

FaceState &state() {
    static FaceState s;
    return s;
}

const cairo_user_data_key_t kFtFaceKey = {};

void Done_Face(void *face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// At exit every cairo object is gone: cairo's caches are emptied first, so that the FreeType faces
// are released through their user data before the library itself (a clean exit for the leak
// checker).
void Release_Faces() {
    FaceState &s = state();
    for (cairo_font_face_t *&f : s.faces) {
        if (f) cairo_font_face_destroy(f);
        f = nullptr;
    }
    cairo_debug_reset_static_data();
    if (s.lib) FT_Done_FreeType(s.lib);
    s.lib = nullptr;
}

std::string Font_Dir() {
    const char *d = zqhost::detail::Env("ZQHOST_FONTDIR");
    return d && *d ? zqhost::detail::Normalise(d) : std::string("/usr/share/fonts/truetype/dejavu");
}

// Colour group "{C 1 r g b}" opens a colour, "{C 768}" (a group with fewer than three numbers)
// returns to the previous one.
void Colour_Group(const std::string &body, std::vector<Rgb> &stack) {
    std::vector<long> nums;
    const char *p = body.c_str();
    while (*p) {
        char *end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        nums.push_back(v);
        p = end;
    }
    if (nums.size() >= 4) {
        auto c = [](long v) { return static_cast<double>(v < 0 ? 0 : v > 255 ? 255 : v) / 255.0; };
        if (stack.size() < kMaxColourDepth) stack.push_back({c(nums[1]), c(nums[2]), c(nums[3])});
    } else if (!stack.empty()) {
        stack.pop_back();
    }
}

struct Face_Size {
    cairo_font_face_t *face;
    double size;
    double shift;  // baseline shift, downwards positive
};

Face_Size Face_For(const Run &r, const TextSetting &set) {
    double size = set.size * (r.small ? kSmallSize : 1.0);
    double shift = 0;
    if (r.script < 0) shift = kSubDrop * size;
    if (r.script > 0) shift = -kSupRise * size;
    if (r.script) size *= kScriptSize;
    return {r.bold && set.bold ? set.bold : set.regular, size, shift};
}

double Advance(cairo_t *cr, const std::string &utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return e.x_advance;
}

size_t Characters(const std::string &utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

double Run_Advance(cairo_t *cr, const Run &r, const TextSetting &set) {
    return set.cell > 0 ? static_cast<double>(Characters(r.utf8)) * set.cell : Advance(cr, r.utf8);
}

// Shows a run from x. In a monospaced setting a smaller run keeps its own glyph advances and
// leaves the rest of its cells blank after it, so that "C" + "min,dur" still reads as one word.
void Show(cairo_t *cr, const Run &r, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, r.utf8.c_str());
}

// The x where a tab from x (relative to the line start) lands.
double Tab_Target(double x, const TextSetting &set, double blank) {
    if (set.tabs) {
        for (double t : *set.tabs)
            if (t > x + 1e-6) return t;
    }
    const double step = 8.0 * (set.cell > 0 ? set.cell : blank);
    return step > 0 ? (std::floor(x / step + 1e-9) + 1.0) * step : x;
}

}  // namespace

bool Load_Faces(cairo_font_face_t *faces[kFaceCount], std::vector<std::string> &notes) {
    FaceState &s = state();
    if (!s.tried) {
        s.tried = true;
        std::atexit(Release_Faces);
        if (FT_Init_FreeType(&s.lib) != 0) {
            s.lib = nullptr;
            s.missing.push_back("FreeType kann nicht gestartet werden");
        }
        for (int k = 0; k < kFaceCount && s.lib; ++k) {
            const std::string path =
                zqhost::detail::Resolve_Existing((Font_Dir() + "/" + kFaceFiles[k]).c_str());
            FT_Face face = nullptr;
            if (FT_New_Face(s.lib, path.c_str(), 0, &face) != 0) {
                s.missing.push_back("Schriftdatei " + path + " fehlt oder ist unlesbar");
                continue;
            }
            cairo_font_face_t *cf = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
            if (cairo_font_face_set_user_data(cf, &kFtFaceKey, face, Done_Face) != CAIRO_STATUS_SUCCESS) {
                cairo_font_face_destroy(cf);
                FT_Done_Face(face);
                s.missing.push_back("Schrift " + path + " kann nicht verwendet werden");
                continue;
            }
            s.faces[k] = cf;
        }
        s.ok = s.missing.empty();
    }
    for (const std::string &m : s.missing) notes.push_back(m);
    for (int k = 0; k < kFaceCount; ++k) faces[k] = s.faces[k];
    return s.ok;
}

void Set_Text_Options(cairo_t *cr) {
    cairo_font_options_t *o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

std::vector<Run> Markup_Runs(const std::string &text) {
    std::vector<Run> runs;
    Run cur;
    std::vector<Rgb> colours;
    auto flush = [&]() {
        if (!cur.utf8.empty()) runs.push_back(cur);
        cur.utf8.clear();
    };
    auto restyle = [&](auto change) {
        flush();
        change(cur);
        cur.has_colour = !colours.empty();
        if (cur.has_colour) cur.colour = colours.back();
    };
    for (const MarkupPiece &p : Decode_Markup(text)) {
        switch (p.kind) {
            case MarkupPiece::Sign: Put_Utf8(cur.utf8, p.cp); break;
            case MarkupPiece::Tab: {
                flush();
                Run tab = cur;
                tab.tab = true;
                runs.push_back(tab);
                break;
            }
            case MarkupPiece::Group: restyle([&](Run &) { Colour_Group(p.group, colours); }); break;
            case MarkupPiece::Mark:
                switch (p.mark) {
                    case 'r': restyle([](Run &r) { r.bold = r.underline = r.small = false; r.script = 0; }); break;
                    case 'b': case 'H': case 'S': case 'u': restyle([](Run &r) { r.bold = true; }); break;
                    case 's': restyle([](Run &r) { r.bold = false; }); break;
                    case '_': restyle([](Run &r) { r.underline = true; }); break;
                    case 'T': restyle([](Run &r) { r.small = true; }); break;
                    case '\\': restyle([](Run &r) { r.script = -1; }); break;
                    case '/': restyle([](Run &r) { r.script = 1; }); break;
                    default: break;  // the heading-number mark '@' and other markup change nothing drawn
                }
                break;
        }
    }
    flush();
    return runs;
}

namespace {

// Sets the runs one after the other from x = 0: a tab moves x to its target, every other run is
// set in its face and size and handed to place(run, face and size, x, advance) before x moves on
// by its advance. Answers the x after the last run.
template <class Place>
double Set_Runs(cairo_t *cr, const std::vector<Run> &runs, const TextSetting &set, Place place) {
    cairo_set_font_face(cr, set.regular);
    cairo_set_font_size(cr, set.size);
    const double blank = Advance(cr, " ");
    double x = 0;
    for (const Run &r : runs) {
        if (r.tab) {
            x = Tab_Target(x, set, blank);
            continue;
        }
        const Face_Size fs = Face_For(r, set);
        cairo_set_font_face(cr, fs.face);
        cairo_set_font_size(cr, fs.size);
        const double w = Run_Advance(cr, r, set);
        place(r, fs, x, w);
        x += w;
    }
    return x;
}

}  // namespace

double Runs_Width(cairo_t *cr, const std::vector<Run> &runs, const TextSetting &set) {
    cairo_save(cr);
    const double x = Set_Runs(cr, runs, set, [](const Run &, const Face_Size &, double, double) {});
    cairo_restore(cr);
    return x;
}

void Draw_Runs(cairo_t *cr, const std::vector<Run> &runs, const TextSetting &set, double x0,
               double baseline, double hscale) {
    cairo_save(cr);
    cairo_translate(cr, x0, baseline);
    cairo_scale(cr, hscale, 1.0);
    Set_Runs(cr, runs, set, [&](const Run &r, const Face_Size &fs, double x, double w) {
        const Rgb c = r.has_colour ? r.colour : set.colour;
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        Show(cr, r, x, fs.shift);
        if (r.underline) {
            cairo_set_line_width(cr, 0.06 * set.size);
            cairo_move_to(cr, x, fs.shift + 0.12 * set.size);
            cairo_line_to(cr, x + w, fs.shift + 0.12 * set.size);
            cairo_stroke(cr);
        }
    });
    cairo_restore(cr);
}

}  // namespace zqhost::oli::paint
