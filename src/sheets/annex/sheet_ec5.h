// The two callbacks of the timber annex sheet (NAD_EC5_Sheet in annex_sheets.h).
#pragma once

#include <cstdint>

// Draw callback of the sheet's pictures: icon 1 … 9 of the timber product bitmap, drawn with its
// own size from (x1, y1); x2 and y2 are not used. A null pointer or another number draws nothing.
void Draw_EC5_Product_Icon(int x1, int y1, int x2, int y2, int *icon);

// Change callback of the clause table's check button for the German crack factor: the button on
// stores choice 2 (German rule) in the record the sheet shows, off stores choice 1. It writes only
// into a record whose sheet is still built in its area; after the area was cleared, filled by
// another builder or given up, the callback writes nothing.
void NAD_EC5_Kcr_Toggle_Callback(intptr_t value);
