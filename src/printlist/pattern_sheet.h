// Fill-pattern sample sheet: a one-page print list of the 65 fill patterns (0 to 64) of the
// print-list graphics as numbered sample boxes, from which a user picks the patterns in which
// layers are hatched in a printed drawing.
#pragma once

#include <cstdio>

// Writes the heading and the sample block into the print list.
void Grafik_Pattern_Sheet(FILE *stream);
// Writes the sheet into the position's temporary print list (".TMP") and shows it in the host's
// print-list viewer; nothing when that file cannot be created.
void Show_Pattern_Sheet(void);
