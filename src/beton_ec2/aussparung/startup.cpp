// Start-up and run modes of the opening design program: command line, file names of the
// position, environment checks, the position's lock, the batch run and the interactive run,
// loading the input, writing the print list, the clean-ups, the environment's close request and
// the ends of a run on a stop signal or for want of memory. The files a run keeps beside the
// position, finishes or leaves alone are in run_files.cpp.
#include "beton_ec2/aussparung/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/print_list.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "beton_ec2/aussparung/run_files.h"
#include "beton_ec2/aussparung/section_drawing.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "itools/textfile.h"
#include "printlist/oli_file.h"
#include "screenkit/screen_utils.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

// Largest file id whose suffixes all fit their 15 characters ("_999999_TMP.EXP").
constexpr int kMaxFileId = 999999;

// Reserve on the first page of the print list: room for the drawing, else for the head.
constexpr double kReserveWithDrawingCm = 16.0;
constexpr double kReserveCm = 6.0;

// The host's answer that lets it close the program.
constexpr int kCloseAllowed = 0x8000;

// The environment values a run needs: the environment's programs (EXEC), the shipped annex data
// (DATA), the user's annex sets (DRAM) and the exchange folder (TEMP). Without one of them a run
// would design with other annex values than the position names, or could not exchange files with
// the environment's tools.
const char *const kEnvironmentValues[] = {"EXEC", "DATA", "DRAM", "TEMP"};

// Print-list names this program never writes but removes after every run, after "_NN".
const char *const kTemporaryPrintLists[] = {"_TPR.oli", "_SED.oli", "_MSQ.oli"};

// A suffix into its field; the file id is bounded so that every suffix fits.
void set_suffix(char *field, const std::string &text) {
    std::snprintf(field, POSITION_SUFFIX_SIZE, "%s", text.c_str());
}

// True when every environment value is set; otherwise one line names the missing ones (an empty
// value counts as missing: it would put the environment's files at the root of the file system).
bool environment_complete() {
    std::string missing;
    int count = 0;
    for (const char *name : kEnvironmentValues) {
        const char *value = KVEGetEnv(name);
        if (value != nullptr && value[0] != '\0') continue;
        missing += (count++ ? ", " : "") + std::string(name);
    }
    if (count == 0) return true;
    std::printf(count == 1 ? "Umgebungswert %s ist nicht gesetzt; die Position bleibt unveraendert\n"
                           : "Umgebungswerte %s sind nicht gesetzt; die Position bleibt unveraendert\n",
                missing.c_str());
    return false;
}

// The print-list names of kTemporaryPrintLists removed beside the position.
void remove_temporary_print_lists() {
    for (const char *list : kTemporaryPrintLists) {
        char suffix[POSITION_SUFFIX_SIZE];
        std::snprintf(suffix, sizeof suffix, "%s%s", Position_Suffix(), list);
        Remove_Position_File(suffix);
    }
}

