// The files a run keeps beside the position, finishes or leaves alone: the copies of the print list
// and the plot file kept for a discard, the mark of a save under way, the working copy of the
// import log, the journal of a print list and plot file cut apart by a kill, and the temporaries
// of a killed writer. A run holds the position's lock while it acts on them; anything under their
// names that the program did not write is said and left as it is.
#include "beton_ec2/aussparung/run_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/import_log.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

// The print list and the plot file as they were when an interactive run started: previews and
// prints rewrite both from input that may never be saved, so a discarded run puts them back (or
// removes them when the run made them).
enum { KEPT_NOT = 0, KEPT_COPY = 1, KEPT_ABSENT = 2 };
struct KeptFile {
    char path[POSITION_PATH_SIZE];
    char copy[POSITION_PATH_SIZE + 8];
    int state;
    PlatFileId id;  // of the copy the run made: only that copy is put back or removed
};
KeptFile kept[2];  // the print list, the plot file

// "_NN.OLI" keeps as "_NN_TMP.OLI", "ABCD0001.SPF" as "ABCD0001_TMP.SPF".
void kept_copy_name(const char *path, char (&copy)[POSITION_PATH_SIZE + 8]) {
    const char *dot = std::strrchr(path, '.');
    const char *slash = std::strrchr(path, '/');
    if (dot && slash && dot < slash) dot = nullptr;
    const int stem = dot ? static_cast<int>(dot - path) : static_cast<int>(std::strlen(path));
    std::snprintf(copy, sizeof copy, "%.*s_TMP%s", stem, path, dot ? dot : "");
}

// The print list's and the plot file's paths (empty when they do not fit).
void print_list_and_plot_file(char (&list)[POSITION_PATH_SIZE], const char **plot) {
    if (Compose_Position_Path(list, Position_File_Names()->print_list_suffix, sizeof list) == nullptr) list[0] = 0;
    *plot = Position_File_Names()->plot_file_name;
}

// What stands at path (Plat_Regular_File): 1 a regular file, 0 nothing, -1 something else, with
// why. Memory that runs out while the name is looked up ends the run as everywhere at its start:
// a name that could not be looked at is never taken for a file left alone, nor for no file.
int regular_file(const char *path, const char **why = nullptr) {
    const int state = Plat_Regular_File(path, nullptr, why);
    if (state == -2) throw std::bad_alloc();
    return state;
}

// What stands under a name of the program's own files (Plat_Own_File): 1 a regular file of one
// name, 0 nothing, -1 something else (also a second name of a file elsewhere), with why.
int own_file(const char *path, PlatFileId *id = nullptr, const char **why = nullptr) {
    const int state = Plat_Own_File(path, id, why);
    if (state == -2) throw std::bad_alloc();
    return state;
}

void keep_file(KeptFile &k, const char *path) {
    k = KeptFile{};
    if (path == nullptr || !*path) return;
    std::snprintf(k.path, sizeof k.path, "%s", path);
    kept_copy_name(k.path, k.copy);
    // Something else than a file of the program under the copy's name was left alone at the start
    // (and said): the run keeps no copy then, and neither removes nor writes through what stands
    // there.
    if (own_file(k.copy) < 0) return;
    Plat_Remove(k.copy);
    const int list = regular_file(k.path);
    if (list == 0) {
        // An empty copy says so to the next run, should this one be killed (a print list or a
        // plot file is never empty). Made new: never through a link put there meanwhile.
        k.state = Plat_Create_Own_File(k.copy, "", 0, &k.id) == 0 ? KEPT_ABSENT : KEPT_NOT;
    } else if (list == 1) {  // without a copy a discarded run cannot restore the file and leaves it as written
        // The copy takes its name by a rename, never written through what stands under it.
        k.state = KVECopyFile(k.path, k.copy, 0) && own_file(k.copy, &k.id) == 1 ? KEPT_COPY : KEPT_NOT;
    }
    // A link, a folder or a FIFO in the list's place is no list to keep (a copy would read a file
    // elsewhere, or wait for a writer): the run's list replaces it and a discard cannot undo that.
}

