// Versioned records and fixed-width text fields: the format-version acceptance test of the
// system's own data files, and the blank/tilde, trimming, padding and limited-copy helpers.
#include "itools/text_fields.h"

#include <cstring>

#include "itools/position_context.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// From this version on a file is accepted whatever the program's own version: such numbers mark
// records written by special tools, never by a newer program.
constexpr int kAlwaysAcceptedVersion = 9999;

}  // namespace

int Check_File_Version(int file_version, int program_version, int is_import) {
    if (file_version <= program_version) return 1;
    if (file_version >= kAlwaysAcceptedVersion) return 1;
    // The file is newer than the program: refuse, with a note unless running in batch.
    if (Position_Context()->BatchRefreshFlag != 1) {
        if (is_import) {
            PrintMessage("!! ACHTUNG !!\nDie Importdatei ist aktueller als die Programmversion\n"
                         "Bitte fordern Sie eine neue Programmversion an."_cp);
        } else {
            PrintMessage("!! ACHTUNG !!\nDie Eingabedatei ist aktueller als die Programmversion\n"
                         "Bitte aktualisieren Sie das Programm."_cp);
        }
    }
    return 0;
}

int Blank_To_Tilde(char *text) {
    for (char *p = text; *p != '\0'; ++p)
        if (*p == ' ') *p = '~';
    return 1;
}

int Tilde_To_Blank(char *text) {
    int other = 0;
    for (char *p = text; *p != '\0'; ++p) {
        if (*p == '~')
            *p = ' ';
        else
            other = 1;
    }
    return other;
}

int Trim_Blanks(char *text) {
    std::size_t n = std::strlen(text);
    if (n == 0) return 0;
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
    std::size_t lead = 0;
    while (text[lead] == ' ') ++lead;
    if (lead > 0) std::memmove(text, text + lead, n - lead + 1);
    return 1;
}

int Remove_Blanks(char *text) {
    if (!Trim_Blanks(text)) return 0;
    char *out = text;
    for (const char *p = text; *p != '\0'; ++p)
        if (*p != ' ') *out++ = *p;
    *out = '\0';
    return 1;
}

void Pad_Blanks(char *text, int size) {
    if (text == nullptr || size < 1) return;
    const std::size_t field = static_cast<std::size_t>(size) - 1;
    std::size_t n = strnlen(text, field);
    while (n < field) text[n++] = ' ';
    text[field] = '\0';
}

void Upper_Case(char *text) {
    if (text == nullptr) return;
    for (char *p = text; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

void Copy_Limited(char *destination, const char *source, unsigned size) {
    // A field of size 0 has no room even for the terminator.
    if (destination == nullptr || source == nullptr || size == 0) return;
    const std::size_t n = strnlen(source, size - 1);
    if (n == 0 || destination[0] == '\0') return;
    std::memcpy(destination, source, n);
    destination[n] = '\0';
}
