// Section drawing of the opening design: the cross-section through the opening (upper chord,
// opening band, lower chord, with bars, stirrups, dimension lines and the centroid) and the
// elevation of the beam around the opening (opening, chord bars as bands, stirrups and hanger
// stirrups), placed side by side or one below the other in the print list. The cross-section is
// written into the position's plot file as well on request. All sizes in cm; a drawing at 1:n
// hands the graphic writer the scale 1/n paper cm per world cm.
#pragma once

#include <cstdio>

struct OpeningModel;

// Drawing area in paper cm: on entry to a size computation the room available (callers set
// 16 x 16), on return the paper size of the drawing just sized or drawn.
void Set_Section_Drawing_Area(double width, double height);
void Section_Drawing_Area(double *width, double *height);

// Sizes the cross-section (stream null: nothing is drawn) or draws it; write_plot_file also
// writes the plot file. Mode 0: input protocol; mode 1: chosen reinforcement. Returns the scale
// denominator n, 0 when the section cannot be drawn (then nothing is drawn and the area stays).
// The plot file is written whole but does not replace the last one yet: it belongs to the print
// list being written and takes its place together with it (Take_Plot_File).
double Plot_Section(OpeningModel *model, FILE *stream, int write_plot_file, int mode);
// The plot file the last drawing wrote, still to be committed with its print list (null when none
// was written); failed is set when a plot file was asked for and could not be begun. Both are
// forgotten here.
FILE *Take_Plot_File(bool *failed);
// The cross-section and the elevation side by side (or one below the other) in the print list.
// Returns the cross-section's scale denominator, 0 when nothing was drawn.
double Print_Reinforcement_Drawing(OpeningModel *model, FILE *stream, int write_plot_file,
                                   int mode);
// Paper height of the cross-section drawing (16.0 when it cannot be drawn); the drawing area
// becomes its width and height.
double Section_Drawing_Size(OpeningModel *model, int mode);