// A whole non-negative number within the limit, read as the environment writes it ("%d").
bool read_id(const char *text, int limit, int *value) {
    if (text == nullptr || *text == '\0') return false;
    // Digits only: "1x", "1e3", "0x10" or " 1" are no numbers the environment writes.
    long long v = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        if (v > limit) return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// The identifier names files in the position folder: a separator or ".." would reach outside it.
bool identifier_stays_in_folder(const char *id) {
    return std::strchr(id, '/') == nullptr && std::strchr(id, '\\') == nullptr &&
           std::strstr(id, "..") == nullptr;
}

// Two runs of one position at once would write the same files: a batch run beside an interactive
// save would write the list of the old input after the new input was saved. Every run, batch or
// interactive, holds the position's lock from before it reads the input to its end; a second run
// waits for the first and says so, and when the first does not end in time it leaves the position
// alone. A lock that cannot be taken at all (a folder or a link where the lock file belongs, a
// folder without write access, a file nobody may open) ends the run as well, with a note naming
// the lock file: a run without the lock could not tell its own temporary files from those of
// another run, and would remove or overwrite them.
// Holding the lock also makes the run the owner of every temporary file beside the position, so
// that what a killed run left there can be told apart from what a living one is writing.
constexpr long kLockWaitMs = 300000;
constexpr long kLockStepMs = 100;  // how soon a waiting run sees that its box window was closed

int position_lock = -2;  // the lock's handle while held; -2 none
bool batch_list_written = false;  // the batch run's new list and plot file are in place

// One attempt at the position's lock, or a wait of up to wait_ms; -2 when its path does not fit.
int try_lock(long wait_ms) {
    char path[POSITION_PATH_SIZE];
    const std::string suffix = std::string(Position_Suffix()) + ".LCK";
    if (Compose_Position_Path(path, suffix.c_str(), sizeof path) == nullptr) return -2;
    const int lock = Plat_Lock_File(path, wait_ms);
    // Held from here on, before the caller has it: memory that runs out in between (the waiting
    // box taken down) still lets go of the lock and its file.
    if (lock >= 0) position_lock = lock;
    return lock;
}

const char *lock_file(void) {
    static std::string suffix;
    suffix = std::string(Position_Suffix()) + ".LCK";
    return Run_File_Shown(suffix.c_str());
}

// The lock of a batch run: the waiting and the giving up are said on standard output.
int lock_position(const char *component_id) {
    int lock = try_lock(0);
    if (lock == -1) {
        std::printf("Position %s wird gerade von einem anderen Lauf berechnet: warte auf sein Ende\n",
                    component_id);
        std::fflush(stdout);
        lock = try_lock(kLockWaitMs);
        if (lock == -1)
            std::printf("Position %s: der andere Lauf endet nicht, keine Druckliste\n", component_id);
    }
    if (lock == -2)
        std::printf("Position %s: Sperrdatei %s kann nicht angelegt oder gesperrt werden, "
                    "keine Druckliste\n",
                    component_id, lock_file());
    return lock;
}

// The lock of an interactive run, taken before its window opens. While another run holds the
// position the person sees only a box that says so, in a window of its own the box's size: the
// window of the run it waits for stays in sight, to be ended there. -1 when the other run does
// not end in time, -2 when the lock cannot be taken (tell_position_unavailable says so later,
// in the run's window).
int lock_position_interactive(const char *component_id) {
    int lock = try_lock(0);
    if (lock != -1) return lock;
    std::printf("Position %s wird gerade von einem anderen Lauf bearbeitet: warte auf sein Ende\n",
                component_id);
    std::fflush(stdout);
    char line[80];
    std::snprintf(line, sizeof line, "Position %s wird gerade von einem anderen", component_id);
    Init_Message();
    Set_Message_Title("Position belegt");
    Fill_Message(line);
    Fill_Message("Programmlauf bearbeitet oder berechnet. Die Bearbeitung");
    Fill_Message("beginnt, sobald er endet (höchstens 5 Minuten)."_cp);
    Show_Message();
    // In short steps: a box window closed by the person ends the waiting run at once.
    for (long waited = 0; lock == -1 && waited < kLockWaitMs; waited += kLockStepMs) {
        Grafik_Window_Lost();
        lock = try_lock(kLockStepMs);
    }
    Quit_Message();
    return lock;
}

// Why an interactive run does not have its position (lock -1 or -2), said in the run's window.
void tell_position_unavailable(int lock, const char *component_id) {
    Init_Message();
    if (lock == -1) {
        Set_Message_Title("Position belegt");
        Fill_Message("Der andere Programmlauf endet nicht.");
    } else {
        std::printf("Position %s: Sperrdatei %s kann nicht angelegt oder gesperrt werden\n", component_id,
                    lock_file());
        std::fflush(stdout);
        Set_Message_Title("Position gesperrt");
        Fill_Message("Die Sperrdatei der Position");
        Fill_Message(lock_file());
        Fill_Message("kann nicht angelegt oder gesperrt werden.");
    }
    Fill_Message("Die Position bleibt unverändert."_cp);
    Draw_Message();
}

void release_position(void) {
    if (position_lock >= 0) Plat_Unlock_File(position_lock);
    position_lock = -2;
}

// Why an input file did not read, for the diagnostic line of a batch run.
const char *read_problem(FILE *stream) {
    int version = 0;
    std::rewind(stream);
    if (std::fscanf(stream, "%d", &version) == 1 && version > INPUT_FILE_VERSION && version < 9999)
        return "neueres Format als das Programm";
    if (const char *problem = Position_Input_Problem()) return problem;
    return "Lesefehler";
}

// Sets up the host's screen and runs the main property sheet: 1 saved, 0 discarded.
int interactive_run(void) {
    const PositionTitle *title = Get_Position_Title();
    char frame_title[16 + POSITION_NUMBER_SIZE + POSITION_TITLE_SIZE];
    std::snprintf(frame_title, sizeof frame_title, "Position %s: %s", title->number, title->title);
    KVESetFrameTitle(frame_title);  // also the title of the wait box's window
    position_lock = lock_position_interactive(Position_Context()->component_id);
    const char *unmended = position_lock >= 0 ? Run_Mend_List_And_Plot_File() : nullptr;
    Init_Grafik_Mode();
    if (!Grafik_Mode_Has_User()) {
        // Nobody could answer the sheet: the run ends at once, the position untouched. A display
        // that DISPLAY names but that cannot be reached is named, not taken for a missing one.
        const char *why = Grafik_Mode_Window_Error();
        if (unmended) Run_Tell_Unmended(unmended);
        std::printf("Bearbeitung von Position %s braucht eine Anzeige (%s); ohne Anzeige nur mit -refresh\n",
                    Position_Context()->component_id, *why ? why : "DISPLAY nicht gesetzt");
        Exit_Grafik_Mode();
        return EXIT_DISCARDED;
    }
    Init_Prop_Sheets();
    WHITE_CI = Nearest_Color_Index(255, 255, 255);
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Init_Mouse_Position(NPIXEL_X / 2, NPIXEL_Y / 2);
    Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
    NAD_Startup_Hook();
    Init_Helpview(Position_Context()->private_data_path, "BETN_771.HLP");
    if (position_lock < 0) {
        // Without the lock the run owns none of the position's files: no close may clean them up.
        tell_position_unavailable(position_lock, Position_Context()->component_id);
        Exit_Prop_Sheets();
        Exit_Grafik_Mode();
        return EXIT_DISCARDED;
    }
    KVESetCloseFct(Close_Request);
    if (unmended) {
        Run_Tell_Unmended(unmended);
        Init_Message();
        Set_Message_Title("Druckliste und Plandatei");
        Fill_Message("Druckliste und Plandatei dieser Position gehören nicht"_cp);
        Fill_Message("zur selben Eingabe:");
        Fill_Message(unmended);
        Draw_Message();
    }
    Run_Show_Left_Alone();  // journals found by the mending
    const bool save_cut = Run_Remove_Leftovers();
    Run_Show_Left_Alone();  // a kept copy or a mark that is not the program's
    if (save_cut) {
        // The list stays as it is until this run saves; a discarded run leaves the mark for the
        // next one.
        Init_Message();
        Set_Message_Title("Sicherung unterbrochen");
        Fill_Message("Die letzte Sicherung dieser Position wurde unterbrochen:");
        Fill_Message("Die Druckliste gehört nicht zu den gespeicherten"_cp);
        Fill_Message("Eingabedaten. Sie wird beim Speichern neu geschrieben.");
        Draw_Message();
    }
    Run_Keep_Print_List();
    const int result = Main_Property_Sheet();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return result;
}

// When the annex set the position asks for cannot be used, the design takes other values than the
// position names. A batch run says so in one line on standard error, for the script or the
// environment that started it; an interactive run in a note at its start, unless the warning sheet
// of the annex sets has just said it.
void tell_annex_fallback(bool batch) {
    const char *asked = nullptr, *reason = nullptr, *used = nullptr;
    const char *text = Get_NAD_Fallback(&asked, &reason, &used);
    if (text == nullptr) return;
    if (batch) {
        std::fprintf(stderr, "Position %s: %s\n", Position_Context()->component_id, text);
        return;
    }
    if (NAD_Fallback_Told()) return;
    const std::string note = std::string("Nationaler Anhang \"") + asked + "\" nicht verwendbar\n(" +
                             reason + ")\nverwendet: " + used;
    PrintMessage(note.c_str());
    Set_NAD_Fallback_Told();
}

// A position that cannot be read, said as a read error: a batch run in one line on standard
// output (its status stays 1 and its print list untouched), an interactive run in a note titled
// "Lesefehler" with the lines, after which it ends without a sheet, the position unchanged.
void tell_read_error(bool batch, const std::string &line, const std::vector<std::string> &note) {
    if (batch) {
        std::printf("%s: keine Druckliste\n", line.c_str());
        return;
    }
    std::printf("%s: die Bearbeitung endet\n", line.c_str());
    std::fflush(stdout);
    Init_Message();
    Set_Message_Title("Lesefehler");
    for (const std::string &text : note) Fill_Message(text.c_str());
    Fill_Message("Die Bearbeitung endet; die Position bleibt unverändert."_cp);
    Draw_Message();
}

// The annex set the position names, activated. A set that is there but whose file cannot be read
// is a read error: the EC defaults in its place would design the position with other values than
// it names, and with nothing in the list or the sheet but a hint to tell.
bool annex_readable(bool batch) {
    Get_Active_NADName();  // a position without input file asks for the default set
    if (!NAD_Fallback_Unreadable()) return true;
    const char *asked = nullptr, *reason = nullptr;
    Get_NAD_Fallback(&asked, &reason, nullptr);
    tell_read_error(batch,
                    "Position " + std::string(Position_Context()->component_id) + ": Nationaler Anhang \"" + asked +
                        "\" kann nicht gelesen werden (" + reason + ")",
                    {"Der Nationale Anhang \"" + std::string(asked) + "\"", "kann nicht gelesen werden:",
                     Plat_Reason_Shown(reason, nullptr)});
    return false;
}

}  // namespace