// A file as its kept copy has it: the copy back in its place, or the file removed when the copy is
// empty (the file was not there); no copy left behind. A copy that cannot take its place stays for
// the next run, which puts it back: it is the only one of the file as it was.
// Allocates nothing where the names stand as given: the run whose memory is gone puts its files
// back through here.
// Only a regular file of one name under the copy's name is one the run kept (and, when made, the
// very copy it made): a link or a second name of a file elsewhere would put that file in the
// list's place (or, empty, remove the list), a FIFO would stand for no file.
void put_back(const char *path, const char *copy, const PlatFileId *made = nullptr) {
    PlatFileId id{};
    if (Plat_Own_File(copy, &id, nullptr) != 1) return;  // no copy, or none of ours
    if (made && (id.device != made->device || id.inode != made->inode)) return;
    if (id.size != 0) {
        Plat_Rename(copy, path);  // the copy takes its place, or stays for the next run
        return;
    }
    Plat_Remove(path);
    Plat_Remove_Own_File(copy, &id);
}

// The mark of a save in progress, "_NN.SAV".
const char *save_mark(void) {
    static char suffix[POSITION_SUFFIX_SIZE + 4];
    std::snprintf(suffix, sizeof suffix, "%s.SAV", Position_Suffix());
    return suffix;
}

// What the mark holds: a save killed while it wrote the mark leaves a beginning of it.
constexpr char kSaveMarkText[] = "Sicherung begonnen\n";

// What stands under the save's mark: 1 a mark this program wrote (a regular file of one name
// holding the mark's text or a beginning of it), its identity into *id when given, 0 nothing, -1
// anything else, with why in words. Only its own mark tells the run that a save was cut; a link or
// a second name of a file elsewhere in its place would have the run write through it.
int save_mark_state(const char **why, PlatFileId *id = nullptr) {
    *why = nullptr;
    const char *path = Position_Path(save_mark());
    if (path == nullptr) return 0;
    char text[sizeof kSaveMarkText];  // one byte more than the mark: a longer file is none
    const long long n = Plat_Read_Own_File(path, text, sizeof text, why, id);
    if (n == -2) return 0;
    if (n < 0) return -1;
    if (n >= static_cast<long long>(sizeof text) ||
        std::memcmp(text, kSaveMarkText, static_cast<std::size_t>(n)) != 0) {
        *why = "anderer Inhalt";
        return -1;
    }
    return 1;
}

// Files under the names of the run's own files that the run did not write (a journal, a kept copy
// of the list or the plot file, a save's mark, the import log): each is left as it is, said in one
// line on standard output at once and, in a window run, in a note once the window is open.
enum LeftAloneKind {
    LEFT_JOURNAL,
    LEFT_OVERTAKEN_JOURNAL,
    LEFT_OLDER_JOURNAL,
    LEFT_KEPT_COPY,
    LEFT_SAVE_MARK,
    LEFT_IMPORT_LOG,
    LEFT_LOG_COPY,
    LEFT_TEMPORARY
};
struct LeftAloneText {
    const char *line;     // after "<file> bleibt unveraendert: ", before "(why)"
    const char *note[2];  // after "Die Datei <file>" in the note, before "(why)."
};
const LeftAloneText kLeftAlone[] = {
    {"kein Journal dieses Programms fuer Druckliste und Plandatei der Position",
     {"ist kein Journal, das dieses Programm für Druckliste"_cp, "und Plandatei der Position geschrieben hat"}},
    {"Journal einer abgebrochenen Ausgabe von Druckliste und Plandatei, die seitdem nicht mehr so im Ordner "
     "stehen",
     {"ist das Journal einer abgebrochenen Ausgabe von Druckliste", "und Plandatei, die nicht mehr so im Ordner stehen"}},
    {"Journal einer aelteren Version dieses Programms fuer Druckliste und Plandatei, das diese Version nicht "
     "ausfuehrt",
     {"ist ein Journal einer älteren Version dieses Programms für"_cp,
      "Druckliste und Plandatei, das diese Version nicht ausführt"_cp}},
    {"keine Kopie, die dieses Programm von Druckliste oder Plandatei behalten hat",
     {"ist keine Kopie, die dieses Programm von Druckliste", "oder Plandatei behalten hat"}},
    {"keine Marke einer Sicherung dieses Programms", {"ist keine Marke einer Sicherung", "dieses Programms"}},
    {"kein Importprotokoll dieses Programms; die Importe dieses Laufs werden nicht protokolliert",
     {"ist kein Importprotokoll dieses Programms; die Importe", "dieses Laufs werden nicht protokolliert"}},
    {"keine Arbeitskopie des Importprotokolls dieses Programms",
     {"ist keine Arbeitskopie des Importprotokolls, die dieses", "Programm angelegt hat"}},
    {"keine Zwischendatei dieses Programms", {"ist keine Zwischendatei, die dieses Programm", "geschrieben hat"}},
};
struct LeftAlone {
    std::string file, why;
    int kind;
};
std::vector<LeftAlone> left_alone;
std::size_t left_alone_shown = 0;  // those the window's notes have shown

