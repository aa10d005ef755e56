// Program version file "VERSION" below the environment's program directory (its text, or why it
// has none), and the version word at the end of a version text: parsing, comparison, the installed
// second number.
#include "itools/version_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/memory.h"
#include "zqhost/platform.h"

namespace {

constexpr int kVersionChars = VERSION_TEXT_SIZE - 1;   // lines of up to 255 characters
// What is read of the file at most: its first line and the patch lines after it fit many times. The
// file is the environment's and may be anything (a file of a gigabyte without a line end): nothing
// beyond this is read, whatever its size.
constexpr std::size_t kVersionFileBytes = 64 * 1024;

struct VersionState {
    char text[VERSION_TEXT_SIZE] = "";
    int installed_second = 0;   // last second number read by Program_Version_Number
    const char *problem = nullptr;  // why the last read gave no text, or null
    char path[1024] = "";           // the file the last read looked for
    char unknown[VERSION_TEXT_SIZE] = "";
};
VersionState version;

// A sign of the version text: the control signs of a file written by other means (a carriage
// return, an escape sequence, a form feed) would reach the head of the print list as commands to a
// printer or a terminal, not as signs: a tab is taken as the blank it looks like, every other one
// is left out, as in the position's description.
bool kept_sign(unsigned char c) { return c >= 0x20 && c != 0x7F; }

// The first line of bytes (up to its line end or the end of what was read) as the version text:
// at most 255 signs into text, its control signs left out. Answers where the next line begins
// (size when there is none).
std::size_t take_first_line(const char *bytes, std::size_t size, char *text) {
    std::size_t n = 0, i = 0;
    for (; i < size && bytes[i] != '\n'; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (n < static_cast<std::size_t>(kVersionChars) && (c == '\t' || kept_sign(c)))
            text[n++] = c == '\t' ? ' ' : bytes[i];
    }
    text[n] = '\0';
    return i < size ? i + 1 : size;
}

// Every "<" of a later line followed by two signs of that line (no line end, no control sign)
// replaces the last two characters of text, in file order.
void apply_patch_lines(const char *bytes, std::size_t size, char *text) {
    for (std::size_t at = 0; at < size;) {
        const char *end = static_cast<const char *>(std::memchr(bytes + at, '\n', size - at));
        std::size_t line_end = end != nullptr ? static_cast<std::size_t>(end - bytes) : size;
        const std::size_t next = end != nullptr ? line_end + 1 : size;
        if (line_end > at && bytes[line_end - 1] == '\r') --line_end;
        for (std::size_t i = at; i + 2 < line_end; ++i) {
            const auto a = static_cast<unsigned char>(bytes[i + 1]), b = static_cast<unsigned char>(bytes[i + 2]);
            if (bytes[i] != '<' || !kept_sign(a) || !kept_sign(b)) continue;
            const std::size_t n = std::strlen(text);
            if (n >= 2) {
                text[n - 2] = bytes[i + 1];
                text[n - 1] = bytes[i + 2];
            }
        }
        at = next;
    }
}

// Index of the blank that starts the version word: searched backwards from the second-to-last
// character to the second; -1 when the text is shorter than 3 characters or has none.
int version_word_blank(const char *text) {
    const int n = static_cast<int>(std::strlen(text));
    if (n < 3) return -1;
    for (int i = n - 2; i >= 1; --i)
        if (text[i] == ' ') return i;
    return -1;
}

}  // namespace

const char *Read_Version_File(const char *dir) {
    version.problem = "kein Programmordner";
    version.path[0] = '\0';
    if (dir == nullptr) return nullptr;
    const char *exec = Plat_Getenv("EXEC");
    char folder[1024];
    if (exec == nullptr || *exec == '\0') {
        std::snprintf(version.path, sizeof version.path, "EXEC/%s/VERSION", dir);
        version.problem = "EXEC nicht gesetzt";
        return nullptr;
    }
    char *path = version.path;
    version.problem = "Name zu lang";
    if (Plat_Path_Join(folder, sizeof folder, exec, dir) < 0) return nullptr;
    if (Plat_Path_Join(path, sizeof version.path, folder, "VERSION") < 0) return nullptr;
    // A FIFO or a device under the name is never waited on: the open fails at once, as for a file
    // that cannot be read.
    FILE *stream = Plat_Fopen(path, "r");
    if (stream == nullptr) {
        const int error = Plat_Open_Error(path, errno);
        version.problem = error == 0 ? "nicht vorhanden" : Plat_Error_Text(error);
        return nullptr;
    }
    version.problem = nullptr;

    // One bounded read. Line 1 is the version text: only its line end is removed (a last line
    // without one keeps its last character), and a line beyond 255 signs is cut there, its rest
    // no patch line. Later lines patch the last two characters.
    static char bytes[kVersionFileBytes];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream);
    std::fclose(stream);
    const std::size_t next = take_first_line(bytes, got, version.text);
    apply_patch_lines(bytes + next, got - next, version.text);
    return version.text;
}

const char *Version_File_Problem(char *path, int size) {
    if (path != nullptr && size > 0) std::snprintf(path, static_cast<std::size_t>(size), "%s", version.path);
    return version.problem;
}

const char *Unknown_Version_Text(const char *dir) {
    // "%s Version: ???" of at most 99 characters: the directory name cut to 98.
    std::string upper = std::string(dir != nullptr ? dir : "").substr(0, 98);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::snprintf(version.unknown, sizeof version.unknown, "%s", (upper + " Version: ???").substr(0, 99).c_str());
    return version.unknown;
}

void Version_Token_Parse(const char *text, int *first, int *second, char suffix[VERSION_SUFFIX_SIZE]) {
    int f = 0, s = 0;
    char word_suffix[VERSION_SUFFIX_SIZE + 1] = "???";   // "%4s" stores up to 4 characters and a 0
    if (text != nullptr) {
        const int blank = version_word_blank(text);
        if (blank >= 0) {
            char sep1, sep2;
            char scanned[VERSION_SUFFIX_SIZE + 1];
            // Whatever converts replaces the defaults (sscanf stores only what it converted).
            const int got = std::sscanf(text + blank, "%d%c%d%c%4s", &f, &sep1, &s, &sep2, scanned);
            if (got >= 5) std::memcpy(word_suffix, scanned, sizeof scanned);
        }
    }
    if (first != nullptr) *first = f;
    if (second != nullptr) *second = s;
    if (suffix != nullptr) {
        std::memset(suffix, 0, VERSION_SUFFIX_SIZE);
        std::strncpy(suffix, word_suffix, VERSION_SUFFIX_SIZE - 1);
    }
}

int Version_Token_Compare(const char *text1, const char *text2) {
    int f1, s1, f2, s2;
    char x1[VERSION_SUFFIX_SIZE], x2[VERSION_SUFFIX_SIZE];
    Version_Token_Parse(text1, &f1, &s1, x1);
    Version_Token_Parse(text2, &f2, &s2, x2);
    if (s1 != s2) return s1 > s2 ? 1 : -1;
    if (f1 != f2) return f1 > f2 ? 1 : -1;
    const int c = std::strcmp(x1, x2);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

int Program_Version_Number(const char *dir) {
    // The name may point into the version buffer that the read overwrites: work on a copy.
    char *name = Mem_Strdup(dir);
    const char *text = Read_Version_File(name);
    if (text != nullptr) {
        int second = 0;
        Version_Token_Parse(text, nullptr, &second, nullptr);
        version.installed_second = second;
    }
    Mem_Free(&name);
    return version.installed_second;
}