int Load_Position_Input(void) {
    OpeningModel *model = Opening_Model();
    const PositionContext *context = Position_Context();
    const bool batch = context->BatchRefreshFlag != 0;
    const char *input_suffix = Position_File_Names()->input_suffix;
    FILE *stream = Open_Position_File(input_suffix, "r");
    if (stream == nullptr) {
        // Only an input file that is not there makes a new position. One that is there but cannot
        // be opened (another user's, no memory or no file handle left for the stream) holds the
        // engineer's input: taken for a new position, the run would write the list of an empty
        // model over the position's list, and a save would write the defaults over the input.
        // (A FIFO or a device under the input's name is no file either: said, never waited for.)
        const int open_error = errno;
        const std::string file = Run_File_Shown(input_suffix);
        const int error = Plat_Open_Error(file.c_str(), open_error);
        if (error != 0) {
            tell_read_error(batch, "Eingabedatei " + file + " kann nicht gelesen werden (" + Plat_Error_Text(error) + ")",
                            {"Die Eingabedatei", file,
                             std::string("kann nicht gelesen werden: ") + Plat_Reason_Shown(Plat_Error_Text(error), file.c_str()) + "."});
            return POSITION_READ_FAILED;
        }
        // A position without input file: a cleared model; the annex set stays the default one.
        Clear_Model(model);
        if (!annex_readable(batch)) return POSITION_READ_FAILED;
        if (!batch) {
            Run_Begin_Import_Log();
            Load_Edit_Variables(model);
        }
        tell_annex_fallback(batch);
        return POSITION_LOADED;
    }

    const int read = Read_Position_Input(stream, model);
    // An interactive run keeps its imports in a copy of the log until the input is saved; a batch
    // run never changes the log.
    if (!batch) Run_Begin_Import_Log();
    if (read == INPUT_READ_ERROR) {
        if (batch) {
            // The environment relies on status 1 and an untouched print list; the reason goes to
            // standard output, and no backup of the import log stays behind.
            std::printf("Eingabedatei %s kann nicht gelesen werden (%s): keine Druckliste\n",
                        Run_File_Shown(input_suffix), read_problem(stream));
            std::fclose(stream);
            Exit_Cleanup();
            return POSITION_READ_FAILED;
        }
        Init_Message();
        Set_Message_Title("Lesefehler");
        Fill_Message("Die Eingabedaten können nicht gelesen werden!"_cp);
        if (const char *problem = Position_Input_Problem()) Fill_Message(problem);
        Fill_Message("Der Datenzustand wird auf");
        Fill_Message("voreingestellte Werte gesetzt!");
        Draw_Message();
        Set_Model_Defaults(model);
    }

    // The annex set of the position: an older file carries the whole set, a newer one its name.
    Read_NAD_Block(stream, 0);
    std::fclose(stream);
    if (!annex_readable(batch)) {
        if (batch) Exit_Cleanup();
        return POSITION_READ_FAILED;
    }
    if (!batch) Load_Edit_Variables(model);
    tell_annex_fallback(batch);
    return POSITION_LOADED;
}

