// zq-newpos: stand-in for the environment's "new position" command. It makes a position in a
// project folder as the environment does: an input file whose format version is negative, which
// the program opens on its model's defaults (and designs silently), and the position description
// with the number and the title the program shows in its frame and heads its print list with.
//
//   zq-newpos FOLDER NAME [TITLE]
//
// NAME is the component identifier the program is started with (file id 1, as the scripts start
// every position): NAME_01.INP holds "-1"; the description is read from the first four characters
// of NAME followed by "_01.TXT", and holds the project's line (taken from another description of
// the folder), the number (NAME, cut to six characters) and TITLE, in code page 850. A name that
// the program or the folder would refuse, a position or description that exists already (names
// compared ignoring case, as on the environment's file system) and a title the description cannot
// hold (one line of at most 50 characters; a sign without a form in the code page or a control
// sign is refused, a tab becomes a blank) are refused with a message on standard output, and
// nothing is made. Exit status 0 made, 2 refused, 1 a file could not be written.
//
// A position is made whole or not at all. One tool at a time works in a folder (a lock on the
// folder, which the system drops when the tool ends, however it ends): two names differing only
// in case cannot both pass the check before either is made. The two files are written under a
// journal (FOLDER/.zq-newpos naming them) that is removed once both are complete; a tool killed
// in between leaves the journal, and the next one removes the half position it names before it
// checks (unless the program has saved that position since: then it is the engineer's).
//
// For tests, ZQNEWPOS_HOLD=DIR holds the tool before it makes each file: it creates DIR/<file
// name> and waits while that file exists (at most a minute).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../platform/layer.h"
#include "zqhost/text_in.h"

namespace fs = std::filesystem;

namespace {

// Limits of the program's reader: the component identifier keeps 23 characters, the position
// number 6, the title 50.
constexpr size_t kNameMax = 23, kNumberMax = 6, kTitleMax = 50;
constexpr size_t kDescriptionPrefix = 4;  // the description follows these characters of the name
constexpr const char *kInputSuffix = "_01.INP";
constexpr const char *kDescriptionSuffix = "_01.TXT";
constexpr const char *kJournal = ".zq-newpos";  // the files of a making under way, one a line
constexpr const char *kNewInput = "-1\n";      // the input file of a position never saved

// A name the program and every file system take as it is: letters, digits, "-" and "_", not
// starting with "-" (it would read as an option).
bool Plain_Name(const std::string &name) {
    if (name.empty() || name.size() > kNameMax || name[0] == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The file of the folder named name ignoring case (as the layer finds it), or an empty path.
fs::path Existing(const fs::path &folder, const std::string &name) {
    const fs::path p = zqhost::detail::Resolve_Existing((folder / name).c_str());
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) ? p : fs::path();
}

// The project's line of the folder's descriptions (the first in name order), else the folder's name.
std::string Project_Line(const fs::path &folder) {
    std::vector<fs::path> descriptions;
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (n.size() > 4 && zqhost::detail::Same_Name_Ignoring_Case(n.substr(n.size() - 4), ".txt") &&
            e.is_regular_file())
            descriptions.push_back(e.path());
    }
    std::sort(descriptions.begin(), descriptions.end());
    for (const fs::path &p : descriptions) {
        std::ifstream in(p, std::ios::binary);
        std::string line;
        if (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) return line;
        }
    }
    return zqhost::Cp850_From_Outside(fs::absolute(folder).lexically_normal().filename().string(), nullptr);
}

// Writes text into a file that must not exist yet; false when it exists or cannot be written.
bool Write_New(const fs::path &path, const std::string &text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(path.c_str());
    return ok;
}

int Refuse(const std::string &why) {
    std::printf("%s\nEs wurde nichts angelegt.\n", why.c_str());
    return 2;
}

// A control sign (C0 or DEL) of text; such a sign in a title would reach the print list and the
// terminal as a command, not as a sign.
bool Control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The control signs of text named for a message: "U+001B, U+000C".
std::string Control_Signs(const std::string &text) {
    std::u32string signs;
    for (unsigned char c : text)
        if (Control(c) && signs.find(c) == std::u32string::npos) signs += static_cast<char32_t>(c);
    return zqhost::Refused_Sign_Names(signs);
}

// The name as the message shows it: a control sign as its code, so that the message itself holds
// none.
std::string Shown(const std::string &name) {
    std::string out;
    for (unsigned char c : name)
        out += Control(c) ? "<" + Control_Signs(std::string(1, static_cast<char>(c))) + ">" : std::string(1, static_cast<char>(c));
    return out;
}

