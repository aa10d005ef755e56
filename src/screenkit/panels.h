// Text and picture panels: a framed, filled panel with an aligned text, and a picture filling the
// screen below the sheet head. Both leave the host's current colour and viewport as they found them.
#pragma once

// A colour value that draws nothing.
constexpr int PANEL_NO_COLOUR = -10000;

// frame style 0: none; 1, 2: the host's frame with an inset of 1; 3 and above: inset 2. A font
// below 0 keeps the current font.
void Draw_Text_Panel(int x1, int y1, int x2, int y2, const char *text, int align, int frame_style,
                     int font, int text_colour, int fill_colour);
// name without extension: name.BMP from the private data directory, else the drawing name.RPC.
void Draw_Picture_Panel(const char *name, int x, int y);