int Write_Print_List(void) {
    OpeningModel *model = Opening_Model();
    const PositionTitle *title = Get_Position_Title();
    const char *list_suffix = Position_File_Names()->print_list_suffix;
    const double reserve = model->print.drawing ? kReserveWithDrawingCm : kReserveCm;
    const bool interactive = !Position_Context()->BatchRefreshFlag;
    // The sheet calls this with its values in the model (main_sheet.cpp, on_model).
    if (FILE *stale = Take_Plot_File(nullptr)) Plat_Safe_Abort(stale);  // of a drawing without list
    FILE *stream =
        Open_Oli_File(title->number, title->title, 1, reserve, model->print.no_section_numbering);
    if (stream == nullptr) {
        std::printf("Druckliste %s kann nicht geoeffnet werden\n", Run_File_Shown(list_suffix));
        return 1;
    }
    Output_Opening_Design(model, stream, interactive ? 1 : 0);
    // The list and the plot file show one drawing: the environment's plan editor opens the plot
    // file beside the list, so the two replace the previous ones together or not at all. A plot
    // file that cannot be begun keeps the previous list as well.
    bool plot_failed = false;
    FILE *plot = Take_Plot_File(&plot_failed);
    if (plot_failed) {
        if (plot) Plat_Safe_Abort(plot);
        Plat_Safe_Abort(stream);
        std::printf("Plandatei %s kann nicht geschrieben werden: Druckliste %s und Plandatei bleiben "
                    "unveraendert\n",
                    Position_File_Names()->plot_file_name, Run_File_Shown(list_suffix));
        return 1;
    }
    // Both written, not yet in place: a run asked to end here keeps the previous list and plot
    // file (its end takes both back).
    Plat_Pause_Point("list-written");
    Plat_Stop_Point();
    // A list cut short (a full disk) must not pass for a complete one: the previous list stays.
    const bool failed = Close_Oli_File_With_Plot(stream, plot) != 0;
    if (failed) {
        std::printf("Druckliste %s konnte nicht vollstaendig geschrieben werden: Druckliste und "
                    "Plandatei bleiben unveraendert\n",
                    Run_File_Shown(list_suffix));
        return 1;
    }
    return 0;
}

