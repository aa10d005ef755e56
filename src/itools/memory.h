// Guarded allocators of the utility layer (itools/wulk) for the linked library code.
// They never hand a failed request back: when memory is exhausted they report
// "Speicher nicht aussreichend!" as a host note (message mode 0) and end the program with exit status 0.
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

// The out-of-memory end shared by every allocating routine of the utility layer: shows
// "Speicher nicht aussreichend!" and ends the process with status 0. Never returns, and never
// loops even when showing the message itself needs memory that is not there.
[[noreturn]] void Mem_Out_Of_Memory(void);
