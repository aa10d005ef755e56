// Printed user comment: a free comment of the engineer set as paragraph text of the print list,
// broken into lines by its width on the page as the print font measures it, and its two framed
// forms (with the comment symbol at the left, or as plain paragraphs).
#pragma once

#include <cstdio>

// Width in pixels of the print font at which comment lines are broken (600 at start; the framed
// forms set 600 and 675).
extern int UserCommentWidth;

// A comment line holds at most this many characters; a longer line is broken as if it had
// reached the width (only texts the font measures very narrow get there).
inline constexpr int USER_COMMENT_LINE_CHARS = 309;

// Writes the text (lines separated by line feeds, empty lines kept as " \n") through Oli_Printf,
// breaking each line after its last blank before it grows beyond UserCommentWidth in font 4096,
// or hard where no blank is left. Nothing without stream or text.
void Print_User_Comment(FILE *stream, const char *text);

// The comment as a block of its own beside the comment symbol; nothing for an absent or empty
// text or a text of exactly one blank or one line feed.
void Print_User_Comment_Block(FILE *stream, const char *text);
// The comment as plain paragraphs, under the same tests.
void Print_User_Comment_Plain(FILE *stream, const char *text);
