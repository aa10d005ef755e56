// Small inserts of the print list: a symbol file of the print font directory placed into the text
// flow as a graphic block (optionally framed), and the inline markup with which the viewer draws
// horizontal rules and shaded backgrounds inside a text or table line.
#pragma once

#include <cstdio>

// The text put between the font directory and a symbol name (at most 99 characters kept).
const char *Oli_Set_Picture_Prefix(const char *text);
void Oli_Picture(FILE *file, double width, double height, const char *name);
void Oli_Framed_Picture(FILE *file, double width, double height, const char *name);
// Rule heights and raster limits are fractions of the line, held to 0..1.
void Oli_Rule_Markup(FILE *file, double a, double b, double c, double d);
void Oli_Rule(FILE *file, double h);
void Oli_Double_Rule(FILE *file, double h);
// Patterns above 64 become 0; a non-zero flag adds 3840 to the code.
void Oli_Raster_Markup(FILE *file, int flag, int pattern, double a, double b, double c, double d);
void Oli_Raster(FILE *file, int flag, int pattern);
