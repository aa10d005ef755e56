// Text measuring of the screen fonts, for the layer's own use (dialog layout, tests).
#pragma once

#include <functional>

namespace zqhost::detail {

// The font code now selected.
int Current_Font();
// Width in pixels of the first n bytes of text in font (a code of Pop_RFont).
int Text_Width(int font, const char *text, int n);
// True when face 0..3 (Sans, Sans Bold, Sans Mono, Sans Mono Bold) has a glyph for cp.
bool Font_Has_Glyph(int face_index, char32_t cp);
void Reset_Fonts();

struct FontLine {
    int ascent = 0, descent = 0, height = 0;
};
FontLine Font_Line(int font);
// Renders the first n bytes of text in font, 1 bit a pixel, with the start of the baseline at
// (x, y), turned by quarter turns counter-clockwise about that point; plot receives each set
// pixel. Answers the advance width.
int Render_Text(int x, int y, const char *text, int n, int font, int quarter_turns,
                const std::function<void(int, int)> &plot);

// Scalable text (pxGBTt) in the settings of pxChH, pxExpF, pxSpac and pxOrnt: the anchor of the
// placement code (pxBTxt's codes) on the box x1..x2, y1..y2 lies on the text's own box turned by
// the orientation. plot receives each set pixel.
void Render_Scalable_Text(int x1, int y1, int x2, int y2, const char *text, int n, int code,
                          const std::function<void(int, int)> &plot);
// The scalable settings back to the start (height of the font, expansion 1, no spacing, upright).
void Reset_Scalable_Text();

}  // namespace zqhost::detail
