// Verdict marks and colours of the print list: blue ok, red failure marks, violet hints, grey names,
// the comparison signs of a check, complete verdict lines, and the error-mark flag that records
// whether any red failure mark went into the print list.
#pragma once

#include <cstdint>
#include <cstdio>

// Set to 1 by every red failure mark; the design program clears it when it begins a print list and
// reads it in its summary.
extern int ErrorMarkFlag;

// Text written at the start of every verdict line (empty; nothing changes it).
extern const char *OliLinePrefix;

// Colour escapes; each returns its own static buffer.
const char *Oli_Color_Grey();
const char *Oli_Color_Violet();
const char *Oli_Color_Blue();
const char *Oli_Color_Red();
const char *Oli_Color_Reset();

// Marks: colour, markup text, colour reset. Each returns its own static buffer, overwritten by the
// next call of the same function.
const char *Oli_Mark_Ok();
const char *Oli_Mark_Not_Ok();         // sets ErrorMarkFlag
const char *Oli_Mark_Error();          // sets ErrorMarkFlag
const char *Oli_Mark_Hint();
const char *Oli_Mark_EC3_Condition();

// Texts in colour; a text of 201 characters or more yields the red not-ok mark instead.
const char *Oli_Grey_Text(const char *text);
const char *Oli_Violet_Text(const char *text);
const char *Oli_Red_Text_Mark(const char *text);  // sets ErrorMarkFlag

// Signs of a check a <= b and a >= b with the tolerance 0.001; the failing side in red bold.
const char *Oli_Sign_At_Most(double a, double b);
const char *Oli_Sign_At_Least(double a, double b);

const char *Oli_Proof_Ok_Text();
const char *Oli_Capacity_Not_Ok_Text();
void Oli_Default_Pair(double *first, double *second);

// Plain mode: marks give the empty text (nothing in the program switches it on).
void Oli_Set_Plain_Marks(intptr_t on);

// Verdict lines, each ended by a line feed; nothing (result 0) without a stream.
int Oli_Error_Line(FILE *stream, const char *message);
int Oli_Hint_Line(FILE *stream, const char *message);
int Oli_Proof_Failed_Line(FILE *stream, const char *reference);
int Oli_Calc_Error_Line(FILE *stream, const char *text);
int Oli_Datacheck_Error_Line(FILE *stream, const char *text);
int Oli_Ok_Line(FILE *stream, const char *text);
int Oli_Not_Done_Line(FILE *stream, const char *text);
int Oli_EC3_Condition_Hint(FILE *stream);
void Oli_Set_EC3_Condition_Pending(int on);
