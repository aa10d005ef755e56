// Painting of print-list pieces with cairo, shared by the page layout and the graphic blocks: the
// DejaVu faces as cairo fonts, text lines with their 0xCE markup as styled runs, and the drawing of
// one graphic block. All lengths are centimetres of paper; the caller's cairo context is scaled so
// that one user unit is one centimetre.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "render/oli_model.h"

namespace zqhost::oli::paint {

// ---- Fonts -------------------------------------------------------------------------------------

enum FaceId { kSans, kSansBold, kMono, kMonoBold, kFaceCount };

// The four faces as cairo font faces (owned by the module, alive until the process ends). False
// with a note naming the missing file when one cannot be loaded.
bool Load_Faces(cairo_font_face_t *faces[kFaceCount], std::vector<std::string> &notes);
// Linear metrics and no hinting: widths of a text are the same on paper, on a PNG and in tests.
void Set_Text_Options(cairo_t *cr);

// ---- Text with markup --------------------------------------------------------------------------

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// One piece of a line that is drawn in one style; a tab run carries no text.
struct Run {
    std::string utf8;
    bool tab = false;
    bool bold = false;
    bool underline = false;
    bool small = false;        // markup "T": a smaller text inside the line
    int script = 0;            // -1 subscript, +1 superscript
    bool has_colour = false;   // a colour group is open: colour instead of the default
    Rgb colour;
};

// Splits a code page 850 line with markup into runs; print-font bytes become their Unicode signs.
std::vector<Run> Markup_Runs(const std::string &cp850);

// How runs are set: a regular and a bold face, the size (em, cm), tab stops in cm from the start of
// the line (a tab past the last stop goes to the next multiple of eight blanks).
struct TextSetting {
    cairo_font_face_t *regular = nullptr;
    cairo_font_face_t *bold = nullptr;
    double size = 0.3;
    const std::vector<double> *tabs = nullptr;
    Rgb colour;                // colour outside colour groups
    // Monospaced setting: every character takes one cell of this width (cm), also a smaller sub-
    // or superscript one, as the writers count them when they pad columns with blanks. 0: the
    // glyphs' own advances.
    double cell = 0;
};

// Natural width of the runs in cm.
double Runs_Width(cairo_t *cr, const std::vector<Run> &runs, const TextSetting &set);
// Draws the runs from x on the baseline, squeezed horizontally by hscale (1 = natural width).
void Draw_Runs(cairo_t *cr, const std::vector<Run> &runs, const TextSetting &set, double x,
               double baseline, double hscale);

// ---- Graphic blocks ----------------------------------------------------------------------------

// Draws a graphic block with its top-left corner at (left, top), scaled by factor (1 = paper size
// as the block says). Commands the painter cannot use are noted once per block.
void Draw_Graphic(cairo_t *cr, const Element &g, double left, double top, double factor,
                  cairo_font_face_t *const faces[kFaceCount], std::vector<std::string> &notes);

// ---- What the graphic blocks drew --------------------------------------------------------------

// For checks of a drawing's layout: the ink box of each text, each filled area with its corners and
// colour, and each symbol file with whether its picture or the labelled box stood for it. All in
// the device units of the cairo surface (centimetres on an unscaled surface).
struct DrawnText {
    std::string utf8;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct DrawnArea {
    std::vector<double> xy;  // x0, y0, x1, y1, ...
    Rgb colour;
};
struct DrawnSymbol {
    std::string file;
    bool picture = false;  // false: the crossed-out box that names a file we do not have
};
struct GraphicRecord {
    std::vector<DrawnText> texts;
    std::vector<DrawnArea> areas;
    std::vector<DrawnSymbol> symbols;
};
// While a record is set, every graphic block drawn adds to it; null stops recording.
void Record_Graphics(GraphicRecord *record);

}  // namespace zqhost::oli::paint
