// Guarded allocators of the utility layer (itools/wulk) for the linked library code, and the one
// end of a run whose memory has run out (Mem_End_Run).
// The allocators never hand a failed request back: when memory is exhausted they end the run with
// "Speicher nicht aussreichend!" (a host note, or a line without a screen) and exit status 0.
// Every request is enlarged by a module-wide number of extra bytes (0 at start), and the blocks
// handed out new are counted for information.
#pragma once

int Mem_Set_Extra(int n);                 // extra = n (0 for negative n); returns the value stored
void Mem_Reset_Block_Count(void);
int Mem_Block_Count(void);

void *Mem_Check(void *p);                 // p, or the out-of-memory end when p is null
// Block of size + extra bytes (null when that is 0: the given block then stays as it was); with
// zero set, every byte of the result is 0, old contents included. A null block counts one more.
void *Mem_Realloc(void *block, int size, int zero);
void *Mem_Calloc(int size);               // zeroed block of size + extra bytes; null when that is 0
// One block: rows row pointers, then rows x cols doubles row after row; row pointer i addresses
// element (i, 0). Null (block untouched) when rows or cols is 0. Element values are not set.
double **Mem_Matrix(double **block, int rows, int cols);
char *Mem_Strdup(const char *text);       // counted copy; null on failure or for null (no end)
// Resizes *array to n doubles and copies n values from source (n <= 0: resize only).
double *Mem_Copy_Doubles(int n, double **array, const double *source);
// Releases *p when it is not null, counts it off and sets *p to null.
void Mem_Free(void **p);
template <class T>
inline void Mem_Free(T **p) { Mem_Free(reinterpret_cast<void **>(p)); }

// ---- The end of a run whose memory has run out ----------------------------------------------
// Memory a run cannot do without, refused, ends the run in one place, Mem_End_Run, in one way:
// the files being replaced stay as they were (Plat_Safe_Abort_All), the run's own clean-up runs
// (Plat_Out_Of_Memory_Cleanup: its lock let go, the files it keeps put back), then its words: a
// run with a screen shows the note (a host message of its lines), a run without one, or one where
// not even the note can be had, writes the line on standard error; status 0. Never returns and
// never loops, also when the note itself needs memory that is not there.
// Who reaches it how:
//  - code on the run's own thread calls it through its layer's words: Mem_Check and the guarded
//    allocators here ("Speicher nicht aussreichend!"), Memory_Exhausted and Memory_Required of the
//    screen kit (the design program's note that the session must end);
//  - code that may run on a worker thread (a design, a list written beside others) and the host
//    layer below, which cannot call up to here, throw std::bad_alloc; the run's main catches it
//    and calls Memory_Exhausted. A text copy that must not fail is Mem_Copy_Text.
struct MemoryEndWords {
    const char *note[3];  // the note's lines
    int note_lines;
    const char *line;     // the line on standard error (ASCII: a log of the environment)
};
// The utility layer's words: "Speicher nicht aussreichend!" as note and line.
extern const MemoryEndWords MEM_UTILITY_WORDS;
[[noreturn]] void Mem_End_Run(const MemoryEndWords &words);
// Mem_End_Run with the utility layer's words: the end of every allocating routine here.
[[noreturn]] void Mem_Out_Of_Memory(void);
// A copy of the text (malloc'd: free releases it), never null: memory refused throws
// std::bad_alloc. A null text gives an empty copy.
char *Mem_Copy_Text(const char *text);
