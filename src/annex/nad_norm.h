// Names of standards and literature lists, and the design-code edition switch: design-code numbers
// 0 to 33 of the program family turned into printed names (long or short, with or without date) and
// into the literature lines that close a print list.
#pragma once

// Edition index of the older German concrete codes: 1 (the initial value) selects DIN 1045-1 (7.01)
// and the 3.03 DIN technical reports, 0 the 8.08 and 3.09 editions.
int Set_Norm_Edition(int index);
int Get_Norm_Edition();

// The name in one static buffer that the next call overwrites; empty for a code without a name.
const char *Get_Norm_Name(int code, int with_date, int short_form);

// Fills lines[0 .. n-1] with pointers to static lines and answers n; lines must hold 6 pointers.
inline constexpr int kNormLiteratureMaxLines = 6;
int Get_Norm_Literature(int code, const char **lines);

// Pre-standard switch: non-null makes code 10 name ENV 1992-1-2.
const void *Set_Norm_Prestandard_Flag(const void *value);
const void *Get_Norm_Prestandard_Flag();
