// Guarded allocators of the utility layer: requests enlarged by the module's extra bytes, blocks
// counted, and the out-of-memory end in place of a failed result.
#include "itools/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "itools/tracked_alloc.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

const char *const kSource = "itools/wulk";
const char *const kTag = "null";

struct MemoryState {
    int extra = 0;          // bytes added to every guarded request
    int block_count = 0;    // blocks handed out new and not yet released (information only)
};
MemoryState mem;

// size + extra as a byte count; a negative or overflowing total is no request any allocator
// could serve, so it takes the out-of-memory end rather than wrapping into a huge size_t.
std::size_t checked_total(long long size) {
    const long long total = size + mem.extra;
    if (total < 0) Mem_Out_Of_Memory();
    return static_cast<std::size_t>(total);
}

}  // namespace

int Mem_Set_Extra(int n) {
    mem.extra = n < 0 ? 0 : n;
    return mem.extra;
}

void Mem_Reset_Block_Count(void) { mem.block_count = 0; }

int Mem_Block_Count(void) { return mem.block_count; }

const MemoryEndWords MEM_UTILITY_WORDS = {{"Speicher nicht aussreichend!"}, 1, "Speicher nicht aussreichend!"};

[[noreturn]] void Mem_End_Run(const MemoryEndWords &words) {
    // Set once the words are being shown: memory that runs out while they are (the box's lines,
    // the pixels under it) comes back here and ends the run with the line instead, never a loop.
    static bool showing = false;
    bool user = false;
    if (!showing) {
        try {
            user = Grafik_Mode_Has_User() != 0;
        } catch (const std::bad_alloc &) {
            // Memory ran out before the screen's state could be made: there is no screen either.
        }
    }
    // No screen (a batch run), or the note itself without memory: nobody would read a box, and
    // drawing one would first allocate the screen. One line on standard error says why the run
    // ends; unfinished writes are taken back and the run's clean-up runs first.
    if (!user) Plat_Batch_Out_Of_Memory(words.line);
    showing = true;
    std::fflush(stdout);
    // What was half written stays as it was, and no temporary waits beside it for the note's
    // answer; so does what the run keeps beside its position (its lock, the files it would put
    // back on a discard): a run killed while the note is shown leaves nothing either. The screen's
    // reserve goes back first, for the clean-up and the note.
    Plat_Safe_Abort_All();
    Grafik_Release_Memory_Reserve();
    Plat_Out_Of_Memory_Cleanup();
    try {
        Init_Message();
        for (int i = 0; i < words.note_lines; ++i) Fill_Message(words.note[i]);
        Draw_Message();
    } catch (const std::bad_alloc &) {
        Plat_Batch_Out_Of_Memory(words.line);
    }
    Plat_Safe_Abort_All();  // and whatever a redraw during the note's wait began
    std::fflush(nullptr);
    std::exit(0);
}

[[noreturn]] void Mem_Out_Of_Memory(void) { Mem_End_Run(MEM_UTILITY_WORDS); }

char *Mem_Copy_Text(const char *text) {
    char *copy = Tracked_Strdup(kSource, __LINE__, kTag, text ? text : "");
    if (copy == nullptr) throw std::bad_alloc();
    return copy;
}

void *Mem_Check(void *p) {
    if (p == nullptr) Mem_Out_Of_Memory();
    return p;
}

void *Mem_Realloc(void *block, int size, int zero) {
    const std::size_t total = checked_total(size);
    void *result = nullptr;
    if (total != 0) {
        result = Tracked_Realloc(kSource, __LINE__, kTag, block, total);
        if (result == nullptr) Mem_Out_Of_Memory();
        if (zero) std::memset(result, 0, total);
    }
    if (block == nullptr) ++mem.block_count;
    return result;
}

void *Mem_Calloc(int size) {
    const std::size_t total = checked_total(size);
    if (total == 0) return nullptr;
    void *result = Tracked_Calloc(kSource, __LINE__, kTag, 1, total);
    if (result == nullptr) Mem_Out_Of_Memory();
    ++mem.block_count;
    return result;
}

double **Mem_Matrix(double **block, int rows, int cols) {
    if (rows == 0 || cols == 0) return nullptr;
    if (rows < 0 || cols < 0) Mem_Out_Of_Memory();
    // Row pointers first, then the elements; the element area starts right after the pointers
    // (pointers and doubles are both 8 bytes here, so the doubles stay aligned).
    static_assert(sizeof(double *) % alignof(double) == 0, "element area must stay aligned");
    const std::size_t r = static_cast<std::size_t>(rows);
    const std::size_t c = static_cast<std::size_t>(cols);
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 2;
    if (c > limit / sizeof(double) / r) Mem_Out_Of_Memory();
    const std::size_t total = static_cast<std::size_t>(mem.extra) + r * sizeof(double *) +
                              r * c * sizeof(double);
    void *result = Tracked_Realloc(kSource, __LINE__, kTag, block, total);
    if (result == nullptr) Mem_Out_Of_Memory();
    if (block == nullptr) ++mem.block_count;
    double **row = static_cast<double **>(result);
    double *elements = reinterpret_cast<double *>(row + r);
    for (std::size_t i = 0; i < r; ++i) row[i] = elements + i * c;
    return row;
}

char *Mem_Strdup(const char *text) {
    char *copy = Tracked_Strdup(kSource, __LINE__, kTag, text);
    if (copy != nullptr) ++mem.block_count;
    return copy;
}

double *Mem_Copy_Doubles(int n, double **array, const double *source) {
    if (array == nullptr) return nullptr;
    if (n <= 0) {
        // Resize only. With no extra bytes nothing is left to hold: the array becomes null, and
        // the old block is released here, since overwriting the caller's only pointer to it
        // would leave it unreachable.
        if (mem.extra == 0) {
            Mem_Free(array);
            return nullptr;
        }
        *array = static_cast<double *>(Mem_Realloc(*array, 0, 0));
        return *array;
    }
    if (static_cast<std::size_t>(n) > std::numeric_limits<int>::max() / sizeof(double))
        Mem_Out_Of_Memory();
    double *result = static_cast<double *>(
        Mem_Realloc(*array, n * static_cast<int>(sizeof(double)), 0));
    if (source != nullptr) std::memmove(result, source, static_cast<std::size_t>(n) * sizeof(double));
    *array = result;
    return result;
}

void Mem_Free(void **p) {
    if (p == nullptr || *p == nullptr) return;
    Tracked_Free(kSource, __LINE__, kTag, *p);
    --mem.block_count;
    *p = nullptr;
}
