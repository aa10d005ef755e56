// Text measuring of the screen fonts, for the layer's own use (dialog layout, tests).
#pragma once

namespace zqhost::detail {

// The font code now selected.
int Current_Font();
// Width in pixels of the first n bytes of text in font (a code of Pop_RFont).
int Text_Width(int font, const char *text, int n);
// True when face 0..3 (Sans, Sans Bold, Sans Mono, Sans Mono Bold) has a glyph for cp.
bool Font_Has_Glyph(int face_index, char32_t cp);
void Reset_Fonts();

}  // namespace zqhost::detail
