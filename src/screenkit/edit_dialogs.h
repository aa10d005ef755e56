// End-of-edit and inquiry dialogs, and small building blocks on scrollable view areas: picture
// buttons that report a click at the next screen pass, a progress bar made of area items, change
// callbacks that clamp a number field, and the text naming the section-force import sources.
#pragma once

#include <cstdint>

// The modal "BEARBEITUNG BEENDEN" dialog. Two choices: 1 "speichern und beenden", 0 "beenden ohne
// zu speichern"; under application number 166 three: 1 "berechnen und speichern", 2 "speichern
// ohne zu rechnen", 0 "nicht speichern". Answers the choice on OK (1 is chosen at every opening)
// and -1 on break. Reopens where the user left it.
int End_Of_Edit_Dialog(void);

// Adds the inquiry's content to the area from (x, *y) downwards and advances *y; data is the
// inquiry's data pointer. Called at every screen pass after the area was cleared.
using InquiryDrawFunction = int (*)(int area, int x, int *y, void *data);

// Inquiry kinds: below 0 "Info" with break only; 0 and 1 "Nachfrage" with break and OK (the mouse
// on break for 0, on OK for 1); 2 and above "Nachfrage" with break only.
enum InquiryKind : int {
    INQUIRY_INFO = -1,
    INQUIRY_ASK_BREAK = 0,
    INQUIRY_ASK_OK = 1,
    INQUIRY_NOTE = 2
};

// Modal inquiry of content width x height pixels (a vertical slider when it is too high for the
// screen); help_key adds a help button. 1 on OK, 0 on break.
int Inquiry_Dialog(int kind, int width, int height, const char *help_key, void *data,
                   InquiryDrawFunction draw);

// Picture buttons: a click on one during Edit_SVA is reported at the next screen pass, when the
// same button (the same int) is added again: *clicked becomes 1 (up/down: 1 upper, 2 lower half).
// The caller clears its int after acting on it.
void Add_Action_Button_to_SVA(int area, int x, int y, int *clicked, const char *label, int no_label);
void Add_Work_Button_to_SVA(int area, int x, int y, int *clicked, const char *label);
void Add_Hot_Action_to_SVA(int area, int x1, int y1, int x2, int y2, int *clicked, const char *tooltip);
void Add_Up_Down_Button_to_SVA(int area, int x, int y, int *clicked);

// A bar 100 pixels long ending at y: green lines to fraction x 100 pixels for 0 <= fraction <= 1,
// else a red bar with crosses.
void Add_Progress_Bar_to_SVA(int area, int x, int y, double fraction);

// Clamping of a number field's value in place; each answers the pointer.
double *Check_Not_Negative(double *value);   // below 0 -> 0
double *Check_At_Least_One(double *value);   // below 1 -> 1
double *Check_Unit_Range(double *value);     // into 0..1
double *Check_Absolute(double *value);       // -v -> v
// The same as change callbacks of number fields (Set_Item_Callback_of_SVA hands over the
// address of the field's double).
void Check_Not_Negative_Change(intptr_t value);
void Check_At_Least_One_Change(intptr_t value);
void Check_Unit_Range_Change(intptr_t value);
void Check_Absolute_Change(intptr_t value);

// The programs section forces can be imported from (a static text, rewritten at every call).
const char *Import_Sources_Text(void);

// For tests: the dialogs forget where they were left, the buttons their armed pointers.
void Reset_Edit_Dialogs(void);
