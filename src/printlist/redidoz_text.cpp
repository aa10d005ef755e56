// Text writer, running text: body text with raised square and cube signs and optional trimming of
// trailing zeros, remarks, bold lines, lines with one tab stop, the version line of a module, and
// check lines that compare two values and mark a failed check.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/numeric.h"
#include "itools/version_file.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/redidoz_state.h"
#include "zqhost/oli.h"

int OliRemarkSwitch = 1;

namespace {

// Paragraph styles of the viewer used here.
constexpr int kRemarkStyle = 3;
constexpr int kBoldLineStyle = 5;

// A check line keeps two lines together; the failure mark goes one line up at the right edge.
constexpr float kCheckLineKeepCm = 0.76f;

// The version line ends near the right edge: 0.13333 cm per character of the remark style.
constexpr double kRemarkCharCm = 0.13333;

// Raised 2 and 3 for the square (0xFD) and cube (0xFA) signs of the font.
const char *const kRaisedTwo = "\xCE/2\xCEr";
const char *const kRaisedThree = "\xCE/3\xCEr";

// The markups a replaced sign reopens after its own reset, in this order.
const char *const kReopened[] = {"\xCE\\", "\xCE/", "\xCE_", "\xCEu", "\xCE" "b", "\xCEs"};

struct BodyState {
    int zero_trim = 0;
    int output = 1;        // output switch of Oli_Text; nothing in the program changes it
    std::string processed;  // the last text of Oli_Text, as processed
};

BodyState B;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops the trailing zeros of every decimal fraction: 12.500 m -> 12.5 m, 3.00 -> 3, 5.) -> 5).
std::string trim_zeros(const std::string &t) {
    std::string out;
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        if (t[i] == '.' && i > 0 && i + 1 < n && is_digit(t[i - 1])) {
            size_t j = i + 1;
            while (j < n && is_digit(t[j])) ++j;
            size_t end = j;
            while (end > i + 1 && t[end - 1] == '0') --end;
            if (end > i + 1) out.append(t, i, end - i);
            i = j;
            continue;
        }
        out += t[i++];
    }
    return out;
}

int markup_open(const std::string &text, const char *markup, size_t position) {
    const std::string prefix = text.substr(0, std::min(position, text.size()));
    const size_t last = prefix.rfind(markup);
    if (last == std::string::npos) return 0;
    return prefix.find("\xCEr", last + std::strlen(markup)) == std::string::npos ? 1 : 0;
}

// Every sign becomes the replacement; since the replacement ends with a reset, the markups that
// were in force there are opened again right after it.
std::string replace_sign(const std::string &text, char sign, const char *replacement) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != sign) {
            out += text[i];
            continue;
        }
        out += replacement;
        for (const char *m : kReopened)
            if (markup_open(text, m, i)) out += m;
    }
    return out;
}

int write_body(FILE *stream, const std::string &formatted) {
    std::string t = B.zero_trim ? trim_zeros(formatted) : formatted;
    t = replace_sign(t, '\xFD', kRaisedTwo);
    t = replace_sign(t, '\xFA', kRaisedThree);
    B.processed = t;
    if (!stream || !B.output) return 0;
    Oli_Set_Paragraph_Style(OliTextStyle);
    Oli_Printf(stream, t.c_str());
    if (t.empty() || t.back() != '\n') Oli_Printf(stream, "\n");
    return Oli_End_Text(stream);
}

int write_remark(FILE *stream, const std::string &t) {
    if (!stream || !OliRemarkSwitch) return int(t.size());
    Oli_Set_Paragraph_Style(kRemarkStyle);
    Oli_Printf(stream, t.c_str());
    if (t.empty() || t.back() != '\n') Oli_Printf(stream, "\n");
    return Oli_End_Text(stream);
}

int write_remark_always(FILE *stream, const std::string &t) {
    const int saved = OliRemarkSwitch;
    OliRemarkSwitch = 1;
    const int result = write_remark(stream, t);
    OliRemarkSwitch = saved;
    return result;
}

int write_bold_line(FILE *stream, std::string t) {
    if (!stream) return 0;
    if (t.empty() || t.back() != '\n') t += '\n';
    Oli_Set_Paragraph_Style(kBoldLineStyle);
    Oli_Printf(stream, t.c_str());
    return Oli_End_Text(stream);
}

