// Position input file and exchange file: the version line, the position's values in the order of
// their table (position_fields.h), the load combinations; the safe save and the export and import
// of the input through the environment's exchange directory.
//
// Every value is written with a leading blank ("%d", "%lf"), so the reader, which reads value by
// value and skips any white space, ignores the line structure. Version history of the main record:
//   0  no hanger distribution widths, no slab stirrup spacing across (both 20 cm then)
//   1  a real after the opening length that is no longer used
//   2  that real dropped
//   3  "Zuggurt ohne Mindestquerkraftbewehrung"
//   4  anchorage lengths of the chord bars
//   5  bond conditions
//   6  rounded side edges of the opening
// Files of version 3 and older carry no results: a silent design fills them after reading.
#include "beton_ec2/aussparung/input_file.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "annex/nad_position.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/position_fields.h"
#include "beton_ec2/input_version.h"
#include "itools/errlist.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/text_in.h"

namespace {

// Why the last read of an input failed where "Lesefehler" alone would not tell the engineer what
// to do; empty otherwise.
std::string read_problem;

// The silent design that fills the results older files did not carry: no print list, no notes.
void silent_design(OpeningModel *model) { Design_Position(model, 0); }

// The environment's exchange file: TEMP/ZQ-KELDO#export.dat; false without TEMP.
bool exchange_path(std::string &path) {
    const char *dir = KVEGetEnv("TEMP");
    if (dir == nullptr) return false;
    char buffer[POSITION_PATH_SIZE + 64];
    if (Plat_Path_Join(buffer, sizeof buffer, dir, EXCHANGE_FILE_NAME) < 0) return false;
    path = buffer;
    return true;
}

// Result of a safe write.
enum { SAFE_WRITTEN = 0, SAFE_NOT_OPENED = 1, SAFE_NOT_WRITTEN = 2 };

// Writes the input and the annex block through a temporary file that replaces path only when
// every write and the close succeeded, so the previous file survives any failure.
int safe_write(const std::string &path, OpeningModel *model) {
    FILE *f = Plat_Safe_Open(path.c_str(), "w");
    if (f == nullptr) return SAFE_NOT_OPENED;
    const int failed = Write_Position_Input(f, model);
    Write_ActivNADName(f, 0);
    if (failed) {
        Plat_Safe_Abort(f);
        return SAFE_NOT_WRITTEN;
    }
    return Plat_Safe_Commit(f) == 0 ? SAFE_WRITTEN : SAFE_NOT_WRITTEN;
}

// The annex set named in the file: an older file's embedded set, else the set after
// "ACTIV_NADNAME" (or the default set).
void read_annex_block(FILE *f) {
    Read_NAD_Block(f, 0);
}

}  // namespace

int Write_Position_Input(FILE *f, OpeningModel *model) {
    if (f == nullptr || model == nullptr) return 1;
    if (std::fprintf(f, " %d\n", INPUT_FILE_VERSION) < 0) return 1;
    if (Write_Position_Fields(f, *model, INPUT_FILE_VERSION) != 0) return 1;
    if (Write_Load_Combinations(f, model) != 0) return 1;
    return 0;
}

const char *Position_Input_Problem(void) { return read_problem.empty() ? nullptr : read_problem.c_str(); }

