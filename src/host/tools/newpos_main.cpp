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
// checks (unless the program has saved that position since: then it is the engineer's). A journal
// the tool did not write (other content, a link, a folder, a FIFO, another user's file) is refused
// with a message and left as it is: the tool makes nothing while it is there.
//
// For tests, ZQNEWPOS_HOLD=DIR holds the tool at each of its calls on a file of the folder
// ("create", "write", "remove"): it creates DIR/<call>-<file name> and waits while that file exists
// (at most five minutes).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A sign of a name the program and every file system take as it is: a letter, a digit, "-" or "_".
bool Name_Sign(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A name of such signs, not starting with "-" (it would read as an option).
bool Plain_Name(const std::string &name) {
    if (name.empty() || name.size() > kNameMax || name[0] == '-') return false;
    return std::all_of(name.begin(), name.end(), Name_Sign);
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

void Hold(const char *step, const std::string &file);

// Writes text into a file that must not exist yet; false when it exists or cannot be written.
bool Write_New(const fs::path &path, const std::string &text) {
    Hold("create", path.filename().string());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return false;
    Hold("write", path.filename().string());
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

// The test hook: at a step of the tool on a file, wait while DIR/<step>-<file> (made here) exists.
void Hold(const char *step, const std::string &file) {
    const char *dir = std::getenv("ZQNEWPOS_HOLD");
    if (!dir || !*dir) return;
    const fs::path mark = fs::path(dir) / (std::string(step) + "-" + file);
    std::ofstream(mark).put('\n');
    std::error_code ec;
    for (int i = 0; i < 30000 && fs::exists(mark, ec); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The journal of the making of name: its input file and its description, one a line. The journal
// never holds anything else, so that what a killed tool left is all it can name.
std::string Journal_Text(const std::string &name) {
    return name + kInputSuffix + "\n" + name.substr(0, kDescriptionPrefix) + kDescriptionSuffix + "\n";
}

// A file of the folder opened for reading without following a link in its place and without
// waiting for a writer (a FIFO), if it is a regular file of the user running the tool: its
// descriptor, else -1 with why (empty when there is no such file at all).
int Open_Own_File(const fs::path &path, std::string &why) {
    why.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) why = "ein Verweis";
        else if (errno != ENOENT) why = std::string("nicht lesbar: ") + std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) why = std::string("nicht lesbar: ") + std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) why = "ein Ordner";
    else if (!S_ISREG(st.st_mode)) why = "keine gewöhnliche Datei";
    else if (st.st_uid != geteuid()) why = "gehört einem anderen Benutzer";
    if (why.empty()) return fd;
    close(fd);
    return -1;
}

// At most limit bytes of an open file into text; false when it holds more or cannot be read.
bool Read_Up_To(int fd, size_t limit, std::string &text) {
    text.clear();
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > limit) return false;
    }
}

// The whole text of the folder's file name, when it is a regular file of this user that can be
// read and is no longer than limit; false otherwise (no file, a link, a folder, a FIFO, another's,
// unreadable, larger).
bool Read_Own_File(const fs::path &folder, const std::string &name, size_t limit, std::string &text) {
    std::string why;
    const int fd = Open_Own_File(folder / name, why);
    if (fd < 0) return false;
    const bool read = Read_Up_To(fd, limit, text);
    close(fd);
    return read;
}

// The input file of name as the tool makes it: this user's regular file that reads as a new
// position's "-1" (a cut write leaves "-1" alone). An empty or unreadable one counts as in use.
bool New_Position_Input(const fs::path &folder, const std::string &name) {
    std::string content;
    return Read_Own_File(folder, name + kInputSuffix, 16, content) && (content == kNewInput || content == "-1");
}

// The description as the tool writes it for name: this user's regular file whose second line is
// the position's number.
bool Description_Of(const fs::path &folder, const std::string &description, const std::string &name) {
    std::string lines;
    if (!Read_Own_File(folder, description, 4096, lines)) return false;
    const size_t first = lines.find('\n');
    if (first == std::string::npos) return false;
    const size_t second = lines.find('\n', first + 1);
    return second != std::string::npos && lines.substr(first + 1, second - first - 1) == name.substr(0, kNumberMax);
}