void tell_left_alone(const char *file, int kind, const char *why) {
    char full[2 * POSITION_PATH_SIZE];
    if (Plat_Full_Path(full, file, sizeof full) != nullptr) file = full;
    std::printf("Position %s: %s bleibt unveraendert: %s (%s)\n", Position_Context()->component_id, file,
                kLeftAlone[kind].line, why ? why : "");
    std::fflush(stdout);
    left_alone.push_back({file, why ? why : "", kind});
}

// A file of the journal's name form that is not a journal of this position's joint commit, one
// whose files have changed since, or one of the oldest format.
void journal_left_alone(const char *file, int kind, const char *why) {
    tell_left_alone(file,
                    kind == PLAT_JOURNAL_OVERTAKEN ? LEFT_OVERTAKEN_JOURNAL
                    : kind == PLAT_JOURNAL_OLDER   ? LEFT_OLDER_JOURNAL
                                                   : LEFT_JOURNAL,
                    why);
}

// Something under the name form of a temporary file that is no file a killed writer left.
void temporary_left_alone(const char *file, const char *why) { tell_left_alone(file, LEFT_TEMPORARY, why); }

}  // namespace

// The whole path of a position file, for the diagnostic lines (absolute where it can be).
const char *Run_File_Shown(const char *suffix) {
    static char path[POSITION_PATH_SIZE];
    static char full[2 * POSITION_PATH_SIZE];
    if (Compose_Position_Path(path, suffix, sizeof path) == nullptr) return Get_Position_Base_Path();
    return Plat_Full_Path(full, path, sizeof full) != nullptr ? full : path;
}

void Run_Keep_Print_List(void) {
    char list[POSITION_PATH_SIZE];
    const char *plot = nullptr;
    print_list_and_plot_file(list, &plot);
    keep_file(kept[0], list);
    keep_file(kept[1], plot);
}

// The notes of a window run for the files left alone since the last ones.
void Run_Show_Left_Alone(void) {
    for (; left_alone_shown < left_alone.size(); ++left_alone_shown) {
        const LeftAlone &l = left_alone[left_alone_shown];
        Init_Message();
        Set_Message_Title("Datei bleibt unverändert"_cp);
        Fill_Message("Die Datei");
        Fill_Message(l.file.c_str());
        Fill_Message(kLeftAlone[l.kind].note[0]);
        Fill_Message(kLeftAlone[l.kind].note[1]);
        Fill_Message(("(" + std::string(Plat_Reason_Shown(l.why.c_str(), l.file.c_str())) + ").").c_str());
        Fill_Message("Sie bleibt, wie sie ist."_cp);
        Draw_Message();
    }
}

// A joint commit of the print list and the plot file cut by a kill between the two renames left
// a new list beside the old plot file (or the other way round): a list whose drawing is not the
// plot file's. Finished here, first thing after the lock is taken, so that list and plot file
// are again those of one input; what could not be finished is named (the text, else null). Only
// the journals named after this position's list are read, and only those that are what its commit
// writes are finished and removed; any other file under such a name is said and left alone.
const char *Run_Mend_List_And_Plot_File(void) {
    static char problem[POSITION_PATH_SIZE + 96];
    char list[POSITION_PATH_SIZE];
    const char *plot = nullptr;
    print_list_and_plot_file(list, &plot);
    problem[0] = '\0';
    if (!list[0] || plot == nullptr || !*plot) return nullptr;
    const char *const pair[2] = {list, plot};
    Plat_Finish_Commits(pair, 2, problem, sizeof problem, journal_left_alone);
    return problem[0] ? problem : nullptr;
}

// What could not be mended, in one line on standard output (a batch run's only word; a window run
// adds its note).
void Run_Tell_Unmended(const char *problem) {
    std::printf("Position %s: Druckliste und Plandatei gehoeren nicht zur selben Eingabe (%s)\n",
                Position_Context()->component_id, problem);
    std::fflush(stdout);
}

