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
// hold are refused with a message on standard output, and nothing is made. Exit status 0 made,
// 2 refused, 1 a file could not be written.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::printf("usage: zq-newpos FOLDER NAME [TITLE]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string name = argv[2];
    const std::string title_given = argc == 4 ? argv[3] : "";
    if (!fs::is_directory(folder)) return Refuse("Den Projektordner " + folder.string() + " gibt es nicht.");
    if (!Plain_Name(name))
        return Refuse("Bauteilkennung \"" + name + "\": nur Buchstaben, Ziffern, \"-\" und \"_\", "
                      "höchstens 23 Zeichen, nicht mit \"-\" am Anfang.");
    const std::string input = name + kInputSuffix;
    if (const fs::path p = Existing(folder, input); !p.empty())
        return Refuse("Position " + name + " gibt es schon (" + p.filename().string() + "); sie bleibt, wie sie ist.");
    const std::string description = name.substr(0, kDescriptionPrefix) + kDescriptionSuffix;
    if (const fs::path p = Existing(folder, description); !p.empty())
        return Refuse("Die Positionsbeschreibung " + p.filename().string() +
                      " gibt es schon: das Programm liest sie nach den ersten vier Zeichen der Kennung, "
                      "sie gehört zu einer anderen Position.");

    // The title as the program keeps it: code page 850, one line, at most 50 characters.
    std::u32string refused;
    const std::string title = zqhost::Cp850_From_Outside(title_given, &refused);
    if (!refused.empty())
        return Refuse("Titel: Zeichen ohne Form im Zeichensatz des Programms: " +
                      zqhost::Refused_Sign_Names(refused) + ".");
    if (std::any_of(title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r'; }))
        return Refuse("Titel: nur eine Zeile.");
    if (title.size() > kTitleMax)
        return Refuse("Titel: " + std::to_string(title.size()) + " Zeichen, höchstens 50.");

    const fs::path input_path = folder / input;
    if (!Write_New(input_path, "-1\n")) {
        std::printf("%s kann nicht geschrieben werden.\n", input_path.c_str());
        return 1;
    }
    const std::string text = Project_Line(folder) + "\n" + name.substr(0, kNumberMax) + "\n" + title + "\n";
    const fs::path description_path = folder / description;
    if (!Write_New(description_path, text)) {
        unlink(input_path.c_str());
        std::printf("%s kann nicht geschrieben werden; es wurde nichts angelegt.\n", description_path.c_str());
        return 1;
    }
    return 0;
}