// What a tool killed while making a position left (a journal naming the input file and the
// description it was making): the half position is removed, unless it is in use. The journal is
// the tool's own only when it is a regular file of this user that holds exactly what the tool
// writes for a plain name, or a beginning of it (a journal cut while it was written, before any
// file was made). Anything else in its place was not written by the tool: it names files of the
// folder that a person who can drop a file there could make the tool delete with the rights of
// whoever runs it next, so it is refused and left as it is. The input file goes only when it
// still reads as the new position's "-1" and is this user's regular file; the description only
// with it, and only when it carries the position's number: an input that cannot be read, an empty
// one (it may have been cut while the program saved it) and one the program saved since are in
// use, and the position stays. Answers an empty text, or why the journal is refused.
std::string Remove_Killed_Making(const fs::path &folder) {
    const fs::path journal = folder / kJournal;
    std::string why;
    const int fd = Open_Own_File(journal, why);
    if (fd < 0) return why;  // no journal (why empty), or one that is not the tool's
    std::string text;
    const size_t longest = Journal_Text(std::string(kNameMax, 'x')).size();
    const bool read = Read_Up_To(fd, longest, text);
    close(fd);
    if (!read) return "nicht lesbar oder zu lang";

    // The name of the input line, which the rest of the journal must follow from.
    const size_t end = text.find('\n');
    const std::string input_line = text.substr(0, end);
    const size_t suffix = std::strlen(kInputSuffix);
    if (end == std::string::npos) {
        // Cut inside its first line, before any file was made: the bytes must still be signs of
        // a name followed by a beginning of the suffix's ".INP".
        const size_t dot = std::min(input_line.find('.'), input_line.size());
        const std::string rest = input_line.substr(dot);
        if (dot > kNameMax + suffix - 4 || !std::all_of(input_line.begin(), input_line.begin() + dot, Name_Sign) ||
            std::string(kInputSuffix + suffix - 4).compare(0, rest.size(), rest) != 0)
            return "kein Journal von zq-newpos";
    } else {
        const bool input_named = input_line.size() > suffix &&
                                 input_line.compare(input_line.size() - suffix, suffix, kInputSuffix) == 0;
        const std::string name = input_named ? input_line.substr(0, input_line.size() - suffix) : "";
        if (!Plain_Name(name) || Journal_Text(name).compare(0, text.size(), text) != 0)
            return "kein Journal von zq-newpos";
        if (text == Journal_Text(name) && New_Position_Input(folder, name)) {
            // The description only with its input, and only when it is the tool's for this name.
            const std::string description = name.substr(0, kDescriptionPrefix) + kDescriptionSuffix;
            if (Description_Of(folder, description, name)) unlink((folder / description).c_str());
            unlink((folder / (name + kInputSuffix)).c_str());
        }
    }
    unlink(journal.c_str());
    return "";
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
    if (const std::string why = Remove_Killed_Making(folder); !why.empty())
        return Refuse("Das Journal " + (folder / kJournal).string() + " ist keines, das zq-newpos geschrieben hat (" +
                      why + "); es bleibt, wie es ist.");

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
    if (!Write_New(input_path, kNewInput)) {
        unlink(journal.c_str());
        std::printf("%s kann nicht geschrieben werden; es wurde nichts angelegt.\n", input_path.c_str());
        return 1;
    }
    const std::string text = Project_Line(folder) + "\n" + name.substr(0, kNumberMax) + "\n" + title + "\n";
    const fs::path description_path = folder / description;
    if (!Write_New(description_path, text)) {
        unlink(input_path.c_str());
        unlink(journal.c_str());
        std::printf("%s kann nicht geschrieben werden; es wurde nichts angelegt.\n", description_path.c_str());
        return 1;
    }
    Hold("remove", kJournal);
    unlink(journal.c_str());  // the position is whole
    return 0;
}
