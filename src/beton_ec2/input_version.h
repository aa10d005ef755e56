// Version gate of the records of a position input file: every record starts with its own format
// version, and whether a newer file is reported as a newer input file or as a newer import file
// depends on whether an import of a whole input was started in this run.
#pragma once

// Set once an import of the exchange file has been started; it stays set for the run.
void Set_Input_Import_Switch(int on);
int Input_Import_Switch(void);

// 1 accept, 0 refuse (with the note of the input or import file; none in batch mode).
int Check_Input_Version(int file_version, int program_version);
