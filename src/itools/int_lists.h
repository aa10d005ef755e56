// Lists of integers as German text for the linked library code: 1, 4 bis 7 und 9.
#pragma once

// The list text of count values: runs of consecutive values as "a bis b", items separated by ", ",
// the last one joined with " und " (the last value never ends a run). The empty text for count < 1
// or a null array. The text lives in one module buffer that the next call overwrites.
const char *Int_List_Text(int count, const int values[]);
