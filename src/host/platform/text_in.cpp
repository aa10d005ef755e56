// Text between the program's code page 850 and the world outside. In: UTF-8 or Windows-1252 (the
// coding told from the bytes), one sign at a time as its font byte, else its nearest plain form,
// else refused and named. Out: UTF-8 of code page 850 text. Typing: the key codes that put a sign
// or a text into a field. Messages: control signs shown by their codes, the names of refused signs
// and the note for a key whose sign the font lacks.
#include "zqhost/text_in.h"

#include <cstdio>

#include "zqhost/cp850.h"
#include "zqhost/glyphmap.h"

namespace zqhost {
namespace {

// Plain letters of the Latin letters U+00C0 to U+017F, for those whose byte the font draws as
// another sign (ê, ú, Ó, ... carry Greek letters and technical signs in our font) and those code
// page 850 lacks (č, ł, ő, ...). "\0": no plain letter; a few stand for two letters below.
constexpr char kLatinBase[] =
    "AAAAAA\0CEEEEIIIIDNOOOOOxOUUUUY\0\0"   // U+00C0
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y"   // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi\0\0JjKkkLlLlLlLlLlNnNnNnn"  // U+0100
    "NnOoOoOo\0\0RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";  // U+014A
static_assert(sizeof kLatinBase - 1 == 0x180 - 0xC0, "one letter for every sign of U+00C0..U+017F");

// Plain forms of the signs that typing and word processors put in where plain text has its own.
struct Nearest {
    char32_t sign;
    const char *plain;
};
constexpr Nearest kNearest[] = {
    {0x00C6, "AE"}, {0x00E6, "ae"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x00DE, "Th"}, {0x00FE, "th"},
    // hyphen, non-breaking hyphen, figure dash, en dash, em dash, bar, minus sign
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    // single quotes and prime; double quotes and double prime; single guillemets
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0x2039, "<"}, {0x203A, ">"},
    {0x2026, "..."}, {0x20AC, "EUR"},
    // spaces of other widths
    {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "}, {0x2006, " "}, {0x2007, " "},
    {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x202F, " "}, {0x205F, " "}, {0x3000, " "},
    // signs without width (a byte-order mark, joiners): nothing to show, nothing lost
    {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""},
};

// Decodes the sequence at bytes[i]; its length, 0 when none starts there (then cp is untouched).
size_t Decode(std::string_view bytes, size_t i, char32_t &cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t len = 0;
    char32_t v = 0;
    if (lead >= 0xC2 && lead <= 0xDF) len = 2, v = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3, v = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) len = 4, v = lead & 0x07;
    else return 0;
    if (i + len > bytes.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and signs beyond Unicode are no UTF-8.
    if ((len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    cp = v;
    return len;
}

// Windows-1252's signs of the bytes 0x80 to 0x9F (0xA0 to 0xFF are Latin-1's, the code points of
// the same number). The five bytes the code page leaves free stand as the control signs of their
// number, as Windows reads them.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252_Sign(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b; }

// The sign of a letter as the program's text and Windows-1252 can hold one: 1 small, 2 capital, 0
// no letter.
int Letter_Case(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? 1 : c >= 'A' && c <= 'Z' ? 2 : 0;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return 2;
    if (c >= 0xDF && c <= 0xFF && c != 0xF7) return 1;
    if (c >= 0x391 && c <= 0x3A9) return 2;  // the font's Greek capitals (Delta, Sigma)
    if (c >= 0x3B1 && c <= 0x3C9) return 1;
    switch (c) {
        case 0x0160: case 0x0152: case 0x017D: case 0x0178: return 2;                  // Š Œ Ž Ÿ
        case 0x0161: case 0x0153: case 0x017E: case 0x0192: case 0x0131: case 0x00B5:  // š œ ž ƒ ı µ
        case 0x00AA: case 0x00BA: return 1;                                            // ª º
        default: return 0;
    }
}

bool German_Letter(char32_t c) {
    return c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF;
}

// A sign no name holds: box drawing, blocks and shades, control signs (also a byte a code page
// leaves free, and the font's markup escape, which reads as none).
bool Stray_Sign(char32_t c) { return c == 0 || (c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0) || (c >= 0x2500 && c <= 0x259F); }

// How well a reading of bytes fits a name: German letters, and signs that do not fit.
struct Reading {
    int german = 0, stray = 0;
};

template <typename SignOf>
Reading Read_As(std::string_view bytes, SignOf sign_of) {
    Reading r;
    int before = 0;  // the case of the sign before
    for (const char ch : bytes) {
        const char32_t c = sign_of(static_cast<unsigned char>(ch));
        const int letter = Letter_Case(c);
        if (static_cast<unsigned char>(ch) >= 0x80) {
            if (German_Letter(c)) ++r.german;
            if (Stray_Sign(c) || (letter == 2 && before == 1)) ++r.stray;
        }
        before = letter;
    }
    return r;
}

// One sign into out as the program's bytes, or refused.
void Put_Sign(std::string &out, char32_t cp, std::u32string *refused) {
    std::string bytes;
    if (Cp850_Of_Sign(cp, bytes)) out += bytes;
    else if (refused) refused->push_back(cp);
    else out += '?';
}

}  // namespace

void Append_Utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Cp850_Of_Sign(char32_t sign, std::string &bytes) {
    bytes.clear();
    const int byte = sign == 0 ? 0 : Font_Byte_Of(sign);
    if (byte >= 0) {
        bytes.assign(1, static_cast<char>(byte));
        return true;
    }
    for (const Nearest &n : kNearest)
        if (n.sign == sign) {
            bytes = n.plain;
            return true;
        }
    if (sign >= 0xC0 && sign < 0x180 && kLatinBase[sign - 0xC0] != '\0') {
        bytes.assign(1, kLatinBase[sign - 0xC0]);
        return true;
    }
    return false;
}

bool Valid_Utf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const size_t len = Decode(bytes, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string Cp850_From_Utf8(std::string_view utf8, std::u32string *refused) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            out += utf8[i++];
            continue;
        }
        i += len;
        Put_Sign(out, cp, refused);
    }
    return out;
}

std::string Cp850_From_Outside(std::string_view bytes, std::u32string *refused) {
    if (!Valid_Utf8(bytes)) return std::string(bytes);
    return Cp850_From_Utf8(bytes, refused);
}

TextCoding Coding_Of_Text(std::string_view bytes) {
    if (Valid_Utf8(bytes)) return TextCoding::Utf8;
    const Reading ansi = Read_As(bytes, Windows1252_Sign);
    // Code page 850 as the program shows it: the font's signs on their bytes.
    const Reading dos = Read_As(bytes, [](unsigned char b) { return kFontToUnicode[b]; });
    if (ansi.german != dos.german) return ansi.german > dos.german ? TextCoding::Windows1252 : TextCoding::Cp850;
    if (ansi.stray != dos.stray) return ansi.stray < dos.stray ? TextCoding::Windows1252 : TextCoding::Cp850;
    return TextCoding::Cp850;
}

std::string Cp850_From_Windows1252(std::string_view bytes, std::u32string *refused) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) Put_Sign(out, Windows1252_Sign(static_cast<unsigned char>(ch)), refused);
    return out;
}

