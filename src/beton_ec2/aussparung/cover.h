// Durability and concrete cover of one face of the member (EN 1992-1-1 4.4): the minimum concrete
// strength class of the exposure classes, the nominal cover from durability and from bond, their
// comparison with the chosen concrete and cover, and the reasoning in the print list.
#pragma once

#include <cstdio>

// Nominal cover c_nom in cm of a face with corrosion row (0..11 of the annex exposure list) and
// attack class (0..10); diameters and the chosen cover c_v in cm, f_ck in N/mm² (each 0 when not
// given). dia_s is the longitudinal bar nearest the face; dia_sb the thickest and dia_sb_min the
// thinnest of the bars that enclose it there (stirrups, hangers; each 0 when there is none).
// -1 when f_ck is given and below the minimum class; 0 when neither class is given (nothing
// printed). With a stream the reasoning is printed at the detail level 0, 1 or 2.
double Print_Concrete_Cover(int corrosion_row, int attack_class, double dia_s, double dia_sb,
                            double dia_sb_min, double fck, double c_v, const char *face_label,
                            FILE *stream, int detail);
