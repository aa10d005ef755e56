// Text writer internals shared by its source files: the formatting limit of its texts and the
// resets of its module states. Not for use outside src/printlist.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// The text writers format into 255 bytes: at most 254 characters remain.
constexpr size_t OLI_TEXT_LIMIT = 254;

// Formats with the caller's arguments, or reads a text as a format without arguments, and cuts
// the result to the limit (never leaving a markup escape without its character).
std::string Oli_Format_Limited(const char *format, va_list args);
std::string Oli_Literal_Limited(const char *text);
std::string Oli_Cut_Text(std::string text, size_t limit);

void Oli_Reset_Layout_State();
void Oli_Reset_Body_State();
void Oli_Reset_Cells_State();