int write_tab_text(FILE *stream, double position, const char *text) {
    if (!stream) return 0;
    Oli_Set_Paragraph_Style(OliTextStyle);
    Oli_Set_Tabs(50, nullptr, &position, 1);
    Oli_Printf(stream, text ? text : "");
    Oli_Reset_Tabs();
    return Oli_End_Text(stream);
}

std::string fixed(double x, int decimals) {
    char buf[400];  // "%.*f" of the largest double with up to 15 decimals fits
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 15), x);
    return buf;
}

double rounded(double x, int decimals) { return Round_Decimals(x, decimals); }

// 1 holds, 0 does not hold, -1 an unknown relation text.
int relation_holds(const char *relation, double a, double b, int decimals) {
    if (!relation) return -1;
    const double rd = rounded(a - b, decimals);
    const std::string r = relation;
    if (r == "<=" || r == "=<") return rd > 0 ? 0 : 1;
    if (r == ">=" || r == "=>") return rd < 0 ? 0 : 1;
    if (r == "<") return rd >= 0 ? 0 : 1;
    if (r == ">") return rd <= 0 ? 0 : 1;
    return -1;
}

std::string comparison(double a, double b, int decimals) {
    return fixed(a, decimals) + " " + Oli_Compare_Sign(a, b, decimals) + " " + fixed(b, decimals);
}

}  // namespace

// ---- body text, remarks, bold and tab lines -----------------------------------------------------

int Oli_Vtext(FILE *stream, const char *format, va_list args) {
    const std::string t = Oli_Format_Limited(format, args);
    return write_body(stream, t);
}

int Oli_Text(FILE *stream, const char *text) { return write_body(stream, Oli_Literal_Limited(text)); }

int Oli_Vremark(FILE *stream, const char *format, va_list args) {
    const std::string t = Oli_Format_Limited(format, args);
    return write_remark(stream, t);
}

int Oli_Remark(FILE *stream, const char *text) {
    return write_remark(stream, Oli_Literal_Limited(text));
}

int Oli_Vremark_Always(FILE *stream, const char *format, va_list args) {
    const std::string t = Oli_Format_Limited(format, args);
    return write_remark_always(stream, t);
}

int Oli_Remark_Always(FILE *stream, const char *text) {
    return write_remark_always(stream, Oli_Literal_Limited(text));
}

int Oli_Vbold_Line(FILE *stream, const char *format, va_list args) {
    const std::string t = Oli_Format_Limited(format, args);
    return write_bold_line(stream, t);
}

int Oli_Bold_Line(FILE *stream, const char *text) {
    return write_bold_line(stream, Oli_Literal_Limited(text));
}

int Oli_Tab_Text(FILE *stream, double tab_position, const char *text) {
    return write_tab_text(stream, tab_position, text);
}

int Oli_Tab_Textf(FILE *stream, double tab_position, const char *text) {
    return write_tab_text(stream, tab_position, Oli_Literal_Limited(text).c_str());
}

int Oli_Vtab_Textf(FILE *stream, double tab_position, const char *format, va_list args) {
    const std::string t = Oli_Format_Limited(format, args);
    return write_tab_text(stream, tab_position, t.c_str());
}

void Oli_Check_Mark_Line(FILE *stream, const char *text, int ok) {
    if (!stream) {
        Oli_Text(nullptr, text);
        return;
    }
    OLI_reserveSpaceCM(stream, kCheckLineKeepCm);
    Oli_Text(stream, text);
    if (ok) return;
    // A bold "!!" at the right of the line just written.
    const double left = Oli_Left_Margin();
    OLI_setYPositionCM(stream, 1, -float(OLI_LINE_CM));
    Oli_Set_Left_Margin(stream, Oli_Line_Width());
    Oli_Text(stream, "\xCE" "b!!");
    Oli_Set_Left_Margin(stream, left);
}

void Oli_Version_Line(FILE *stream, const char *module_directory) {
    if (!stream) return;
    const std::string dir = std::string(module_directory ? module_directory : "").substr(0, 98);
    const char *version = Read_Version_File(dir.c_str());
    const std::string text = version ? version : Unknown_Version_Text(dir.c_str());
    const double left = Oli_Left_Margin();
    Oli_Set_Left_Margin(stream, left - kRemarkCharCm * double(text.size()) + (Oli_Line_Width() + 1.0));
    Oli_Remark_Always(stream, "%s", text.c_str());
    Oli_Set_Left_Margin(stream, left);
}

