// zq-newpos: stand-in for the environment's "new position" command. It makes a position in a
// project folder as the environment does: an input file whose format version is negative, which
// the program opens on its model's defaults (and designs silently), and the position description
// with the number and the title the program shows in its frame and heads its print list with.
//
//   zq-newpos FOLDER NAME [TITLE]
//
// NAME is the component identifier the program is started with (file id 1, as the scripts start
// every position): NAME_01.INP holds "-1"; the description is read from the first four characters
// of NAME followed by "_01.TXT", and holds the project's line (the first line of the folder's first
// description, else the folder's name), the number (NAME, cut to six characters) and TITLE, in code
// page 850, written so that the program's reader finds number and title where they stand. A name
// that the program or the folder would refuse, a position or description that exists already
// (names compared ignoring case, as on the environment's file system) and a title the description
// cannot hold (one line of at most 50 characters; a sign without a form in the code page or a
// control sign is refused, a tab becomes a blank) are refused with a message on standard output,
// and nothing is made. Exit status 0 made, 2 refused, 1 a file could not be written or removed.
//
// A position is made whole or not at all. One tool at a time works in a folder (a lock on the
// folder, which the system drops when the tool ends, however it ends): two names differing only
// in case cannot both pass the check before either is made. The tool works on the folder it
// locked, through its descriptor: a folder renamed while the tool works (or another put at its
// path) still gets the whole position, and nothing lands elsewhere. The two files are written
// under a journal (FOLDER/.zq-newpos naming them) that is removed once both are complete; a tool
// killed in between leaves the journal, and the next one removes the half position it names before
// it checks (unless the program has saved that position since: then it is the engineer's). A
// journal the tool did not write (other content, a link, a folder, a FIFO, another user's file) is
// refused with a message and left as it is: the tool makes nothing while it is there. A tool that
// cannot finish takes back what it made; it says that nothing was made only when nothing is left,
// and otherwise names what stays (for its next run, which removes it).
//
// For tests, ZQNEWPOS_HOLD=DIR holds the tool at each of its calls on a file of the folder
// ("create", "write", "remove"): it creates DIR/<call>-<file name> and waits while that file exists
// (at most five minutes).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
// The reader takes a description's first line in one read of at most 100 signs, its line end
// included: the project's line keeps at most 99 signs before its "\n".
constexpr size_t kProjectLineMax = 99;
constexpr size_t kDescriptionPrefix = 4;  // the description follows these characters of the name
constexpr const char *kInputSuffix = "_01.INP";
constexpr const char *kDescriptionSuffix = "_01.TXT";
constexpr const char *kJournal = ".zq-newpos";  // the files of a making under way, one a line
constexpr const char *kNewInput = "-1\n";      // the input file of a position never saved

// The project folder of this run: the descriptor it is locked by and every file of it is opened,
// made and removed through, so that a rename of the folder while the tool works moves nothing
// elsewhere; its path only names it in messages. made lists what this run has created, the
// journal first, for a take-back.
struct NewPositionRun {
    int folder = -1;
    fs::path path;
    std::vector<std::string> made;
};
NewPositionRun run;

