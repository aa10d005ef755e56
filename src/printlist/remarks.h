// Preliminary remarks ("Vorbemerkungen") of a calculation: the engineer's remark text at the head
// of the print list, under its bold heading.
#pragma once

#include <cstdio>

// "Vorbemerkungen" in bold, the remark as a wrapped user comment, then 0.3 cm of space. Nothing
// without a stream or for an absent or empty text.
void Oli_Preliminary_Remarks(FILE *stream, const char *text);
