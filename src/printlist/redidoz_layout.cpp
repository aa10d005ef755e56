// Text writer, page layout: numbered headings with the viewer's bookmarks, vertical moves and space
// reservation counted in lines, margins, and the ten slots in which a height can be stored.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/logging.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/redidoz_state.h"
#include "zqhost/oli.h"

OliMarginPair OliMargins = {0.0f, 0.0f};
int OliTextStyle = 7;

namespace {

constexpr int kLevels = 6;
constexpr int kSlots = 10;

// A small line (remarks, table footnotes) is 0.286 cm high.
constexpr double kSmallLineCm = 0.286;

// Room for the number of a level: one digit or more.
constexpr double kNumberWidthOneDigit = 0.28;
constexpr double kNumberWidthMore = 0.48;

// Space a heading keeps below itself at the foot of a page, so it is never left alone there.
constexpr double kHeadingKeepCm = 3.0;

struct OliHeadingState {
    int counters[kLevels] = {};
    int depth = 3;
    int digits[kLevels] = {1, 1, 1, 1, 1, 1};
    double widths[kLevels] = {kNumberWidthOneDigit, kNumberWidthOneDigit, kNumberWidthOneDigit,
                              kNumberWidthOneDigit, kNumberWidthOneDigit, kNumberWidthOneDigit};
    int unnumbered = 0;
    int no_indent = 0;
    double line_width = 17.0;
    std::string last_number = "???";
    int bookmark_depth = 2;
    int bookmark_limit = 3;
    int last_nested = -1;
    int layout = 1;
    int slots[kSlots] = {};
};

OliHeadingState H;

// Characters per full line (17 cm) of the paragraph styles 0 to 10, and of any other style.
constexpr int kCharsPerLine[] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
constexpr int kOtherStyleChars = 96;

int full_line_chars(int style) {
    return (style >= 0 && style <= 10) ? kCharsPerLine[style] : kOtherStyleChars;
}

double width_for(int digits) { return digits == 1 ? kNumberWidthOneDigit : kNumberWidthMore; }

int clamp_level(int level) { return std::clamp(level, 1, kLevels); }

void margins_record(FILE *stream) {
    OLI_setMarginsCM(stream, 1, OliMargins.left, OliMargins.right);
}

// The heading itself: counts, writes the bookmark and the text, and moves the margin under the
// title unless headings are written without indent. Counting happens before anything is written,
// so the numbers of a list stay consistent whatever is written.
int heading_core(FILE *stream, int level, const std::string &title, bool bookmark, int code) {
    const int e = std::min(level, kLevels);
    H.depth = std::max({H.depth, 1, e});
    H.counters[e - 1]++;
    for (int i = e; i < kLevels; ++i) H.counters[i] = 0;
    const int style = e == 1 ? 5 : 4;
    const char *format = e == 1 ? "%s\n" : "\xCEH%s\xCEr\n";
    if (!stream) return 0;

    int result = 0;
    if (H.layout) {
        if (!H.no_indent) {
            OliMargins.left = 0.0f;
            result = OLI_setMarginsCM(stream, 1, 0.0f, OliMargins.right);
        }
        OLI_setYPositionCM(stream, 1, 0.254f);
        result = OLI_reserveSpaceCM(stream, float(kHeadingKeepCm));
    }

    std::string text = title, mark = title;
    if (!H.unnumbered) {
        std::string number;
        for (int i = 0; i < e; ++i) number += std::to_string(H.counters[i]) + ".";
        H.last_number = number;
        text = "\xCE\x40" + number + (H.no_indent ? " " : "\xCEt") + title;
        mark = "\xCE\x40" + number + " " + title;
    }
    double hang = 0.0;
    if (!H.no_indent) {
        for (int i = 0; i < H.depth; ++i) hang += H.widths[i];
        hang += H.depth == 3 ? 0.3 : H.depth == 4 ? 0.2 : 0.35;
    }

    if (bookmark && e <= H.bookmark_depth) result = OLI_setBookmark(stream, code, mark.c_str());
    if (!H.layout) return result;

    Oli_Set_Paragraph_Style(style);
    if (hang > 0.0) Oli_Set_Tabs(17, nullptr, &hang, 1);
    result = Oli_Printf(stream, format, text.c_str());
    if (e == 1) {
        Oli_Add_Vertical_Space(0.1);
        Oli_End_Text(stream);
        result = OLI_setYPositionCM(stream, 1, 0.1f);
    } else {
        result = Oli_End_Text(stream);
    }
    if (!H.no_indent) {
        OliMargins.left = float(hang);
        result = OLI_setMarginsCM(stream, 1, OliMargins.left, OliMargins.right);
    }
    return result;
}

// Level 0: one bold line in style 4; the style in force before stays in force after.
int heading_line(FILE *stream, const std::string &text) {
    const int previous = Oli_Para_Style();
    OLI_setYPositionCM(stream, 1, 0.114f);
    Oli_Set_Paragraph_Style(4);
    Oli_Printf(stream, "\xCEH%s\xCEr\n", text.c_str());
    const int result = Oli_End_Text(stream);
    if (previous != 4) Oli_Set_Paragraph_Style(previous);
    return result;
}

// Opens a nested bookmark group for the top levels: the group of the same level, and any deeper
// one still open, is closed first.
int nesting_code(FILE *stream, int level) {
    if (level <= 0 || level > std::min(H.bookmark_limit, H.bookmark_depth - 1)) return 0;
    int closes = 0;
    if (H.last_nested == level) closes = 1;
    else if (H.last_nested > level) closes = H.last_nested - level + 1;
    for (int i = 0; i < closes; ++i) OLI_setBookmark(stream, OLI_BOOKMARK_CLOSE);
    H.last_nested = level;
    return OLI_BOOKMARK_OPEN;
}

int heading(FILE *stream, int level, const std::string &title, int mode, int code) {
    // mode 0: with the nesting bookkeeping, 1: the caller's code, 2: no bookmark
    if (!stream || level < 0) return 0;
    if (mode == 0) code = nesting_code(stream, level);
    if (level == 0) return heading_line(stream, title);
    int result = heading_core(stream, level, title, mode != 2, code);
    if (level == 1 && H.layout) result = OLI_setYPositionCM(stream, 1, -0.19f);
    return result;
}

}  // namespace