// A sign of a name the program and every file system take as it is: a letter, a digit, "-" or "_".
bool Name_Sign(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A name of such signs, not starting with "-" (it would read as an option).
bool Plain_Name(const std::string &name) {
    if (name.empty() || name.size() > kNameMax || name[0] == '-') return false;
    return std::all_of(name.begin(), name.end(), Name_Sign);
}

// The folder's entries, in byte order.
std::vector<std::string> Folder_Names() {
    std::vector<std::string> names;
    const int fd = dup(run.folder);  // the listing's own descriptor, closed with it
    DIR *dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        if (fd >= 0) close(fd);
        return names;
    }
    rewinddir(dir);  // a duplicate shares the position of the folder's descriptor
    while (const dirent *e = readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The folder's entry named name ignoring case (its exact name first, else the first in byte
// order, as the layer finds files), or an empty text.
std::string Existing(const std::string &name) {
    struct stat st;
    if (fstatat(run.folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    for (const std::string &n : Folder_Names())
        if (zqhost::detail::Same_Name_Ignoring_Case(n, name)) return n;
    return "";
}

// The name of a file of the folder as a message shows it.
std::string Shown_Path(const std::string &name) { return (run.path / name).string(); }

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

// The test hook: at a call of the tool on a file, wait while DIR/<call>-<file> (made here) exists.
void Hold(const char *call, const std::string &file) {
    const char *dir = std::getenv("ZQNEWPOS_HOLD");
    if (!dir || !*dir) return;
    const fs::path mark = fs::path(dir) / (std::string(call) + "-" + file);
    std::ofstream(mark).put('\n');
    std::error_code ec;
    for (int i = 0; i < 30000 && fs::exists(mark, ec); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The journal of the making of name: its input file and its description, one a line. The journal
// never holds anything else, so that what a killed tool left is all it can name.
std::string Journal_Text(const std::string &name) {
    return name + kInputSuffix + "\n" + name.substr(0, kDescriptionPrefix) + kDescriptionSuffix + "\n";
}

// A journal cut inside its first line, before any file was made: what was written must be a
// beginning of "<name>_01.INP" for a plain name (1 to 23 name signs, not starting with "-"). Any
// other first line is not one the tool writes.
bool Cut_Input_Line(const std::string &text) {
    if (text.empty()) return true;
    const std::string suffix = kInputSuffix;
    for (size_t n = 1; n <= std::min(kNameMax, text.size()); ++n) {
        if (!Plain_Name(text.substr(0, n))) return false;  // no longer prefix is a plain name either
        const size_t rest = text.size() - n;
        if (rest <= suffix.size() && suffix.compare(0, rest, text, n, rest) == 0) return true;
    }
    return false;
}

// A file of the folder opened for reading without following a link in its place and without
// waiting for a writer (a FIFO), if it is a regular file of the user running the tool: its
// descriptor, else -1 with why (empty when there is no such file at all).
int Open_Own_File(const std::string &name, std::string &why) {
    why.clear();
    const int fd = openat(run.folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

// The first bytes of an open file, at most limit of them, into text; false when it cannot be read.
bool Read_Head(int fd, size_t limit, std::string &text) {
    text.clear();
    char buffer[256];
    while (text.size() < limit) {
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// The whole text of an open file into text; false when it holds more than limit bytes or cannot
// be read.
bool Read_Up_To(int fd, size_t limit, std::string &text) { return Read_Head(fd, limit + 1, text) && text.size() <= limit; }

// What the clean-up of a killed making finds at a name the journal gives.
enum class Left { kNothing, kEmpty, kText, kForeign };

// The file name of the folder as the clean-up sees it: nothing there, this user's regular file
// (empty, or its whole text when no longer than limit), or something else (a link, a folder, a
// FIFO, another's, unreadable, larger), which is never the tool's.
Left Look_At(const std::string &name, size_t limit, std::string &text) {
    std::string why;
    const int fd = Open_Own_File(name, why);
    if (fd < 0) return why.empty() ? Left::kNothing : Left::kForeign;
    const bool read = Read_Up_To(fd, limit, text);
    close(fd);
    if (!read) return Left::kForeign;
    return text.empty() ? Left::kEmpty : Left::kText;
}

// Removes the folder's file name: 0 when it is gone (also when it was gone already), else why not.
int Remove(const std::string &name) { return unlinkat(run.folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno; }

// Names one after the other for a message: "A, B".
std::string Listed(const std::vector<std::string> &names) {
    std::string out;
    for (const std::string &n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// What a tool killed while making a position left (a journal naming the input file and the
// description it was making): the half position is removed, unless it is in use. The journal is
// the tool's own only when it is a regular file of this user that holds exactly what the tool
// writes for a plain name, or a beginning of it (a journal cut while it was written, before any
// file was made). Anything else in its place was not written by the tool: it names files of the
// folder that a person who can drop a file there could make the tool delete with the rights of
// whoever runs it next, so it is refused and left as it is.
//
// The tool writes the input whole before it creates the description, and it creates each file
// before it writes it; so what it can have left is: the input created but still empty, with no
// description; the input "-1" alone; the input "-1" with the description created but still
// empty, or written. Exactly these go: the input while it is this user's regular file that is
// empty with no description beside it or reads as the new position's "-1", and with a "-1" input
// its description when it is empty or carries the position's number. Anything else is in use and
// stays: an input the program saved since (it replaces the file whole, never leaving it empty), an
// unreadable one, an empty one beside a description, a description of another number.
//
// Answers 0 when the folder is clear, else the exit status, the message said.
int Remove_Killed_Making() {
    std::string why;
    const int fd = Open_Own_File(kJournal, why);
    if (fd < 0 && why.empty()) return 0;  // no journal
    std::string text;
    const size_t longest = Journal_Text(std::string(kNameMax, 'x')).size();
    if (fd >= 0) {
        if (!Read_Up_To(fd, longest, text)) why = "nicht lesbar oder zu lang";
        close(fd);
    }

    // The name of the input line, which the rest of the journal must follow from.
    const size_t end = text.find('\n');
    const std::string input_line = text.substr(0, end);
    const size_t suffix = std::strlen(kInputSuffix);
    std::string name;
    if (why.empty() && end == std::string::npos) {
        if (!Cut_Input_Line(text)) why = "kein Journal von zq-newpos";
    } else if (why.empty()) {
        const bool input_named = input_line.size() > suffix &&
                                 input_line.compare(input_line.size() - suffix, suffix, kInputSuffix) == 0;
        name = input_named ? input_line.substr(0, input_line.size() - suffix) : "";
        if (!Plain_Name(name) || Journal_Text(name).compare(0, text.size(), text) != 0)
            why = "kein Journal von zq-newpos";
    }
    if (!why.empty())
        return Refuse("Das Journal " + Shown_Path(kJournal) + " ist keines, das zq-newpos geschrieben hat (" + why +
                      "); es bleibt, wie es ist.");

    std::vector<std::string> stays;  // what the clean-up could not remove, and why
    int error = 0;
    const auto take = [&](const std::string &file) {
        if (const int e = Remove(file); e != 0) {
            stays.push_back(file);
            error = e;
        }
    };
    if (!name.empty() && text == Journal_Text(name)) {
        const std::string input = name + kInputSuffix;
        const std::string description = name.substr(0, kDescriptionPrefix) + kDescriptionSuffix;
        std::string input_text, description_text;
        const Left in = Look_At(input, 16, input_text);
        const Left de = Look_At(description, 4096, description_text);
        const bool new_input = in == Left::kText && (input_text == kNewInput || input_text == "-1");
        bool description_goes = false;
        if (new_input && de == Left::kEmpty) description_goes = true;
        if (new_input && de == Left::kText) {
            // The tool's description for this name: its second line is the position's number.
            const size_t first = description_text.find('\n');
            const size_t second = first == std::string::npos ? first : description_text.find('\n', first + 1);
            description_goes = second != std::string::npos &&
                               description_text.substr(first + 1, second - first - 1) == name.substr(0, kNumberMax);
        }
        // The description first and the input only after it, so that a description is never left
        // without the "-1" input that shows it to be the tool's.
        if (description_goes) take(description);
        if (stays.empty() && (new_input || (in == Left::kEmpty && de == Left::kNothing))) take(input);
    }
    // The journal only once what it names is gone: whatever stays is still named for a later run.
    if (stays.empty()) take(kJournal);
    else stays.push_back(kJournal);
    if (stays.empty()) return 0;
    std::printf("Was ein abgebrochenes Anlegen im Projektordner %s zurückließ, kann nicht entfernt werden "
                "(%s: %s); es wurde nichts angelegt.\n",
                run.path.c_str(), Listed(stays).c_str(), std::strerror(error));
    return 1;
}

// The project's line as the new description carries it: the first line of text up to its line
// end, at most 99 signs. The program's reader ends a line at "\n" alone and takes the first line in
// one read of at most 100 signs: a longer line would run on into the reads of the number and the
// title, and a "\r" (a description written with Windows' or the old Mac line ends) inside it would
// carry the rest of that description along, so that the list of the new position would be headed
// by a number of the project's text and a title of the number. The line is cut there instead.
std::string Project_Line_Of(const std::string &text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (line.size() > kProjectLineMax) line.resize(kProjectLineMax);
    return line;
}

// The project's line of the folder's descriptions (the first in name order that has one), else
// the folder's name.
std::string Project_Line() {
    for (const std::string &n : Folder_Names()) {
        if (n.size() <= 4 || !zqhost::detail::Same_Name_Ignoring_Case(n.substr(n.size() - 4), ".txt")) continue;
        const int fd = openat(run.folder, n.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        std::string head;
        const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Read_Head(fd, kProjectLineMax + 1, head);
        close(fd);
        if (const std::string line = Project_Line_Of(head); read && !line.empty()) return line;
    }
    fs::path named = fs::absolute(run.path).lexically_normal();
    if (named.filename().empty()) named = named.parent_path();  // "projekt/" or "."
    return Project_Line_Of(zqhost::Cp850_From_Outside(named.filename().string(), nullptr));
}

// Makes the folder's file name with text; it must not exist yet. 0 when it is written whole, else
// the error of the call that failed (EEXIST: the name is taken). A file created is listed in
// run.made whether or not it was written, for a take-back.
int Make_File(const std::string &name, const std::string &text) {
    Hold("create", name);
    const int fd = openat(run.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    run.made.push_back(name);
    Hold("write", name);
    int error = 0;
    for (size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n >= 0) done += static_cast<size_t>(n);
        else if (errno != EINTR) error = errno;
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A making that cannot go on: what this run made is taken back, the last first, and its journal
// only once what it names is gone, so that whatever stays is named for the next run to remove.
// "Nothing made" is said only when nothing is left; otherwise the message names what stays.
int Give_Up(const std::string &why, int status) {
    std::vector<std::string> stays;
    for (auto it = run.made.rbegin(); it != run.made.rend(); ++it)
        if ((*it == kJournal && !stays.empty()) || Remove(*it) != 0) stays.push_back(*it);
    run.made.clear();
    if (stays.empty()) {
        std::printf("%s; es wurde nichts angelegt.\n", why.c_str());
        return status;
    }
    std::printf("%s; im Projektordner %s bleiben %s zurück, die der nächste Aufruf von zq-newpos entfernt.\n",
                why.c_str(), run.path.c_str(), Listed(stays).c_str());
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    // A standard output whose reader is gone (a closed terminal) fails its writes with EPIPE: the
    // status still says what was made, never SIGPIPE at the first message.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 3 || argc > 4) {
        std::printf("usage: zq-newpos FOLDER NAME [TITLE]\n");
        return 2;
    }
    run.path = argv[1];
    const std::string name = argv[2];
    std::string title_given = argc == 4 ? argv[3] : "";
    // The folder is opened once; the descriptor, not the path, is the folder from here on.
    run.folder = open(run.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (run.folder < 0 && (errno == ENOENT || errno == ENOTDIR))
        return Refuse("Den Projektordner " + run.path.string() + " gibt es nicht.");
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
    if (run.folder < 0 || flock(run.folder, LOCK_EX) != 0) {
        std::printf("Der Projektordner %s kann nicht gesperrt werden; es wurde nichts angelegt.\n", run.path.c_str());
        return 1;
    }
    if (const int status = Remove_Killed_Making(); status != 0) return status;

    const std::string input = name + kInputSuffix;
    if (const std::string there = Existing(input); !there.empty())
        return Refuse("Position " + name + " gibt es schon (" + there + "); sie bleibt, wie sie ist.");
    const std::string description = name.substr(0, kDescriptionPrefix) + kDescriptionSuffix;
    if (const std::string there = Existing(description); !there.empty())
        return Refuse("Die Positionsbeschreibung " + there +
                      " gibt es schon: das Programm liest sie nach den ersten vier Zeichen der Kennung, "
                      "sie gehört zu einer anderen Position.");

    // The journal, then the input, then the description, each made whole before the next. A name
    // taken meanwhile by someone who does not wait for the tool's lock is said as such, not as a
    // folder that cannot be written.
    const std::string meanwhile = " ist inzwischen von anderer Seite angelegt worden und bleibt, wie ";
    const struct {
        std::string file, text, taken, failed;
    } making[] = {
        {kJournal, input + "\n" + description + "\n", "Das Journal " + Shown_Path(kJournal) + meanwhile + "es ist",
         "Im Projektordner " + run.path.string() + " kann nichts geschrieben werden"},
        {input, kNewInput, "Position " + name + " (" + input + ")" + meanwhile + "sie ist",
         Shown_Path(input) + " kann nicht geschrieben werden"},
        {description, Project_Line() + "\n" + name.substr(0, kNumberMax) + "\n" + title + "\n",
         "Die Positionsbeschreibung " + description + meanwhile + "sie ist",
         Shown_Path(description) + " kann nicht geschrieben werden"},
    };
    for (const auto &m : making)
        if (const int error = Make_File(m.file, m.text))
            return error == EEXIST ? Give_Up(m.taken, 2) : Give_Up(m.failed + " (" + std::strerror(error) + ")", 1);

    // The position is whole. A journal left behind would make the next run take it for a killed
    // run's half position and remove it: a journal that cannot be removed undoes the making.
    Hold("remove", kJournal);
    if (const int error = Remove(kJournal))
        return Give_Up("Das Journal " + Shown_Path(kJournal) + " kann nicht entfernt werden (" + std::strerror(error) + ")",
                       1);
    return 0;
}