// What a killed run of the position left behind: the working copy of the import log, the copies of
// the print list and the plot file kept for a discard, and the temporary files of its safe writes.
// Only a run that holds the position's lock calls this: no living run of the position owns them
// then. Temporary files of a writer whose process still exists are never touched.
//
// A killed run that had previewed or printed left a list and plot file of edits nobody saved: the
// kept copies are put back, as a discard would have done (an empty copy stands for a file that
// was not there). A killed save is the exception: its mark says that the list may already be that
// of the saved input, so the copies are dropped. Answers whether a save was cut (its mark stays
// until a list of the saved input is written). A kept copy or a mark that is not a regular file
// of the program's (a link, a folder, a FIFO, a second name of a file elsewhere, a mark of other
// contents) is said and left alone, and so is whatever stands under a temporary's name that no
// writer left.
bool Run_Remove_Leftovers(void) {
    const char *why = nullptr;
    const int mark = save_mark_state(&why);
    if (mark < 0) tell_left_alone(Run_File_Shown(save_mark()), LEFT_SAVE_MARK, why);
    const bool save_cut = mark > 0;
    // The working copy of the import log a killed window run left goes; only the program's copy.
    const char *log_copy = Import_Log_Copy_Suffix();
    if (const char *path = Position_Path(log_copy)) {
        PlatFileId copy{};
        if (own_file(path, &copy, &why) < 0) tell_left_alone(Run_File_Shown(log_copy), LEFT_LOG_COPY, why);
        else if (copy.inode != 0) Plat_Remove_Own_File(Position_Path(log_copy), &copy);
    }
    char list[POSITION_PATH_SIZE];
    const char *plot = nullptr;
    print_list_and_plot_file(list, &plot);
    std::vector<std::string> written;
    for (const char *suffix : {static_cast<const char *>(Position_File_Names()->input_suffix), Import_Log_Suffix(),
                               Import_Log_Copy_Suffix()})
        if (const char *path = Position_Path(suffix)) written.emplace_back(path);
    for (const char *path : {static_cast<const char *>(list), plot}) {
        if (path == nullptr || !*path) continue;
        char copy[POSITION_PATH_SIZE + 8];
        kept_copy_name(path, copy);
        if (own_file(copy, nullptr, &why) < 0) {
            tell_left_alone(copy, LEFT_KEPT_COPY, why);
        } else if (save_cut) {
            Plat_Remove(copy);
        } else {
            put_back(path, copy);
        }
        written.emplace_back(path);
        written.emplace_back(copy);
    }
    for (const std::string &path : written) Plat_Remove_Stale_Temps(path.c_str(), temporary_left_alone);
    return save_cut;
}

void Run_Restore_Kept_Files(void) {
    for (KeptFile &k : kept) {
        if (k.state != KEPT_NOT) put_back(k.path, k.copy, &k.id);
        k.state = KEPT_NOT;
    }
}

// Allocates nothing where the names stand as given (the end of a run whose memory is gone).
void Run_Remove_Kept_Copies(void) {
    for (KeptFile &k : kept) {
        if (k.copy[0] && k.state != KEPT_NOT) Plat_Remove_Own_File(k.copy, &k.id);
        k.state = KEPT_NOT;
    }
}

// The working copy of the import log of a window run; a log that is no file is said and left.
void Run_Begin_Import_Log(void) {
    if (Import_Log_Begin() != 2) return;
    tell_left_alone(Run_File_Shown(Import_Log_Suffix()), LEFT_IMPORT_LOG, Import_Log_Left_Alone());
    Run_Show_Left_Alone();
}

namespace {

// The save of this run and its mark. A save that begins finds no mark (an earlier save of the
// position was whole) or the mark of an earlier cut save, which already says what this save's mark
// would say and is left as it is; otherwise the run makes its mark new, so that it never writes
// through whatever stands under the name. A save without its mark, cut between the input and its
// list, would leave a list of other input beside the saved input with nothing to tell the next run:
// where no mark can stand (something the program did not make under the name, which is neither
// written through nor removed, or a mark that cannot be made) the save does not begin.
enum class SaveStage {
    IDLE,           // no save under way
    BEGUN,          // its mark stands, its input is not written yet
    INPUT_WRITTEN,  // its input is saved, its list not yet written
};
enum class SaveMarkOrigin {
    NONE,   // no mark could stand: the save did not begin
    MADE,   // this save made the mark (id names it): it is its to remove
    FOUND,  // the mark of an earlier cut save stood when it began
};
struct SaveMark {
    SaveStage stage = SaveStage::IDLE;
    SaveMarkOrigin origin = SaveMarkOrigin::NONE;
    PlatFileId id{};                // the mark's identity: only that very file is removed
    const char *foreign = nullptr;  // why what stands under the name is none of the program's
    int error = 0;                  // why the mark could not be made (errno)
} save;

// Why a mark could not be made, in words: the cases a person can act on, else the system's.
const char *make_error_text(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS: return "keine Schreibberechtigung";
        case ENOSPC:
        case EDQUOT: return "Datentraeger voll";
        default: return Plat_Error_Text(error);
    }
}

}  // namespace

