// Versioned records and fixed-width text fields of the system's own data files.
// Every record starts with its integer format version, which the reader checks with
// Check_File_Version before reading on. Texts are written as one token: blanks become "~".
#pragma once

// 1 accept, 0 refuse. Accepts file versions up to the program's own and from 9999 on; a newer
// file is refused with a note (none in batch mode). is_import selects the note of the import file.
int Check_File_Version(int file_version, int program_version, int is_import);

int Blank_To_Tilde(char *text);      // every blank becomes "~"; 1
int Tilde_To_Blank(char *text);      // every "~" becomes a blank; 0 when empty or tildes only
int Trim_Blanks(char *text);         // trailing, then leading blanks; 0 when empty to begin with
int Remove_Blanks(char *text);       // Trim_Blanks, then every inner blank; 0 when empty
void Pad_Blanks(char *text, int size);          // exactly size-1 characters (padded or cut)
void Upper_Case(char *text);                    // a-z only
void Copy_Limited(char *destination, const char *source, unsigned size);
