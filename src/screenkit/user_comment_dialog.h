// User-comment dialog: a modal sheet in which the engineer writes a free remark of several lines
// for the print list (the print options open it as "Vorbemerkungen").
#pragma once

// Edits text (null: none yet) on a sheet titled title. Confirmed: answers a new copy of the edited
// text and has freed text. Cancelled (its button or the window's own break): answers text itself,
// unchanged. Either way the caller owns the answer and frees it with free(); text must come from
// the C allocation functions (the tracked allocation layer).
char *Edit_User_Comment(char *text, const char *title);

// The editor's capacity for a text: max(5000, 4 x its length) characters.
int User_Comment_Capacity(const char *text);

// The remark of a print-options record edited in the comment dialog: the dialog gets a copy, the
// old remark is freed exactly once, and the answer (the edited text, or the copy after a cancel)
// becomes *remark when it holds more than min_length characters; otherwise *remark is null.
void Edit_Remark_in_Dialog(char **remark, const char *title, int min_length);
