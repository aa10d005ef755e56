// Annex set files: the frame "NAD/Version 1", header and one section per Eurocode around the record
// bodies; reading, writing and loading whole sets; numbered user files; and the one-time conversion
// of the older combined store "NADs-EC2.DEF".
#pragma once

#include <cstddef>
#include <cstdio>

#include "annex/nad_set.h"

// Searches from the current position for a line beginning with key, but not past a line beginning
// with stop_key. 1 found (file after that line; a number after the key goes to *value), 2 stop key
// met, 0 end of file (in both cases the file is set back to where the search began).
int Find_NAD_Keyword(FILE *file, const char *key, const char *stop_key, int *value);

void Write_NAD_File(FILE *file, const NadSet *set);
// 1 when the format line was read (sections then read), 0 when not.
int Read_NAD_File(FILE *file, NadSet *set);
// Opens user file n (n > 0) or the shipped file stem (n = 0) and reads it into the set; 1 on success.
// A file is used only whole: its header and every section present and read to the end, and every
// value within its plausible range. Otherwise it counts as unreadable (0) and the set is left as it
// was, so that a set is never a mix of a damaged file and the values before it.
int Load_NAD_File(int n, const char *stem, NadSet *set);
// Why the last Load_NAD_File did not read its file, for the user ("Datei <path> fehlt", "... nicht
// lesbar: <why>", "... fehlerhaft", or the environment value that is not set); empty after a file was read.
const char *Last_NAD_Load_Problem();
// 1 when the last Load_NAD_File found its file but could not read it ("nicht lesbar: <why>"): the
// set exists, and its values are not the EC defaults.
int Last_NAD_Load_Unreadable();
// The number of annex values of the set outside their plausible ranges; the first of them is named
// in first (size bytes, may be null).
int NAD_Values_Out_Of_Range(const NadSet *set, char *first, std::size_t size);
// Writes %DRAM%/NADS/n.NAD; with a null set removes it. 0 when "DRAM" is missing or on failure.
int Write_NAD_Number_File(int n, const NadSet *set);
int Write_Active_NAD_Copy(const char *path);
int Safeguard_Proper_Version();

// Header of a stored set of the older store: the flag index and the «name» after "#NAD" (tail is the
// rest of that line; what is missing there is read from the following text). name holds 100 bytes.
int NAD_Read_Store_Header(FILE *store, const char *tail, int *flag_index, char *name);
