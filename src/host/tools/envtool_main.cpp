// zq-envtool: stand-in for the desktop environment's tool programs, driven by fixture files.
// Installed into an EXEC folder under the tools' names (zq_make_exec_dir), it takes its role from
// the name it was started as (any case, with or without ".exe"):
//
//   DarUzuve.exe  section-force selection   fixture DarUzuve.out  -> $TEMP/DarUzuve.res
//   KVOSelct.exe  component selection       fixture KVOSelct.out  -> $TEMP/KVOSelct.tmp
//   Grivel.exe    plot viewer               holds its window only
//   REZ-Uzud      annex-set editor          fixture folder REZ-Uzud/ copied into $DRAM/NADS/;
//                                           without one it says what it is and where a set of
//                                           one's own goes (on standard output, which the
//                                           layer shows the person in a box)
//   BILVOR.EXE    image viewer              holds its window only
//   ncvtinfo.exe  picture information       fixture ncvtinfo.out  -> its third argument
//
// While it runs it registers its window ("<pid>.win" holding the title in $ZQHOST_WINDOWS, else in
// $TEMP/.kvewindows, as FindKVEWindow looks for them), and it writes its arguments, one a line, to
// $TEMP/<tool>.argv. Fixtures come from $ZQTOOL_FIXTURES, else from the folder "zqtool-fixtures"
// beside the program path it was started with. No fixture, no result: the tool then ends as a
// person who closed it without choosing. ZQTOOL_DELAY_MS delays the end (the window stays that
// long), ZQTOOL_EXIT sets the exit status.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Role {
    const char *tool;   // name without extension; also the fixture's and the argv file's name
    const char *title;  // window title bytes (code page 1252, as the program compares them)
};

const Role kRoles[] = {
    {"DarUzuve", "KVE - Schnittgr\xF6\xDF" "enauswahl"},
    {"KVOSelct", "KVE - Bauteilauswahl"},
    {"Grivel", "KVE - Planbearbeitung"},
    {"REZ-Uzud", "KVE - REZ-Uzud"},
    {"BILVOR", "KVE - Bildvorschau"},
    {"ncvtinfo", "KVE - ncvtinfo"},
};

bool Same_Ignoring_Case(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
    }
    return true;
}

// The program path as the caller wrote it, with either separator.
std::string Slashes(std::string path) {
    for (char &c : path)
        if (c == '\\') c = '/';
    return path;
}

const Role *Role_Of(const std::string &argv0) {
    std::string base = Slashes(argv0);
    const size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && Same_Ignoring_Case(base.substr(dot), ".exe")) base = base.substr(0, dot);
    for (const Role &r : kRoles)
        if (Same_Ignoring_Case(base, r.tool)) return &r;
    return nullptr;
}

std::string Env(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

fs::path Fixture_Dir(const std::string &argv0) {
    if (const std::string f = Env("ZQTOOL_FIXTURES"); !f.empty()) return f;
    fs::path exe = Slashes(argv0);
    if (!exe.has_parent_path()) {
        std::error_code ec;
        exe = fs::read_symlink("/proc/self/exe", ec);
    }
    return exe.parent_path() / "zqtool-fixtures";
}

// What the annex editor's stand-in says where it has no sets to save: that it edits nothing, and
// how a set of one's own is made (the shipped set copied to the next free number of DRAM/NADS, its
// name and values changed), with the folders of this environment.
void Say_What_The_Editor_Is(const std::string &data, const std::string &dram) {
    const fs::path sets = fs::path(dram.empty() ? "DRAM" : dram) / "NADS";
    int next = 1;
    std::error_code ec;
    while (fs::exists(sets / (std::to_string(next) + ".NAD"), ec)) ++next;
    const fs::path shipped = fs::path(data.empty() ? "DATA" : data) / "NAD";
    std::printf("Platzhalter für den Editor der nationalen Anhänge (REZ-Uzud) in dieser\n"
                "Beispielumgebung: er ändert keinen Parametersatz.\n"
                "\n"
                "Ein eigener Parametersatz ist eine nummerierte Datei in\n"
                "%s\n"
                "(1.NAD, 2.NAD, ... ohne Lücke). Kopieren Sie dafür einen mitgelieferten Satz\n"
                "aus %s\n"
                "(Deutschland.NAD oder Standard.NAD) als %d.NAD dorthin und ändern Sie darin\n"
                "den Namen (Zeile 3, zwischen « und ») und die Werte. Die Auswahl zeigt den\n"
                "Satz dann unter seinem Namen; das README beschreibt die Schritte\n"
                "(Abschnitt \"A set of one's own\").\n",
                sets.string().c_str(), shipped.string().c_str(), next);
}

bool Copy_File(const fs::path &from, const fs::path &to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 1 || !argv[0]) return 2;
    const Role *role = Role_Of(argv[0]);
    if (!role) {
        std::printf("zq-envtool: unknown tool name %s\n", argv[0]);
        return 2;
    }
    const std::string temp = Env("TEMP");
    const std::string exit_text = Env("ZQTOOL_EXIT");
    const int status = exit_text.empty() ? 0 : std::atoi(exit_text.c_str());
    std::error_code ec;

    // The window, for as long as the tool runs.
    fs::path window_dir = Env("ZQHOST_WINDOWS");
    if (window_dir.empty() && !temp.empty()) window_dir = fs::path(temp) / ".kvewindows";
    fs::path window_file;
    if (!window_dir.empty()) {
        fs::create_directories(window_dir, ec);
        window_file = window_dir / (std::to_string(::getpid()) + ".win");
        // Written aside and renamed into place: a reader never sees the file without its title.
        const fs::path part = window_dir / (std::to_string(::getpid()) + ".part");
        std::ofstream(part, std::ios::binary) << role->title << "\n";
        fs::rename(part, window_file, ec);
    }

    if (!temp.empty()) {
        std::ofstream args(fs::path(temp) / (std::string(role->tool) + ".argv"), std::ios::binary);
        for (int i = 0; i < argc; ++i) args << argv[i] << "\n";
    }

    const fs::path fixtures = Fixture_Dir(argv[0]);
    const fs::path out = fixtures / (std::string(role->tool) + ".out");
    const std::string tool = role->tool;
    if (tool == "DarUzuve" && !temp.empty()) Copy_File(out, fs::path(temp) / "DarUzuve.res");
    else if (tool == "KVOSelct" && !temp.empty()) Copy_File(out, fs::path(temp) / "KVOSelct.tmp");
    else if (tool == "ncvtinfo" && argc > 2) Copy_File(out, Slashes(argv[2]));
    else if (tool == "REZ-Uzud") {
        const fs::path sets = fixtures / "REZ-Uzud";
        const std::string dram = Env("DRAM");
        if (!dram.empty() && fs::is_directory(sets, ec)) {
            fs::create_directories(fs::path(dram) / "NADS", ec);
            fs::copy(sets, fs::path(dram) / "NADS", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        } else {
            Say_What_The_Editor_Is(Env("DATA"), dram);
        }
    }

    if (const std::string d = Env("ZQTOOL_DELAY_MS"); !d.empty()) {
        const long ms = std::atol(d.c_str());
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms < 60000 ? ms : 60000));
    }
    if (!window_file.empty()) fs::remove(window_file, ec);
    return status;
}
