// Fixed-length text copies and right trimming of the utility layer.
#pragma once

// Walks back from the last character: blanks become zero bytes, line ends and zero bytes are
// passed over, the first other character stops the walk. Answers its index, -1 when the walk
// passed the start, 0 for a null text. A line end is cut off only when blanks stand before it.
int Str_Trim_Right(char *text);
// Copies at most size-1 characters of source and fills the rest of the size bytes of destination
// with zero bytes. The destination (unchanged when a pointer is null or size is 0).
char *Str_Copy_Zero_Fill(char *destination, const char *source, unsigned size);
// Exactly size characters into destination (size + 1 bytes): source padded with blanks, or its
// first size characters; terminated. The destination (unchanged when a pointer is null or size 0).
char *Str_Copy_Blank_Pad(char *destination, const char *source, unsigned size);