int Read_Position_Input(FILE *f, OpeningModel *model) {
    read_problem.clear();
    if (model == nullptr) return INPUT_READ_ERROR;
    Clear_Model(model);
    if (f == nullptr) return INPUT_READ_ERROR;
    OpeningModel &m = *model;
    int v = 0;
    if (std::fscanf(f, "%d", &v) != 1) return INPUT_READ_ERROR;
    if (v < 0) {
        // A position the environment has just created.
        Set_Model_Defaults(model);
        silent_design(model);
        return INPUT_READ_NEW;
    }
    if (!Check_Input_Version(v, INPUT_FILE_VERSION)) return INPUT_READ_ERROR;

    const bool old_file = v <= 3;
    auto failed = [&]() {
        if (old_file) silent_design(model);
        return INPUT_READ_ERROR;
    };

    if (Read_Position_Fields(f, m, v) != 0) return failed();
    const int loads = Read_Load_Combinations(f, model);
    // The results follow the combinations read, even when their record broke off.
    Alloc_Results(model);
    if (old_file) silent_design(model);
    if (loads != 0) {
        if (const int count = Refused_Load_Count())
            read_problem = std::to_string(count) + " Lastkombinationen, das Programm fasst bis zu " +
                           std::to_string(LC_MAX_COMBINATIONS);
        return INPUT_READ_ERROR;
    }
    Check_Model(model, nullptr, 0, 0);
    return INPUT_READ_OK;
}

int Save_Position_Input(OpeningModel *model) {
    const char *path = Position_Path(Position_File_Names()->input_suffix);
    const std::string target = path != nullptr ? path : "";
    if (model != nullptr && !target.empty() && safe_write(target, model) == SAFE_WRITTEN)
        return 0;
    std::printf("Eingabedatei %s kann nicht gespeichert werden\n",
                target.empty() ? Get_Position_Base_Path() : target.c_str());
    Show_Write_Error();
    return 1;
}

int Export_Position_Input(OpeningModel *model) {
    std::string path;
    if (!exchange_path(path)) {
        PrintMessage("Die Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    const int result = safe_write(path, model);
    if (result == SAFE_NOT_OPENED) {
        PrintMessage("Fehler bei der Dateiöffnung\nDie Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    if (result != SAFE_WRITTEN) {
        // A failed write is never reported as an export; the previous exchange file stands.
        PrintMessage("Die Daten können nicht exportiert werden!"_cp);
        return 1;
    }
    // The note names the file written, so that the person finds it to hand it on or to import it
    // into another position (the folder's name as the program shows it).
    const std::string note = "Die Daten wurden erfolgreich exportiert.\nDatei: "_cp +
                             zqhost::Control_Signs_Shown(zqhost::Cp850_From_Outside(path, nullptr));
    PrintMessage(note.c_str());
    return 0;
}

int Import_Position_Input(OpeningModel *model) {
    std::string path;
    if (!exchange_path(path)) {
        PrintMessage("Die Daten können nicht importiert werden!"_cp);
        return 2;
    }
    FILE *f = Plat_Fopen(path.c_str(), "r");
    if (f == nullptr) {
        // Something that is no file under the exchange file's name (a FIFO, a device, a folder) is
        // named, so that it is not taken for a missing export.
        const int error = errno;
        if (error == PLAT_ENOTREG || error == EISDIR) {
            const std::string note = "Fehler bei der Dateiöffnung:\n"_cp + path + "\nist " +
                                     Plat_Reason_Shown(Plat_Error_Text(error), path.c_str()) +
                                     ".\nDie Daten können nicht importiert werden!"_cp;
            PrintMessage(note.c_str());
        } else {
            PrintMessage("Fehler bei der Dateiöffnung\nDie Daten können nicht importiert werden!"_cp);
        }
        return 2;
    }
    Set_Input_Import_Switch(1);
    int result = Read_Position_Input(f, model);
    if (result == INPUT_READ_ERROR) {
        Init_Message();
        Set_Message_Title("Lesefehler");
        Fill_Message("Die Daten können nicht gelesen werden!"_cp);
        if (const char *problem = Position_Input_Problem()) Fill_Message(problem);
        Fill_Message("Der Datenzustand wird auf");
        Fill_Message("voreingestellte Werte gesetzt!");
        Draw_Message();
        Set_Model_Defaults(model);
    } else {
        result = 0;  // a new position counts as imported
        Check_Model(model, nullptr, 0, 0);
        PrintMessage("Die Daten wurden erfolgreich importiert."_cp);
    }
    read_annex_block(f);
    std::fclose(f);
    return result;
}
