// Text from outside the program as its code page 850 bytes (library zq_platform).
// Files written on other systems, the command line, the desktop's keys and clipboard come as UTF-8
// or as code page 850; the program keeps code page 850 bytes with the print font's signs. Every
// place that takes such text converts it here, so that a sign is treated the same wherever it
// comes in: its byte where the font shows it, else its nearest plain form ("–" becomes "-",
// typographic quotes plain ones, a letter whose accent the font lacks the plain letter), else it
// is refused and the caller says so. Nothing is dropped silently.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zqhost {

// Key code of a typed sign that has no form in the program's bytes: this value plus the sign's
// code point (above every other key code, 256 + scan code and the shift bit included); U+FFFD
// for a key whose sign is not known. Text fields answer it with Refused_Sign_Note; no key code of
// it is ever a character.
inline constexpr int KEY_REFUSED_SIGN = 0x200000;

// The program's bytes for one sign into bytes: one byte mostly, a few plain letters for some
// ("…" "...", "€" "EUR"), none for a sign without width (a byte-order mark). False when the sign
// has no form: it is refused.
bool Cp850_Of_Sign(char32_t sign, std::string &bytes);

// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool Valid_Utf8(std::string_view bytes);

// UTF-8 text as the program's bytes. A byte that starts no well-formed sequence is taken as the
// program's byte as it stands. Refused signs are left out and appended to *refused; with refused
// null each becomes "?" instead (a visible mark where no note can be shown).
std::string Cp850_From_Utf8(std::string_view utf8, std::u32string *refused);

// Text whose encoding nobody states (a file written anywhere): read as UTF-8 when it is valid
// UTF-8, else as code page 850 bytes as they stand.
std::string Cp850_From_Outside(std::string_view bytes, std::u32string *refused);

// How a text from outside is written, where nothing states it (a file of names from a spreadsheet,
// a frame program or an editor).
enum class TextCoding { Utf8, Windows1252, Cp850 };

// The coding of a text nobody names: UTF-8 when it is valid UTF-8. Otherwise its bytes above 127
// are read both as Windows-1252 (what spreadsheets and editors on Windows write) and as code page
// 850 (what older programs write), each as it would be shown, and
//  1. the reading with more German letters (ä ö ü Ä Ö Ü ß) is taken;
//  2. else the one with fewer signs that no name holds: box-drawing, block and shade signs,
//     control signs and bytes the code page leaves free, a capital letter straight after a small
//     one;
//  3. else code page 850, as such files were always read.
// A name in a German office holds umlauts, so rule 1 decides nearly every file; rule 2 tells
// "±20°" of code page 850 from "Café" of Windows-1252.
TextCoding Coding_Of_Text(std::string_view bytes);

// Windows-1252 text as the program's bytes, each sign as in Cp850_From_Utf8 (refused signs left
// out and appended to *refused, or "?" without refused).
std::string Cp850_From_Windows1252(std::string_view bytes, std::u32string *refused);

// Text of the coding as the program's bytes: UTF-8 and Windows-1252 converted, code page 850 as
// its bytes stand.
std::string Cp850_From_Coding(std::string_view bytes, TextCoding coding, std::u32string *refused);

// Appends the code point cp to out as UTF-8 (one to four bytes).
void Append_Utf8(std::string &out, char32_t cp);

// The program's bytes as UTF-8, each as the font shows it; the markup escape, which is never
// shown, is left out. A name typed in the program (a path) reaches the file system, the desktop
// and the clipboard as the signs the person saw.
std::string Utf8_From_Cp850(std::string_view cp850);

// Text the program writes to its terminal as UTF-8: its own bytes each as the font shows it (the
// markup escape left out), while a well-formed UTF-8 sequence of two or more bytes passes as it
// stands. A line may hold both: a set name or a note of the program beside a path of the file
// system, which the program keeps as the system's UTF-8 bytes.
std::string Utf8_For_Terminal(std::string_view text);
// The same into out without taking memory (a stream's writer may run when none is left): converts
// from text[*pos] on as long as the next sign fits into size bytes, advances *pos past what it
// converted and answers the bytes written (at least one sign where size is 4 or more).
size_t Utf8_For_Terminal_Into(std::string_view text, size_t *pos, char *out, size_t size) noexcept;

// The key codes of one typed sign: its bytes (128 to 255 for those above 0x7F), or
// KEY_REFUSED_SIGN + sign for a sign without a form.
std::vector<int> Key_Codes_Of_Sign(char32_t sign);

// The key codes a person typing the UTF-8 text gives: the bytes of each sign, or
// KEY_REFUSED_SIGN + sign for a sign without a form.
std::vector<int> Key_Codes_Of_Text(std::string_view utf8);

// The refused signs named for a note, in code page 850: "U+20AC" or "U+2603, U+1F600".
std::string Refused_Sign_Names(const std::u32string &signs);

// Text for a message line with each control sign (C0 or DEL) shown by its code, "<U+001B>": a value
// from outside (a path, DISPLAY) named in a message must not act on the terminal or the printer
// that shows the message (an escape sequence that clears the screen, a bell).
std::string Control_Signs_Shown(std::string_view text);

// The note for a typed key of KEY_REFUSED_SIGN, in code page 850.
std::string Refused_Sign_Note(int key);

}  // namespace zqhost
