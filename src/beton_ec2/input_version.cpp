// Version gate of the records of a position input file, and the run's import switch that picks
// the note shown for a newer file.
#include "beton_ec2/input_version.h"

#include "itools/text_fields.h"

namespace {

int import_started = 0;  // set once an import of the exchange file began in this run

}  // namespace

void Set_Input_Import_Switch(int on) { import_started = on != 0; }

int Input_Import_Switch(void) { return import_started; }

int Check_Input_Version(int file_version, int program_version) {
    return Check_File_Version(file_version, program_version, import_started);
}