// Whole text of a file; false when it cannot be read.
bool Read_All(const fs::path &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The test hook: before making the file, wait while DIR/<file> (made here) exists.
void Hold_Before(const std::string &file) {
    const char *dir = std::getenv("ZQNEWPOS_HOLD");
    if (!dir || !*dir) return;
    const fs::path mark = fs::path(dir) / file;
    std::ofstream(mark).put('\n');
    std::error_code ec;
    for (int i = 0; i < 6000 && fs::exists(mark, ec); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// What a tool killed while making a position left: the files its journal names are removed,
// unless the input file is no longer the new position's (the program saved it since: the
// position is then in use and stays). Only complete lines of the journal count; a journal cut
// while it was written named files that were not made yet.
void Remove_Killed_Making(const fs::path &folder) {
    const fs::path journal = folder / kJournal;
    std::string text;
    if (!Read_All(journal, text)) return;
    std::vector<std::string> files;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        if (end > at) files.push_back(text.substr(at, end - at));
    bool in_use = false;
    for (const std::string &f : files) {
        std::string content;
        const bool input = f.size() > 4 && f.compare(f.size() - 4, 4, ".INP") == 0;
        if (input && Read_All(folder / f, content) && std::string(kNewInput).compare(0, content.size(), content) != 0)
            in_use = true;
    }
    if (!in_use)
        for (const std::string &f : files) unlink((folder / f).c_str());
    unlink(journal.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::printf("usage: zq-newpos FOLDER NAME [TITLE]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string name = argv[2];
    std::string title_given = argc == 4 ? argv[3] : "";
    if (!fs::is_directory(folder)) return Refuse("Den Projektordner " + folder.string() + " gibt es nicht.");
    if (!Plain_Name(name))
        return Refuse("Bauteilkennung \"" + Shown(name) + "\": nur Buchstaben, Ziffern, \"-\" und \"_\", "
                      "höchstens 23 Zeichen, nicht mit \"-\" am Anfang.");

    // The title as the program keeps it: code page 850, one line, at most 50 characters, no
    // control sign (a tab is taken as the blank it looks like).
    std::replace(title_given.begin(), title_given.end(), '\t', ' ');
    if (std::any_of(title_given.begin(), title_given.end(), [](char c) { return c == '\n' || c == '\r'; }))
        return Refuse("Titel: nur eine Zeile.");
    if (std::any_of(title_given.begin(), title_given.end(), [](char c) { return Control(static_cast<unsigned char>(c)); }))
        return Refuse("Titel: Steuerzeichen " + Control_Signs(title_given) + " sind kein Text.");
    std::u32string refused;
    const std::string title = zqhost::Cp850_From_Outside(title_given, &refused);
    if (!refused.empty())
        return Refuse("Titel: Zeichen ohne Form im Zeichensatz des Programms: " +
                      zqhost::Refused_Sign_Names(refused) + ".");
    if (title.size() > kTitleMax)
        return Refuse("Titel: " + std::to_string(title.size()) + " Zeichen, höchstens 50.");

    // One tool at a time in the folder, from the check to the last file: the lock goes with the
    // process, also when it is killed.
    const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        std::printf("Der Projektordner %s kann nicht gesperrt werden; es wurde nichts angelegt.\n", folder.c_str());
        return 1;
    }
    Remove_Killed_Making(folder);

    const std::string input = name + kInputSuffix;
    if (const fs::path p = Existing(folder, input); !p.empty())
        return Refuse("Position " + name + " gibt es schon (" + p.filename().string() + "); sie bleibt, wie sie ist.");
    const std::string description = name.substr(0, kDescriptionPrefix) + kDescriptionSuffix;
    if (const fs::path p = Existing(folder, description); !p.empty())
        return Refuse("Die Positionsbeschreibung " + p.filename().string() +
                      " gibt es schon: das Programm liest sie nach den ersten vier Zeichen der Kennung, "
                      "sie gehört zu einer anderen Position.");

    const fs::path journal = folder / kJournal;
    if (!Write_New(journal, input + "\n" + description + "\n")) {
        std::printf("Im Projektordner %s kann nichts geschrieben werden; es wurde nichts angelegt.\n", folder.c_str());
        return 1;
    }
    const fs::path input_path = folder / input;
    Hold_Before(input);
    if (!Write_New(input_path, kNewInput)) {
        unlink(journal.c_str());
        std::printf("%s kann nicht geschrieben werden; es wurde nichts angelegt.\n", input_path.c_str());
        return 1;
    }
    const std::string text = Project_Line(folder) + "\n" + name.substr(0, kNumberMax) + "\n" + title + "\n";
    const fs::path description_path = folder / description;
    Hold_Before(description);
    if (!Write_New(description_path, text)) {
        unlink(input_path.c_str());
        unlink(journal.c_str());
        std::printf("%s kann nicht geschrieben werden; es wurde nichts angelegt.\n", description_path.c_str());
        return 1;
    }
    unlink(journal.c_str());  // the position is whole
    return 0;
}
