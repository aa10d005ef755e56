// Note channels of the print list: eleven channels (0 to 10) collect lines while a computation
// runs, to be written later where the caller chooses: as plain, bulleted, numbered or warning
// lines, as remarks, as rows of two or three tab cells, or inside a frame whose height is reserved
// from the number of lines. Channel 4 carries the message lists.
#pragma once

#include <cstdio>

constexpr int OLI_NOTE_CHANNELS = 11;
constexpr int OLI_NOTE_LINES = 100;       // a channel keeps at most 100 lines
constexpr int OLI_NOTE_LINE_SIZE = 300;   // a stored line holds at most 299 characters

// Every function ignores a channel number outside 0 to 10.
void Oli_Note_Open(int channel);                                  // plain lines
void Oli_Note_Open_2(int channel, double first, double second);   // rows of two cells
void Oli_Note_Open_3(int channel, double first, double second, double third);
int Oli_Note_Is_Open(int channel);
// Adds one formatted line; a format that is empty or only blanks adds a blank line.
void Oli_Note_Add(int channel, const char *format, ...) __attribute__((format(printf, 2, 3)));
const char *Oli_Note_Line(int channel, int i);   // "?????" for a closed channel
int Oli_Note_Line_Count(int channel);            // text and blank lines
int Oli_Note_Drop(int channel, int n);           // text lines - n, not below 0; the new count
int Oli_Note_Width(int channel);                 // widest line in characters
// Styles of plain channels: 0 plain, 1 bulleted, 2 numbered from 0, 3 warnings, 4 remarks.
void Oli_Note_Print(int channel, int style, FILE *file);
// The channel inside a frame; a negative width is the channel's width at 0.18 cm a character.
void Oli_Note_Block(FILE *file, int channel, int remark_form, double width);
void Oli_Note_Block_Plain(FILE *file, int channel, double width);
void Oli_Note_Block_Remarks(FILE *file, int channel, double width);

// Test support: every channel closed and empty, the tabs as at program start.
void Oli_Note_Reset_For_Tests(void);
