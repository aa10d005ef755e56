// The files of the user's set folder that a list build did not read as sets, each with the reason:
// a name that is no number of a set ("Oesterreich.NAD", "1.NAD~", "01.NAD"), a number after the
// first one without a file, a number after a file that could not be read, a second file of one
// number (names that differ only in case), a set beyond the list's room.
#include "annex/nad_unread.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "zqhost/cp850.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

namespace {

std::vector<NadFileNotRead> not_read;

// The number n of a name "n.NAD" (the extension in any case, n without a leading zero); 0 for any
// other name.
int Set_Number(const std::string &name) {
    const size_t dot = name.size() >= 5 ? name.size() - 4 : std::string::npos;
    if (dot == std::string::npos || name[0] == '0') return 0;
    const std::string ext = name.substr(dot);
    if (ext.size() != 4 || ext[0] != '.' || (ext[1] | 0x20) != 'n' || (ext[2] | 0x20) != 'a' || (ext[3] | 0x20) != 'd')
        return 0;
    long n = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (name[i] < '0' || name[i] > '9' || n > 1000000) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return static_cast<int>(n);
}

// The reason a file of set number n (0: no number name) is not in the list that ended so; the file
// the list read under that number (read_as) tells a second file of it.
std::string Why_Not_Read(int n, const NadListEnd &end, const std::string &read_as) {
    if (n == 0) return "kein Parametersatz: eigene Sätze heißen 1.NAD, 2.NAD, 3.NAD, ..."_cp;
    if (n <= end.last_read) return "eine zweite Datei der Nummer " + std::to_string(n) + " neben " + read_as;
    if (end.stopped_at != 0 && n == end.stopped_at)
        return "nicht lesbar (" + end.stopped_why + "); die Sätze ab hier fehlen in der Liste"_cp;
    if (end.stopped_at != 0) return "nach " + std::to_string(end.stopped_at) + ".NAD, das nicht gelesen werden kann";
    if (end.full) return "die Liste ist voll";
    return "nach der Lücke: "_cp + std::to_string(end.last_read + 1) + ".NAD fehlt";
}

}  // namespace

void Note_NAD_Files_Not_Read(const char *dram, const NadListEnd &end) {
    not_read.clear();
    if (!dram || !*dram) return;
    char pattern[600];
    if (Plat_Path_Join(pattern, sizeof pattern, dram, "NADS\\*.*") < 0) return;
    std::vector<std::string> names;
    DosFindRec found{};
    if (DOSFindFirstFile(pattern, &found) == 0) {
        do {
            if (found.name[0] != '.') names.emplace_back(found.name);
        } while (DOSFindNext(&found) == 0);
    }
    DOSFindClose(&found);
    // The file the list read under each number: the exact name "n.NAD" where it is there, else the
    // first of its other cases in byte order (as every file name is looked up).
    std::map<int, std::string> read_as;
    for (const std::string &name : names)
        if (const int n = Set_Number(name); n > 0 && n <= end.last_read && name == std::to_string(n) + ".NAD")
            read_as[n] = name;
    for (const std::string &name : names)
        if (const int n = Set_Number(name); n > 0 && n <= end.last_read && !read_as.count(n)) read_as[n] = name;
    for (const std::string &name : names) {
        const int n = Set_Number(name);
        if (n > 0 && n <= end.last_read && read_as[n] == name) continue;
        const std::string shown = zqhost::Cp850_From_Outside(name, nullptr);
        not_read.push_back({shown, Why_Not_Read(n, end, n > 0 ? zqhost::Cp850_From_Outside(read_as[n], nullptr) : "")});
    }
}

const std::vector<NadFileNotRead> &NAD_Files_Not_Read() { return not_read; }