// ---- shared with the other text-writer files ----------------------------------------------------

std::string Oli_Format_Limited(const char *format, va_list args) {
    return Oli_Cut_Text(Oli_Vformat(format, args), OLI_TEXT_LIMIT);
}

std::string Oli_Literal_Limited(const char *text) {
    return Oli_Cut_Text(Oli_Literal_Format(text), OLI_TEXT_LIMIT);
}

std::string Oli_Cut_Text(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    text.resize(limit);
    // A markup escape cut off from its character would join with whatever is written next.
    if (!text.empty() && text.back() == '\xCE') text.pop_back();
    return text;
}

// ---- headings ----------------------------------------------------------------------------------

int Oli_Vheading(FILE *stream, int level, const char *format, va_list args) {
    const std::string title = Oli_Format_Limited(format, args);
    return heading(stream, level, title, 0, 0);
}

int Oli_Heading(FILE *stream, int level, const char *text) {
    return heading(stream, level, Oli_Literal_Limited(text), 0, 0);
}

int Oli_Vheading_Bookmark(FILE *stream, int level, int bookmark_code, const char *format,
                          va_list args) {
    const std::string title = Oli_Format_Limited(format, args);
    return heading(stream, level, title, 1, bookmark_code);
}

int Oli_Heading_Bookmark(FILE *stream, int level, int bookmark_code, const char *text) {
    return heading(stream, level, Oli_Literal_Limited(text), 1, bookmark_code);
}

int Oli_Vheading_No_Bookmark(FILE *stream, int level, const char *format, va_list args) {
    const std::string title = Oli_Format_Limited(format, args);
    return heading(stream, level, title, 2, 0);
}

int Oli_Heading_No_Bookmark(FILE *stream, int level, const char *text) {
    return heading(stream, level, Oli_Literal_Limited(text), 2, 0);
}

// The formatted text passes once more as a format; only counting and the bookmark take effect.
static int bookmark_only(FILE *stream, int level, const std::string &formatted) {
    H.layout = 0;
    const int result = Oli_Heading(stream, level, formatted.c_str());
    H.layout = 1;
    return result;
}

int Oli_Vheading_Bookmark_Only(FILE *stream, int level, const char *format, va_list args) {
    const std::string formatted = Oli_Format_Limited(format, args);
    return bookmark_only(stream, level, formatted);
}

int Oli_Heading_Bookmark_Only(FILE *stream, int level, const char *text) {
    return bookmark_only(stream, level, Oli_Literal_Limited(text));
}

void Oli_Close_Bookmarks(FILE *stream) {
    for (int i = 0; i < H.last_nested; ++i) OLI_setBookmark(stream, OLI_BOOKMARK_CLOSE);
}

void Oli_Init_Headings(int start_depth, int digits, int mode_bits) {
    for (int &c : H.counters) c = 0;
    H.depth = std::min(start_depth, kLevels);
    for (int i = 0; i < kLevels; ++i) {
        H.digits[i] = digits;
        H.widths[i] = width_for(digits);
    }
    H.no_indent = mode_bits & 1;
    H.unnumbered = (mode_bits >> 1) & 1;
    H.last_nested = -1;
}

