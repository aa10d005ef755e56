// Printed user comment: the engineer's free text broken into print-list lines by its measured
// width in the print font, and the two framed forms of a comment block.
#include "printlist/user_comment.h"

#include <cstring>
#include <string>

#include "printlist/oli_writer.h"
#include "zqhost/host.h"
#include "zqhost/oli.h"

int UserCommentWidth = 600;

namespace {

// The sheets' proportional font, whose widths stand in for the print font's.
constexpr int kCommentFont = 4096;

// Line widths of the framed forms (pixels of the comment font); they stay set afterwards.
constexpr int kBlockWidth = 600;
constexpr int kPlainWidth = 675;

// Record flags around a framed comment: keep the block together and apart from the text before.
constexpr int kFrameFlagA = 0x1000000;
constexpr int kFrameFlagB = 0x8000000;
constexpr int kFrameFlagKeep = 512;
constexpr int kFrameFlagAfter = 0x2000000;
constexpr int kPopMarginsFlag = 0x100000;
constexpr int kSymbolSlot = 1;
constexpr float kSymbolIndentCm = 1.4f;

int text_width(const char *text, int n) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(text, n, &x1, &y1, &x2, &y2);
    return x2 - x1;
}

// Length of the line that starts at text: it grows while the next character is neither the end
// nor a line feed; once the characters taken measure wider than the comment width (or fill the
// line buffer), it ends after its last blank, or hard at the current length when it has none.
// A line always takes at least one character unless it is empty, so the walk always ends.
size_t line_length(const char *text) {
    size_t n = 0;
    while (text[n] != '\0' && text[n] != '\n') {
        const bool full = n >= static_cast<size_t>(USER_COMMENT_LINE_CHARS);
        if (n > 0 && (full || text_width(text, static_cast<int>(n)) > UserCommentWidth)) {
            for (size_t j = n; j-- > 0;)
                if (text[j] == ' ') return j + 1;  // the blank stays at the end of the line
            return n;
        }
        ++n;
    }
    return n;
}

void write_line(FILE *stream, const char *text, size_t n) {
    if (n == 0) {
        Oli_Printf(stream, "%s", " \n");  // an empty line stays visible
        return;
    }
    std::string line(text, n);
    if (line.back() != '\n') line += '\n';
    Oli_Printf(stream, "%s", line.c_str());
}

bool blank_comment(const char *text) {
    return text == nullptr || text[0] == '\0' || std::strcmp(text, " ") == 0 ||
           std::strcmp(text, "\n") == 0;
}

}  // namespace

void Print_User_Comment(FILE *stream, const char *text) {
    if (stream == nullptr || text == nullptr || text[0] == '\0') return;
    Pop_RFont(kCommentFont);
    const char *p = text;
    for (;;) {
        const size_t n = line_length(p);
        write_line(stream, p, n);
        p += n;
        if (*p == '\n') {
            ++p;
            while (*p == '\n') {
                write_line(stream, p, 0);
                ++p;
            }
        }
        if (*p == '\0') break;
    }
    Push_RFont();
}

void Print_User_Comment_Block(FILE *stream, const char *text) {
    if (stream == nullptr || blank_comment(text)) return;
    OLI_setFlags(stream, kFrameFlagA);
    OLI_setFlags(stream, kFrameFlagB);
    OLI_setFlags(stream, kFrameFlagKeep);
    OLI_storeYPosition(stream, kSymbolSlot);
    // The comment symbol, a drawing file of the viewer's symbol folder, at the top left.
    Oli_Put(stream, "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n"
                    "27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n");
    OLI_pushMargins(stream);
    OLI_setMarginsCM(stream, 1, kSymbolIndentCm, 0.0f);
    OLI_restoreYPosition(stream, kSymbolSlot);  // the text starts level with the symbol's top
    UserCommentWidth = kBlockWidth;
    Oli_Begin_Paragraph();
    Print_User_Comment(stream, text);
    Oli_Set_Close_Flag();
    Oli_End_Text(stream);  // the closing margin record carries the close flag
    OLI_popMargins(stream, kPopMarginsFlag);
    OLI_setYPositionCM(stream, 4, 0.0f);
    OLI_setFlags(stream, kFrameFlagAfter);
}

void Print_User_Comment_Plain(FILE *stream, const char *text) {
    if (stream == nullptr || blank_comment(text)) return;
    OLI_setFlags(stream, kFrameFlagA);
    OLI_setFlags(stream, kFrameFlagB);
    OLI_setFlags(stream, kFrameFlagKeep);
    UserCommentWidth = kPlainWidth;
    Oli_Begin_Paragraph();
    Print_User_Comment(stream, text);
    Oli_Set_Close_Flag();
    Oli_End_Text(stream);
    OLI_setFlags(stream, kFrameFlagAfter);
}
