// Compile-time code page 850 literals.
// Our sources are UTF-8, but every text the program keeps or writes is code page 850 (print lists,
// plot files, input and annex files). A quoted text is written as it reads, "Größe"_cp, and becomes
// code page 850 bytes while compiling; a character that code page 850 lacks stops the build.
//
// Bytes that do not start a well-formed UTF-8 sequence pass through unchanged, so the print font's
// own bytes can be written as escapes where that reads better: "\xCE" "b" (bold markup), "\xBE"
// (epsilon). A well-formed sequence always decodes: write "\xCE" "\xB1" as two literals if ever needed.
#pragma once

#include <cstddef>

#include "zqhost/glyphmap.h"

namespace zqhost {

// A string literal captured as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

// The converted text: at most as long as its UTF-8 form, zero-terminated.
template <std::size_t N>
struct Cp850Text {
    char bytes[N]{};
    std::size_t length = 0;
};

// Decodes one UTF-8 sequence at s[i]; answers its length (0 when not well formed).
consteval std::size_t Utf8_Sequence(const char *s, std::size_t n, std::size_t i, char32_t &cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t len = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { len = 2; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { len = 3; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { len = 4; cp = lead & 0x07; }
    else return 0;
    if (i + len > n) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    return len;
}

// The one converter: UTF-8 source text to code page 850 bytes. Throwing here makes the constant
// evaluation fail, which is the compile error for an unmapped character.
template <std::size_t N>
consteval Cp850Text<N> To_Cp850(const char (&s)[N]) {
    Cp850Text<N> out;
    const std::size_t n = N - 1;  // without the terminating zero
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) { out.bytes[out.length++] = s[i++]; continue; }
        char32_t cp = 0;
        const std::size_t len = Utf8_Sequence(s, n, i, cp);
        if (len == 0) { out.bytes[out.length++] = s[i++]; continue; }  // a raw font byte
        int found = -1;
        for (int c = 0x80; c < 256; ++c)
            if (kCp850ToUnicode[c] == cp) { found = c; break; }
        if (found < 0) throw "character not in code page 850";
        out.bytes[out.length++] = static_cast<char>(found);
        i += len;
    }
    out.bytes[out.length] = '\0';
    return out;
}

template <Utf8Literal L>
struct Cp850Storage {
    static constexpr Cp850Text<sizeof(L.bytes)> text = To_Cp850(L.bytes);
};

}  // namespace zqhost

// "Größe"_cp: a pointer to the static code page 850 bytes of the literal.
template <zqhost::Utf8Literal L>
constexpr const char *operator""_cp() {
    return zqhost::Cp850Storage<L>::text.bytes;
}

// "Größe"_cpn: the byte count of the converted literal (texts may hold zero bytes only at the end).
template <zqhost::Utf8Literal L>
constexpr std::size_t operator""_cpn() {
    return zqhost::Cp850Storage<L>::text.length;
}
