// Position input file "_NN.INP" and the exchange file "ZQ-KELDO#export.dat" in TEMP: the token
// format of the whole input, its writer, the reader with the gates of every older format version,
// the safe save that never destroys the previous input, and export and import of the input.
#pragma once

#include <cstdio>

struct OpeningModel;

// Format version written by this program.
inline constexpr int INPUT_FILE_VERSION = 6;
inline constexpr const char *EXCHANGE_FILE_NAME = "ZQ-KELDO#export.dat";

// Reader results.
enum {
    INPUT_READ_OK = 0,
    INPUT_READ_ERROR = 1,     // read error or refused (newer) version
    INPUT_READ_NEW = 2,       // negative version: a new position, defaults set
};

// Writes the input (not the annex block): 0 written, 1 when a checked write failed.
int Write_Position_Input(FILE *stream, OpeningModel *model);
// Reads the input (not the annex block, which the caller reads next from the same stream).
int Read_Position_Input(FILE *stream, OpeningModel *model);
// After a read error of Read_Position_Input, what the input holds that the program cannot take,
// when that is more than a damaged file ("12000 Lastkombinationen, das Programm fasst bis zu
// 10000"); null otherwise.
const char *Position_Input_Problem(void);

// Saves input and annex block to the position's input file: written to a temporary file beside
// it, which replaces the input file only when every write and the close succeeded. 0 saved; 1 not
// saved (the previous input file is untouched), after the host's write-error box and a diagnostic
// line on standard output.
int Save_Position_Input(OpeningModel *model);

// Export and import of the whole input through the exchange file in TEMP, with their notes. The
// sheet values are stored into the model before and loaded back after by the caller.
// Export: 0 written, 1 not. Import: 0 imported, 1 read error (defaults set), 2 no file read.
int Export_Position_Input(OpeningModel *model);
int Import_Position_Input(OpeningModel *model);
