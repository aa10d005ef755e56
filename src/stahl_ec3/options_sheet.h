// The sheet "Ausdrucksteuerung" that the print options of the whole family share: its frame with
// break, help and OK, the page area and its loop, and the choice of the detailed load combination
// of the tabular results as the page shows it.
#pragma once

#include <cstdint>

#include "printlist/remarks.h"

// The page's choice of the detailed combination, and the combination it names by number.
enum { OPTIONS_DETAIL_NONE = 0, OPTIONS_DETAIL_GOVERNING = 1, OPTIONS_DETAIL_NUMBER = 2 };
struct OptionsDetail {
    int choice;
    double number;  // at least 1
};

// The stored value (1 governing, 0 none, -n combination n) into the page's choice; a number left
// below 0.1 by an earlier page becomes 1.
void Options_Detail_From_Stored(int stored, OptionsDetail *detail);
// The page's choice as stored: 1, 0, or minus the number (truncated).
int Options_Detail_To_Stored(const OptionsDetail *detail);

// Change callbacks of number fields (the address of the double): a drawing scale is not negative;
// a combination number is a whole number of at least 1.
void Options_Keep_Scale(intptr_t value);
void Options_Keep_Combination(intptr_t value);

// The remark editing behind the page's button "Vorbemerkungen": while *button is set, the page's
// detail choice goes into *stored, the remark is edited in the comment dialog (a remark of at most
// four characters is dropped), the choice is taken back and the button cleared; answers 1 then, else
// 0. In every call the remark is wrapped and *lines counts its line ends.
int Options_Remark_Step(int *button, OptionsDetail *detail, int *stored, char **remark, int *lines);

// Pieces of the page: a titled band from x 10 to right, its title 15 above y + 20 (a band at y 5
// is titled at 20); the remark row below the first band (marker, button, line count).
void Options_Page_Band(int area, int y, int right, const char *title);
void Options_Page_Remark_Row(int area, int *button, int lines);

// Runs the modal sheet around the centre *cx, *cy (remembered: moved onto the screen and by the
// user's displacement), left and right pixels beside it and 292 above and below. Each pass the
// remark editing runs (remarks answers 1 when the comment editor ran) and the page is built when
// something changed; events of the page area go to the view area. OK and break both end it and
// both keep the changes.
void Run_Options_Sheet(int *cx, int *cy, int left, int right, const char *help_key, void *options,
                       void (*build)(void *options, int area), int (*remarks)(void *options));
