// Page-layout records of the print list (#OLI lines) and the display length of marked-up text.
// Records go through slot 7 of the program's stdio table, so they share the stream, its buffer and
// its formatting with the program's own writers.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// Lengths arrive as float and are written as double; -0 is written as 0.000. The C locale is never
// changed, so "%.3f" always has a point.
std::string Cm(float cm) {
    double v = static_cast<double>(cm);
    char buf[64];
    if (!std::isfinite(v)) v = 0.0;  // a record must stay readable
    std::snprintf(buf, sizeof buf, "%.3f", v);
    if (std::strcmp(buf, "-0.000") == 0) std::strcpy(buf, "0.000");
    return buf;
}

std::string Hex(int flags) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(flags));
    return buf;
}

std::string Dec(int v) { return std::to_string(v); }

// Writes "\n#OLI <body>\n" as one "%s" through the table's fprintf (slot 7): the record text
// never becomes a format, whatever bytes a bookmark carries.
int Write_Record(FILE *f, const std::string &body) {
    if (!f) return -1;
    const std::string rec = "\n#OLI " + body + "\n";
    int rc;
    if (KVE_STDIO_FCT && KVE_STDIO_FCT->fprintf_fn) rc = KVE_STDIO_FCT->fprintf_fn(f, "%s", rec.c_str());
    else rc = std::fprintf(f, "%s", rec.c_str());
    return rc < 0 ? -1 : 0;
}

}  // namespace

int OLI_setFlags(FILE *f, int flags) { return Write_Record(f, "setFlags " + Hex(flags)); }

int OLI_setLayout(FILE *f, int layout) { return Write_Record(f, "setLayout " + Dec(layout)); }

int OLI_setConvertionFlags(FILE *f, int flags) {
    return Write_Record(f, "setConvertionFlags " + Hex(flags));
}

int OLI_reserveSpaceCM(FILE *f, float cm) { return Write_Record(f, "reserveSpaceCM " + Cm(cm)); }

int OLI_setYPositionCM(FILE *f, int mode, float cm) {
    return Write_Record(f, "setYPositionCM " + Dec(mode) + " " + Cm(cm));
}

int OLI_setMarginsCM(FILE *f, int mode, float left, float right) {
    return Write_Record(f, "setMarginsCM " + Dec(mode) + " " + Cm(left) + " " + Cm(right));
}

int OLI_setMarginsChar(FILE *f, int flags, float margin, int a, int b, int c) {
    return Write_Record(f, "setMarginsChar " + Hex(flags) + " " + Cm(margin) + " " + Dec(a) + " " +
                               Dec(b) + " " + Dec(c));
}

int OLI_resetMaxMargin(FILE *f) { return Write_Record(f, "resetMaxMargin"); }

int OLI_storeYPosition(FILE *f, int slot) { return Write_Record(f, "storeYPosition " + Dec(slot)); }

int OLI_restoreYPosition(FILE *f, int slot) {
    return Write_Record(f, "restoreYPosition " + Dec(slot));
}

int OLI_pushMargins(FILE *f) { return Write_Record(f, "pushMargins"); }

int OLI_popMargins(FILE *f, int flags) { return Write_Record(f, "popMargins " + Hex(flags)); }

int OLI_setBookmark(FILE *f, int code, const char *text) {
    std::string body = "setBookmark " + Dec(code);
    if (text) {
        std::string t = text;
        for (char &ch : t)
            if (ch == '\n' || ch == '\r') ch = ' ';  // the record must stay one line
        body += " \xAE" + t + "\xAF";
    }
    return Write_Record(f, body);
}

int MT_String_Length(const char *text) {
    if (!text) return 0;
    int n = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        if (*p == 0xCE) {
            ++p;
            if (*p == '\0') break;           // a trailing escape counts nothing
            if (*p == '{') {                  // colour or other brace group: up to its '}'
                while (*p && *p != '}' && *p != '\n') ++p;
                if (*p == '}') ++p;
                continue;
            }
            ++p;                              // the markup letter
            continue;
        }
        ++n;
        ++p;
    }
    return n;
}
