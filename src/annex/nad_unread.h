// The files of the user's set folder (%DRAM%/NADS) that a list build does not take as sets: the
// list reads 1.NAD, 2.NAD, ... up to the first number without a file, and a file under any other
// name, or after that gap, stays out of the list. The selection sheet names each with the reason.
#pragma once

#include <string>
#include <vector>

struct NadFileNotRead {
    std::string name;  // the file's name as the program shows it
    std::string why;   // why it is no set of the list, in the program's characters
};

// How the last list build ended: the numbers 1 to last_read were read; stopped_at, when not 0, is
// the number whose file is there but could not be read (why in words); full when the list had no
// room for more sets.
struct NadListEnd {
    int last_read = 0;
    int stopped_at = 0;
    std::string stopped_why;
    bool full = false;
};

// Looks through %DRAM%/NADS (dram: the value of DRAM) for the files the list build that ended so
// did not read, and keeps them for NAD_Files_Not_Read; none without DRAM.
void Note_NAD_Files_Not_Read(const char *dram, const NadListEnd &end);
// The files the last list build did not read as sets, in byte order of their names.
const std::vector<NadFileNotRead> &NAD_Files_Not_Read();
