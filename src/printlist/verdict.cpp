// Verdict marks and colours of the print list, and the error-mark flag of the red failure marks.
// Every mark is built fresh at each call in a static text of its own function, so two different
// marks may stand in one format call.
#include "printlist/verdict.h"

#include <cstring>
#include <string>

#include "printlist/oli_writer.h"
#include "zqhost/cp850.h"

int ErrorMarkFlag = 0;
const char *OliLinePrefix = "";

namespace {

// The viewer's colour codes: 1 before an RGB triple, 768 back to the previous colour.
constexpr int kColourCode = 1;
constexpr int kColourBack = 768;

// Tolerance of the comparison signs, in the caller's units.
constexpr double kSignTolerance = 0.001;

// Texts of this many characters or more are not put into a coloured mark.
constexpr size_t kMarkTextLimit = 201;

intptr_t plain_marks = 0;
int ec3_condition_pending = 0;

std::string colour(int r, int g, int b) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "\xCE{C %d %d %d %d}", kColourCode, r, g, b);
    return buf;
}

std::string reset() {
    char buf[24];
    std::snprintf(buf, sizeof buf, "\xCE{C %d}", kColourBack);
    return buf;
}

std::string red() { return colour(230, 0, 0); }
std::string violet() { return colour(165, 75, 165); }
std::string blue() { return colour(40, 140, 255); }
std::string grey() { return colour(110, 110, 110); }

const char *keep(std::string &slot, std::string text) {
    slot = std::move(text);
    return slot.c_str();
}

const char *safe(const char *text) { return text ? text : ""; }

}  // namespace

const char *Oli_Color_Grey() {
    static std::string s;
    return keep(s, grey());
}
const char *Oli_Color_Violet() {
    static std::string s;
    return keep(s, violet());
}
const char *Oli_Color_Blue() {
    static std::string s;
    return keep(s, blue());
}
const char *Oli_Color_Red() {
    static std::string s;
    return keep(s, red());
}
const char *Oli_Color_Reset() {
    static std::string s;
    return keep(s, reset());
}

const char *Oli_Mark_Ok() {
    static std::string s;
    if (plain_marks) return keep(s, "");
    return keep(s, blue() + "\xCEHok" + reset());
}

const char *Oli_Mark_Not_Ok() {
    static std::string s;
    if (plain_marks) return keep(s, "");
    ErrorMarkFlag = 1;
    return keep(s, red() + "\xCEHnicht ok !!" + reset());
}

const char *Oli_Mark_Error() {
    static std::string s;
    if (plain_marks) return keep(s, "");
    ErrorMarkFlag = 1;
    return keep(s, red() + "\xCEH!!" + reset());
}

const char *Oli_Mark_Hint() {
    static std::string s;
    if (plain_marks) return keep(s, "");
    return keep(s, violet() + "\xCEH!!" + reset());
}

const char *Oli_Mark_EC3_Condition() {
    static std::string s;
    if (plain_marks) return keep(s, "");
    return keep(s, violet() + "EC 3-Bedingung !!" + reset());
}

const char *Oli_Grey_Text(const char *text) {
    static std::string s;
    if (std::strlen(safe(text)) >= kMarkTextLimit) return keep(s, Oli_Mark_Not_Ok());
    return keep(s, grey() + safe(text) + reset());
}

const char *Oli_Violet_Text(const char *text) {
    static std::string s;
    if (std::strlen(safe(text)) >= kMarkTextLimit) return keep(s, Oli_Mark_Not_Ok());
    return keep(s, violet() + safe(text) + reset());
}

const char *Oli_Red_Text_Mark(const char *text) {
    static std::string s;
    if (std::strlen(safe(text)) >= kMarkTextLimit) return keep(s, Oli_Mark_Not_Ok());
    ErrorMarkFlag = 1;
    return keep(s, red() + "\xCEH" + safe(text) + " !!" + reset());
}