void Oli_Set_Zero_Trim(int on) { B.zero_trim = on; }

// ---- comparisons and check lines ----------------------------------------------------------------

char Oli_Compare_Sign_Tol(double a, double b, int decimals, double tolerance) {
    const double d = a - b;
    if (rounded(std::fabs(d), decimals) == 0.0) return '=';
    if (rounded(d, decimals) > 0.0) return '>';
    if (rounded(std::fabs(d) - tolerance, decimals) <= 0.0) return '\xF7';
    return '<';
}

char Oli_Compare_Sign(double a, double b, int decimals) {
    const double d = a - b;
    if (rounded(std::fabs(d), decimals) == 0.0) return '=';
    return rounded(d, decimals) > 0.0 ? '>' : '<';
}

const char *Oli_Compare_Text(double a, double b, int decimals, double tolerance, int type,
                             const char *name, const char *unit) {
    // The unit and the name are data: they are put in as they stand, never into a format.
    static std::string out;
    const bool has_unit = unit && *unit;
    const std::string u = has_unit ? std::string(" ") + unit : std::string();
    out = fixed(a, decimals) + u + " " + Oli_Compare_Sign_Tol(a, b, decimals, tolerance) + " " +
          fixed(b, decimals) + u;
    if (name) {
        const double rd = rounded(a - b, decimals);
        const double *named = nullptr;
        if (type == 2) named = rd > 0 ? &a : nullptr;
        else if (type == 3) named = rd < 0 ? &b : nullptr;
        else if (type == 4) named = rd > 0 ? &b : nullptr;
        else named = rd < 0 ? &a : nullptr;
        if (named)
            out += std::string("  \x88 ") + name + " = " + fixed(*named, decimals) + " " +
                   (has_unit ? unit : "");
    }
    return out.c_str();
}

char *Oli_Check_Text(const char *name, double a, const char *relation, double b, int decimals,
                     char *buffer) {
    if (!buffer) return nullptr;
    std::string t = comparison(a, b, decimals);
    if (relation_holds(relation, a, b, decimals) == 0)
        t += std::string("  \x88  ") + (name ? name : "") + " = " + fixed(b, decimals);
    t = Oli_Cut_Text(t, OLI_CHECK_TEXT_SIZE - 1);
    std::memcpy(buffer, t.c_str(), t.size() + 1);
    return buffer;
}

int Oli_Check_Line(FILE *stream, const char *label, double a, const char *relation, double b,
                   int decimals, const char *text, const char *ok_text, const char *failure_text) {
    const bool holds = relation_holds(relation, a, b, decimals) == 1;
    const char *markup = holds ? "" : "\xCE" "b";
    const char *closing = holds ? ok_text : failure_text;
    const std::string line = std::string(label ? label : "") + " " + markup +
                             comparison(a, b, decimals) + "\xCEr " + (text ? text : "") + " " +
                             markup + (closing ? closing : "");
    const bool marked = !holds && failure_text && *failure_text;
    Oli_Check_Mark_Line(stream, line.c_str(), marked ? 0 : 1);
    return holds ? 1 : 0;
}

// ---- markups -----------------------------------------------------------------------------------

int Oli_Markup_Open(const char *text, const char *markup, int position) {
    if (!text || !markup || !*markup || position <= 0) return 0;
    return markup_open(text, markup, size_t(position));
}

int Oli_Subscript_Open(const char *text, int position) {
    return Oli_Markup_Open(text, "\xCE\\", position);
}
int Oli_Superscript_Open(const char *text, int position) {
    return Oli_Markup_Open(text, "\xCE/", position);
}
int Oli_Underline_Open(const char *text, int position) {
    return Oli_Markup_Open(text, "\xCE_", position);
}
int Oli_Bold_Open(const char *text, int position) {
    return Oli_Markup_Open(text, "\xCE" "b", position);
}
int Oli_Style_S_Open(const char *text, int position) {
    return Oli_Markup_Open(text, "\xCEs", position);
}

void Oli_Replace_Sign(char *text, char sign, const char *replacement, int size) {
    if (!text || !replacement || size < 1) return;
    const std::string t = Oli_Cut_Text(replace_sign(text, sign, replacement),
                                       size_t(std::max(size - 2, 0)));
    std::memcpy(text, t.c_str(), t.size() + 1);
}

void Oli_Reset_Body_State() {
    B = BodyState{};
    OliRemarkSwitch = 1;
}