void Oli_Set_Bookmark_Depth(int n) { H.bookmark_depth = n; }
void Oli_Set_Bookmark_Limit(int n) { H.bookmark_limit = n; }
void Oli_Headings_Unnumbered() { H.unnumbered = 1; }
void Oli_Headings_Numbered() { H.unnumbered = 0; }
int Oli_Heading_Counter(int level) { return H.counters[clamp_level(level) - 1]; }
void Oli_Set_Heading_Counter(int level, int value) { H.counters[clamp_level(level) - 1] = value; }
void Oli_Next_Heading_Counter(int level) { H.counters[clamp_level(level) - 1]++; }

void Oli_Set_Heading_Digits(const int *digits) {
    if (!digits) return;
    const int n = std::clamp(H.depth, 0, kLevels);
    for (int i = 0; i < n; ++i) H.digits[i] = digits[i];
    for (int i = 0; i < kLevels; ++i) H.widths[i] = width_for(H.digits[i]);
}

const char *Oli_Last_Heading_Number() {
    return H.unnumbered ? nullptr : H.last_number.c_str();
}

// ---- vertical position and space ---------------------------------------------------------------

void Oli_Move_Lines(FILE *stream, double lines) {
    if (stream) OLI_setYPositionCM(stream, 1, float(lines * OLI_LINE_CM));
}
void Oli_Move_Cm(FILE *stream, double cm) {
    if (stream) OLI_setYPositionCM(stream, 1, float(cm));
}
void Oli_Y_Position_Mode4(FILE *stream) {
    if (stream) OLI_setYPositionCM(stream, 4, 0.0f);
}
void Oli_Reserve_Lines(FILE *stream, double lines) {
    if (stream) OLI_reserveSpaceCM(stream, float(lines * OLI_LINE_CM));
}
void Oli_Reserve_Small_Lines(FILE *stream, double lines) {
    if (stream) OLI_reserveSpaceCM(stream, float(lines * kSmallLineCm));
}

// ---- positioning slots -------------------------------------------------------------------------

int Oli_Store_Position(FILE *stream) {
    if (!stream) return -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (H.slots[slot]) continue;
        H.slots[slot] = 1;
        OLI_storeYPosition(stream, slot);
        return slot;
    }
    // All ten taken: a diagnostic for the developer (the log is off in the program's runs); the
    // caller goes on without a stored position.
    std::fflush(nullptr);
    Log_Printf("%s", "Fehler in 'redidoz': Kein Positionierungsindex mehr frei!\n");
    return -1;
}

void Oli_Restore_Position(FILE *stream, int slot) {
    if (!stream || slot < 0 || slot >= kSlots) return;
    if (H.slots[slot]) OLI_restoreYPosition(stream, slot);
    H.slots[slot] = 0;
}

void Oli_Return_To_Position(FILE *stream, int slot) {
    if (!stream || slot < 0 || slot >= kSlots) return;
    if (H.slots[slot]) OLI_restoreYPosition(stream, slot);
}

void Oli_Free_Position(int slot) {
    if (slot >= 0 && slot < kSlots) H.slots[slot] = 0;
}

void Oli_Free_All_Positions() {
    for (int &s : H.slots) s = 0;
}

// ---- margins, widths, styles -------------------------------------------------------------------

void Oli_Set_Left_Margin(FILE *stream, double cm) {
    OliMargins.left = float(cm);
    margins_record(stream);
}

void Oli_Set_Right_Margin(FILE *stream, double cm) {
    OliMargins.right = float(cm);
    margins_record(stream);
}

double Oli_Left_Margin() { return OliMargins.left; }
double Oli_Right_Margin() { return OliMargins.right; }
double Oli_Line_Width() { return H.line_width; }
void Oli_Set_Line_Width(double cm) { H.line_width = cm; }

int Oli_Chars_Per_Line(int style) {
    const int full = full_line_chars(style);
    if (H.line_width <= 0.0) return 0;
    return int(std::round(full * (H.line_width - OliMargins.left) / H.line_width));
}

int Oli_Chars_Within(int style, double cm) {
    if (H.line_width <= 0.0 || !(cm > 0.0)) return 0;
    return int(std::floor(full_line_chars(style) * cm / H.line_width + 1e-9));
}

int Oli_Text_Chars_Per_Line() { return Oli_Chars_Per_Line(OliTextStyle); }
int Oli_Set_Text_Style(int style) { return OliTextStyle = style; }
int Oli_Text_Style() { return OliTextStyle; }

int Trimmed_Length(const char *text) {
    if (!text) return 0;
    int n = int(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

void Oli_Reset_Layout_State() {
    H = OliHeadingState{};
    OliMargins = {0.0f, 0.0f};
    OliTextStyle = 7;
}