const char *Oli_Sign_At_Most(double a, double b) {
    static std::string s;
    if (a < b - kSignTolerance) return keep(s, "<");
    if (b - kSignTolerance <= a && a <= b + kSignTolerance) return keep(s, "=");
    return keep(s, red() + "\xCEH>\xCEr" + reset());
}

const char *Oli_Sign_At_Least(double a, double b) {
    static std::string s;
    if (a > b + kSignTolerance) return keep(s, ">");
    if (b - kSignTolerance <= a && a <= b + kSignTolerance) return keep(s, "=");
    return keep(s, red() + "\xCEH<\xCEr" + reset());
}

const char *Oli_Proof_Ok_Text() {
    static std::string s;
    return keep(s, blue() + "Nachweis erbracht" + reset());
}

const char *Oli_Capacity_Not_Ok_Text() {
    static std::string s;
    return keep(s, red() + "Tragfähigkeit nicht gewährleistet !!"_cp + reset());
}

void Oli_Default_Pair(double *first, double *second) {
    if (first) *first = 18.0;
    if (second) *second = 24.0;
}

void Oli_Set_Plain_Marks(intptr_t on) { plain_marks = on; }

// ---- verdict lines -----------------------------------------------------------------------------

int Oli_Error_Line(FILE *stream, const char *message) {
    if (!stream) return 0;
    const std::string r = red(), back = reset();
    Oli_Printf(stream, "%s%s%s%s", OliLinePrefix, r.c_str(), safe(message), back.c_str());
    return Oli_Printf(stream, " %s\n", Oli_Mark_Error());
}

int Oli_Hint_Line(FILE *stream, const char *message) {
    if (!stream) return 0;
    const std::string v = violet(), back = reset();
    return Oli_Printf(stream, "%s%s%s !%s\n", OliLinePrefix, v.c_str(), safe(message), back.c_str());
}

int Oli_Proof_Failed_Line(FILE *stream, const char *reference) {
    if (!stream) return 0;
    Oli_Printf(stream, "%s\xCEHDer Nachweis konnte nicht erbracht werden", OliLinePrefix);
    if (reference && *reference) Oli_Printf(stream, ", s. %s", reference);
    return Oli_Printf(stream, " %s\n", Oli_Mark_Error());
}

namespace {

int error_line(FILE *stream, const char *what, const char *text) {
    if (!stream) return 0;
    const std::string r = red(), back = reset();
    Oli_Printf(stream, "%s\xCEH%s%s", OliLinePrefix, r.c_str(), what);
    if (text && *text) Oli_Printf(stream, " %s", text);
    return Oli_Printf(stream, "%s %s\n", back.c_str(), Oli_Mark_Error());
}

}  // namespace

int Oli_Calc_Error_Line(FILE *stream, const char *text) {
    return error_line(stream, "Fehler bei der Berechnung", text);
}

int Oli_Datacheck_Error_Line(FILE *stream, const char *text) {
    return error_line(stream, "Fehler beim Datencheck", text);
}

int Oli_Ok_Line(FILE *stream, const char *text) {
    if (!stream) return 0;
    return Oli_Printf(stream, "%s%s  %s\n", OliLinePrefix, safe(text), Oli_Mark_Ok());
}

int Oli_Not_Done_Line(FILE *stream, const char *text) {
    if (!stream) return 0;
    Oli_Printf(stream, "%s", OliLinePrefix);
    if (text && *text) Oli_Printf(stream, "%s: ", text);
    return Oli_Printf(stream, "%s %s\n", "Berechnung nicht durchgeführt"_cp, Oli_Mark_Hint());
}

void Oli_Set_EC3_Condition_Pending(int on) { ec3_condition_pending = on; }

int Oli_EC3_Condition_Hint(FILE *stream) {
    if (!stream || !ec3_condition_pending) return 0;
    const std::string v = violet(), back = reset();
    const int r = Oli_Printf(stream, "%s%sBedingung nach EC 3-1-8 sollte eingehalten werden%s\n",
                             OliLinePrefix, v.c_str(), back.c_str());
    ec3_condition_pending = 0;
    return r;
}
