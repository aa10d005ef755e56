// File utilities: text replacement in a text file through a safely replaced copy, and the test for
// the sibling cross-section program in the environment's program directory.
#include "itools/file_extras.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "zqhost/platform.h"

namespace {

// A line is taken in pieces of at most this many characters (the line buffer of 1024 bytes).
constexpr int kLineBuffer = 1024;
// Longest piece written after the replacement; a longer one is refused rather than cut, since a
// cut would lose the user's text.
constexpr std::size_t kMaxOutputChars = 4095;

struct SectionProgramTest {
    bool pending = true;
    int present = 0;
};
SectionProgramTest section_program;

}  // namespace

int Replace_In_Text_File(const char *path, const char *pattern, const char *replacement) {
    if (path == nullptr || pattern == nullptr || replacement == nullptr) return -1;
    // An empty pattern would be found at every position of a line without ever moving on.
    if (pattern[0] == '\0') return -1;
    FILE *in = Plat_Fopen(path, "r");
    if (in == nullptr) return -1;
    // The copy replaces the file in one step: the old text stays until the new one is complete.
    FILE *out = Plat_Safe_Open(path, "w");
    if (out == nullptr) {
        std::fclose(in);
        return -1;
    }
    const std::size_t pattern_length = std::strlen(pattern);
    char line[kLineBuffer];
    int count = 0;
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, in) != nullptr) {
        std::string output;
        const char *p = line;
        for (const char *hit; (hit = std::strstr(p, pattern)) != nullptr; p = hit + pattern_length) {
            output.append(p, static_cast<std::size_t>(hit - p));
            output += replacement;
            ++count;
        }
        output += p;
        ok = output.size() <= kMaxOutputChars && std::fputs(output.c_str(), out) >= 0;
    }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (!ok) {
        Plat_Safe_Abort(out);
        return -1;
    }
    return Plat_Safe_Commit(out) == 0 ? count : -1;
}

int Section_Program_Present(void) {
    if (section_program.pending) {
        section_program.pending = false;
        const char *exec = Plat_Getenv("EXEC");
        char path[1024];
        if (exec != nullptr && Plat_Path_Join(path, sizeof path, exec, "ZQ-VOLN\\Q.exe") >= 0 &&
            Plat_Access(path, 0) == 0)
            section_program.present = 1;
    }
    return section_program.present;
}

void Section_Program_Reset_For_Tests(void) { section_program = SectionProgramTest{}; }