void Cancel_Cleanup(void) {
    // The log itself was never touched by this run: its working copy goes.
    Import_Log_Discard();
    Run_Restore_Kept_Files();
    remove_temporary_print_lists();
}

void Exit_Cleanup(void) {
    Run_Settle_Save_Mark();
    Import_Log_Discard();
    Run_Remove_Kept_Copies();
    remove_temporary_print_lists();
}

namespace {
int run_state = RUN_EDITING;
}

void Set_Interactive_Run_State(int state) {
    // A stop signal waits for the end of a save: input, import log and list stay together.
    if ((state == RUN_SAVING) != (run_state == RUN_SAVING)) Plat_Hold_Stop(state == RUN_SAVING);
    run_state = state;
}

int Close_Request(void) {
    // A save cut between the input and its list would leave a list of other input beside it: the
    // save finishes first (its notes answer themselves when nobody is there), then the run ends.
    if (run_state == RUN_SAVING) return 0;
    if (run_state == RUN_EDITING) {
        Init_Message();
        Fill_Message("Aktuelle Bearbeitung abbrechen?");
        if (!Answer_is_Yes(1)) return 0;
        Exit_Prop_Sheets();
        Exit_Grafik_Mode();
        Cancel_Cleanup();
    }
    Exit_Cleanup();
    release_position();  // the host ends the process on this answer
    return kCloseAllowed;
}