int Save_Mark_Begin(void) {
    save = SaveMark{};
    const int mark = save_mark_state(&save.foreign, &save.id);
    const char *path = Position_Path(save_mark());
    if (mark > 0) {
        save.origin = SaveMarkOrigin::FOUND;
    } else if (mark == 0) {
        if (path != nullptr && Plat_Create_Own_File(path, kSaveMarkText, sizeof kSaveMarkText - 1, &save.id) == 0)
            save.origin = SaveMarkOrigin::MADE;
        else
            save.error = path != nullptr ? errno : ENAMETOOLONG;
    }
    if (save.origin == SaveMarkOrigin::NONE) return 1;
    save.stage = SaveStage::BEGUN;
    return 0;
}

void Save_Mark_Input_Written(void) {
    if (save.stage == SaveStage::BEGUN) save.stage = SaveStage::INPUT_WRITTEN;
}

void Save_Mark_Undone(void) {
    // A save that wrote no input leaves the position as it found it: an earlier cut save's mark
    // stays, a mark of its own goes.
    const bool own = save.stage != SaveStage::IDLE && save.origin == SaveMarkOrigin::MADE;
    save.stage = SaveStage::IDLE;
    if (own) Plat_Remove_Own_File(Position_Path(save_mark()), &save.id);
}

void Save_Mark_Done(void) {
    // The list of the saved input is written: the copies kept for a discard go (else the next run
    // would put the old list back), then the mark, this save's or the one of a cut save that a run
    // found at its start.
    const bool under_way = save.stage != SaveStage::IDLE;
    save.stage = SaveStage::IDLE;
    PlatFileId id = save.id;
    Run_Remove_Kept_Copies();
    if (!under_way) {
        const char *why = nullptr;
        if (save_mark_state(&why, &id) <= 0) return;
    }
    Plat_Remove_Own_File(Position_Path(save_mark()), &id);
}

void Run_Tell_Save_Refused(void) {
    const char *file = Run_File_Shown(save_mark());
    const std::string why = save.foreign ? save.foreign : make_error_text(save.error);
    if (save.foreign)
        std::printf("Position %s: Eingabe nicht gespeichert: %s ist keine Marke einer Sicherung dieses Programms "
                    "(%s)\n",
                    Position_Context()->component_id, file, why.c_str());
    else
        std::printf("Position %s: Eingabe nicht gespeichert: die Marke %s kann nicht angelegt werden (%s)\n",
                    Position_Context()->component_id, file, why.c_str());
    std::fflush(stdout);
    Init_Message();
    Set_Message_Title("Eingabe nicht gespeichert");
    Fill_Message(save.foreign ? "Unter dem Namen der Marke einer Sicherung" : "Die Marke einer Sicherung");
    Fill_Message(file);
    Fill_Message(save.foreign ? "steht etwas, das dieses Programm nicht angelegt hat" : "kann nicht angelegt werden");
    Fill_Message(("(" + std::string(Plat_Reason_Shown(why.c_str(), file)) + ").").c_str());
    Fill_Message("Ohne die Marke bliebe eine abgebrochene Sicherung unbemerkt.");
    Fill_Message("Die Eingaben bleiben erhalten.");
    if (save.foreign) Fill_Message("Entfernen oder verschieben Sie es und speichern Sie erneut.");
    Draw_Message();
}

void Run_Settle_Save_Mark(void) {
    // A run that ends while its save is under way (memory gone, a lost window) keeps the mark only
    // where it says what is true: the input saved, its list not (yet) written. A save that ended
    // before the input was written is no save: the mark this run made goes, so that the next run
    // does not take the old input for a saved one beside a list of other input.
    if (save.stage != SaveStage::BEGUN) return;
    save.stage = SaveStage::IDLE;
    if (save.origin == SaveMarkOrigin::MADE) Plat_Remove_Own_File(Position_Path(save_mark()), &save.id);
}
