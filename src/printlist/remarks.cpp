// Preliminary remarks ("Vorbemerkungen") at the head of a calculation.
#include "printlist/remarks.h"

#include "printlist/oli_writer.h"
#include "printlist/user_comment.h"

namespace {

constexpr double kSpaceAfterCm = 0.3;

}  // namespace

void Oli_Preliminary_Remarks(FILE *stream, const char *text) {
    if (stream == nullptr || text == nullptr || text[0] == '\0') return;
    Oli_Printf(stream, "\xCEHVorbemerkungen\n");
    Print_User_Comment(stream, text);
    Oli_Add_Vertical_Space(kSpaceAfterCm);
}