std::string Cp850_From_Coding(std::string_view bytes, TextCoding coding, std::u32string *refused) {
    switch (coding) {
        case TextCoding::Utf8: return Cp850_From_Utf8(bytes, refused);
        case TextCoding::Windows1252: return Cp850_From_Windows1252(bytes, refused);
        case TextCoding::Cp850: break;
    }
    return std::string(bytes);
}

std::string Utf8_From_Cp850(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size());
    for (const char b : cp850)
        if (const char32_t cp = kFontToUnicode[static_cast<unsigned char>(b)]) Append_Utf8(out, cp);
    return out;
}

size_t Utf8_For_Terminal_Into(std::string_view text, size_t *pos, char *out, size_t size) noexcept {
    size_t n = 0;
    while (*pos < text.size()) {
        const size_t i = *pos;
        char32_t cp = 0;
        size_t len = Decode(text, i, cp);
        char bytes[4];
        size_t count = 0;
        if (len > 1) {  // a sequence of UTF-8 as it stands
            for (; count < len; ++count) bytes[count] = text[i + count];
        } else {  // a byte of the program, as the font shows it (the markup escape: nothing)
            len = 1;
            cp = kFontToUnicode[static_cast<unsigned char>(text[i])];
            if (cp == 0) count = 0;
            else if (cp < 0x80) bytes[count++] = static_cast<char>(cp);
            else if (cp < 0x800) {
                bytes[count++] = static_cast<char>(0xC0 | (cp >> 6));
                bytes[count++] = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                bytes[count++] = static_cast<char>(0xE0 | (cp >> 12));
                bytes[count++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                bytes[count++] = static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        if (n + count > size) break;
        for (size_t k = 0; k < count; ++k) out[n++] = bytes[k];
        *pos = i + len;
    }
    return n;
}

std::string Utf8_For_Terminal(std::string_view text) {
    std::string out;
    char buffer[256];
    for (size_t pos = 0; pos < text.size();) out.append(buffer, Utf8_For_Terminal_Into(text, &pos, buffer, sizeof buffer));
    return out;
}

std::vector<int> Key_Codes_Of_Sign(char32_t sign) {
    std::string bytes;
    if (!Cp850_Of_Sign(sign, bytes)) return {KEY_REFUSED_SIGN + static_cast<int>(sign)};
    std::vector<int> codes;
    for (unsigned char b : bytes) codes.push_back(b);  // bytes above 0x7F as the codes 128 to 255
    return codes;
}

std::vector<int> Key_Codes_Of_Text(std::string_view utf8) {
    std::vector<int> keys;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        size_t len = Decode(utf8, i, cp);
        if (len == 0) {  // a raw byte: the key of that byte
            keys.push_back(static_cast<unsigned char>(utf8[i++]));
            continue;
        }
        i += len;
        const std::vector<int> sign = Key_Codes_Of_Sign(cp);
        keys.insert(keys.end(), sign.begin(), sign.end());
    }
    return keys;
}

std::string Refused_Sign_Names(const std::u32string &signs) {
    std::string out;
    for (char32_t s : signs) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(s));
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string Control_Signs_Shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) out += "<" + Refused_Sign_Names(std::u32string(1, static_cast<char32_t>(u))) + ">";
        else out += c;
    }
    return out;
}

std::string Refused_Sign_Note(int key) {
    const std::u32string sign(1, static_cast<char32_t>(key - KEY_REFUSED_SIGN));
    // U+FFFD: a key whose sign the keyboard's table does not name.
    const std::string which = sign[0] == 0xFFFD ? std::string("dieser Taste") : Refused_Sign_Names(sign);
    return "Das Zeichen " + which + " gibt es im Zeichensatz des Programms nicht; es wurde nicht übernommen."_cp;
}

}  // namespace zqhost