namespace {

// The batch run or the interactive run of the position, once the environment is complete.
int run_position(PositionContext *context) {
    if (context->BatchRefreshFlag) {
        position_lock = lock_position(context->component_id);
        if (position_lock < 0) return EXIT_BATCH_DONE;
        if (const char *unmended = Run_Mend_List_And_Plot_File()) Run_Tell_Unmended(unmended);
        const bool save_cut = Run_Remove_Leftovers();
        bool written = false;
        if (Load_Position_Input() != POSITION_READ_FAILED) {
            written = Write_Print_List() == 0;
            batch_list_written = written;
            Exit_Cleanup();
            Release_Model(Opening_Model());
        }
        if (save_cut) {
            // The list of the saved input completes the cut save; the environment's log says so.
            if (written) Save_Mark_Done();  // a batch run keeps no copies to drop
            std::fprintf(stderr,
                         written ? "Position %s: die letzte Sicherung war unterbrochen; die Druckliste ist jetzt "
                                   "die der gespeicherten Eingabe\n"
                                 : "Position %s: die letzte Sicherung war unterbrochen; die Druckliste gehoert "
                                   "nicht zur gespeicherten Eingabe\n",
                         context->component_id);
        }
        Plat_Stop_Point();  // a signal that came while the list was put in place ends the run now
        release_position();
        return EXIT_BATCH_DONE;
    }
    const int result = interactive_run();
    // A window lost while the run had no wait (a save that went on, the last steps of the end):
    // the run ends as every lost window ends it, once the sheet is closed.
    Set_Interactive_Run_State(RUN_ENDED);
    Grafik_Window_Lost();
    Exit_Cleanup();
    release_position();
    Release_Model(Opening_Model());
    return result;
}

// Memory ran out where the model or the design could not grow a container: the run ends as the
// fatal message says, and as a discarded one. The print list and plot file being written are not
// replaced, the import log and the kept list go back to their state at the start, the lock goes.
// A run that did not hold the lock yet (memory gone while it started or waited) owns none of the
// position's files: what it would clean up belongs to the run that holds the lock.
// The same cleanup runs from every out-of-memory end, also from those reached without an
// exception (a container of the model that could not grow, the utility layer's guarded
// allocators), so that no run ended for want of memory leaves its lock or its kept copies.
void clean_up_after_memory(void) {
    if (position_lock >= 0) {
        // First what needs no memory: a save that had not written its input takes its mark along.
        Run_Settle_Save_Mark();
        try {
            if (!Position_Context()->BatchRefreshFlag) Cancel_Cleanup();
            Exit_Cleanup();
        } catch (const std::bad_alloc &) {
            // Not even the names of the temporary files could be had: the next run removes them.
        }
    }
    release_position();
}

// A stop signal (SIGTERM, SIGINT, SIGHUP) at a safe point of the run. A batch run takes back the
// list and plot file it was writing (the previous ones stay) or, once both are in place, keeps
// them; it removes what it keeps beside the position, lets go of the lock and ends with 128 + the
// signal, one line on standard error saying which list stands. A window run ends as a lost window
// ends it (discarded, or after the save under way, which is finished first: the signal is held
// while it runs), with its line.
void end_on_signal(int signal) {
    const PositionContext *context = Position_Context();
    if (!context->BatchRefreshFlag) {
        Grafik_End_On_Signal(signal);
        return;
    }
    std::fflush(stdout);
    Plat_Safe_Abort_All();
    if (position_lock >= 0) Exit_Cleanup();
    release_position();
    std::fprintf(stderr,
                 batch_list_written ? "Position %s: durch %s beendet; Druckliste und Plandatei sind geschrieben\n"
                                    : "Position %s: durch %s abgebrochen; Druckliste und Plandatei bleiben unveraendert\n",
                 context->component_id, Plat_Signal_Name(signal));
    std::fflush(nullptr);
    std::exit(128 + signal);
}

// The run from its arguments to its end.
int start_run(int argc, char **argv) {
    const char *program = argc > 0 && argv[0] != nullptr ? argv[0] : "zq-aussparung";
    if (argc < 5) {
        std::printf("usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n", program);
        return EXIT_USAGE;
    }
    PositionContext *context = Position_Context();
    int icon_id = 0;
    if (std::strlen(argv[1]) >= sizeof context->component_id) {
        std::printf("Bauteilkennung %s ist laenger als %d Zeichen\n", argv[1],
                    static_cast<int>(sizeof context->component_id) - 1);
        return EXIT_USAGE;
    }
    if (!identifier_stays_in_folder(argv[1])) {
        std::printf("Bauteilkennung %s darf weder \"/\" noch \"\\\" noch \"..\" enthalten\n", argv[1]);
        return EXIT_USAGE;
    }
    if (!read_id(argv[2], 0x7fffffff, &icon_id) ||
        !read_id(argv[3], kMaxFileId, &context->file_id) ||
        !read_id(argv[4], 0x7fffffff, &context->position_id)) {
        std::printf("Icon-Id, File-Id (0 bis %d) und Pos-Id muessen Zahlen sein\n", kMaxFileId);
        std::printf("usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n", program);
        return EXIT_USAGE;
    }
    std::snprintf(context->component_id, sizeof context->component_id, "%s", argv[1]);
    if (argc > 5) {
        char word[16] = "";
        if (std::sscanf(argv[5], "%15s", word) == 1 && std::strcmp(word, "-refresh") == 0)
            context->BatchRefreshFlag = 1;
    }

    Set_Position_Base_Path(context->component_id);
    PositionFileNames *names = Position_File_Names();
    const std::string nn = Position_Suffix();
    set_suffix(names->input_suffix, nn + ".INP");
    set_suffix(names->print_list_suffix, nn + ".OLI");
    set_suffix(names->description_suffix, nn + ".TXT");
    std::snprintf(names->plot_file_name, sizeof names->plot_file_name, "%s%04d.SPF",
                  context->component_id, context->position_id);
    Read_Position_Description(context->component_id);
    Plat_Stop_Point();  // a stop signal that came while the description was read
    // A description that is missing leaves number and title empty without a word; something that
    // stands in its place but is no file (a FIFO, a device, a folder) is said, not waited for.
    if (const int error = Position_Text_Error(); error == PLAT_ENOTREG || error == EISDIR) {
        const std::string description = std::string(context->component_id).substr(0, 4) + names->description_suffix;
        char full[2 * POSITION_PATH_SIZE];
        std::printf("Positionsbeschreibung %s kann nicht gelesen werden (%s): Nummer und Titel bleiben leer\n",
                    Plat_Full_Path(full, description.c_str(), sizeof full) ? full : description.c_str(),
                    Plat_Error_Text(error));
        std::fflush(stdout);
    }

    if (!environment_complete()) return EXIT_NO_ENVIRONMENT;
    const char *datapath = CurOb_Privat_Datapath();
    if (datapath == nullptr) {
        std::printf("Der private Datenpfad des Programms fehlt; die Position bleibt unveraendert\n");
        return EXIT_NO_ENVIRONMENT;
    }
    std::snprintf(context->private_data_path, sizeof context->private_data_path, "%s", datapath);

    Init_Mouse_Wheel_and_Stdio();
    Init_RFont();
    return run_position(context);
}

}  // namespace

int Aussparung_Main(int argc, char **argv) {
    // The program's texts are code page 850; the terminal and the environment's log read UTF-8.
    Plat_Terminal_Utf8();
    Plat_Catch_Stop_Signals(end_on_signal);
    Plat_Set_Out_Of_Memory_Cleanup(clean_up_after_memory);
    // Memory may run out from the first step on, the reading of the arguments included; what
    // throws for it (a design on a worker thread, the host layer) ends here as everything else
    // that runs out of memory ends.
    try {
        return start_run(argc, argv);
    } catch (const std::bad_alloc &) {
        Memory_Exhausted();
    }
}
