// Pointer arrays: growable slot blocks of untyped item pointers for the export collections and the
// lists of the screen and print extras.
#include "dezovo/ptrarr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "itools/tracked_alloc.h"

namespace {

const char *const kSource = "dezovo/ptrarr";
const char *const kTag = "null";

// Slots added at least when the block grows: small lists grow rarely, long ones stay cheap.
constexpr int kGrowStep = 10;

// The comparison of the sort running now (module storage: the sort is not re-entrant).
int (*sort_compare)(const void *, const void *) = nullptr;

// Resizes the block to n slots (n >= 1) and nulls the new ones; false (block unchanged) on failure.
bool resize_block(PtrArr *array, int n) {
    if (static_cast<std::size_t>(n) > std::numeric_limits<std::size_t>::max() / sizeof(void *))
        return false;
    void **block = static_cast<void **>(
        Tracked_Realloc(kSource, __LINE__, kTag, array->items, static_cast<std::size_t>(n) * sizeof(void *)));
    if (block == nullptr) return false;
    for (int i = array->capacity; i < n; ++i) block[i] = nullptr;
    array->items = block;
    array->capacity = n;
    return true;
}

// Makes room for a slot at index (>= capacity): max(index + 1, capacity + 10) slots.
bool grow_for(PtrArr *array, int index) {
    if (index >= std::numeric_limits<int>::max()) return false;
    long long n = static_cast<long long>(array->capacity) + kGrowStep;
    if (n < index + 1LL) n = index + 1LL;
    if (n > std::numeric_limits<int>::max()) n = std::numeric_limits<int>::max();
    return resize_block(array, static_cast<int>(n));
}

// qsort comparison over slots: nulls after every item, two nulls equal.
int compare_slots(const void *a, const void *b) {
    const void *x = *static_cast<void *const *>(a);
    const void *y = *static_cast<void *const *>(b);
    if (x == nullptr) return y == nullptr ? 0 : 1;
    if (y == nullptr) return -1;
    return sort_compare(x, y);
}

}  // namespace

PtrArr *Ptrarr_New(int capacity) {
    PtrArr *array = static_cast<PtrArr *>(Tracked_Calloc(kSource, __LINE__, kTag, 1, sizeof(PtrArr)));
    if (array == nullptr) return nullptr;
    if (!Ptrarr_Init(array, capacity)) {
        Tracked_Free(kSource, __LINE__, kTag, array);
        return nullptr;
    }
    return array;
}

int Ptrarr_Init(PtrArr *array, int capacity) {
    if (array == nullptr) return 0;
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    if (capacity <= 0) return 1;
    return resize_block(array, capacity) ? 1 : 0;
}

void Ptrarr_Free_Items(PtrArr *array) {
    if (array == nullptr) return;
    Tracked_Free(kSource, __LINE__, kTag, array->items);
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
}

void Ptrarr_Delete(PtrArr *array) {
    if (array == nullptr) return;
    Ptrarr_Free_Items(array);
    Tracked_Free(kSource, __LINE__, kTag, array);
}

int Ptrarr_Reserve(PtrArr *array, int n) {
    if (array == nullptr) return 0;
    if (n < 1) {
        Ptrarr_Free_Items(array);
        return 1;
    }
    if (n == array->capacity) return 1;
    const int old_count = array->count;
    if (n < array->capacity) {
        // Shrinking: the block is cut; should the smaller block not be had, nothing changes.
        void **block = static_cast<void **>(
            Tracked_Realloc(kSource, __LINE__, kTag, array->items, static_cast<std::size_t>(n) * sizeof(void *)));
        if (block == nullptr) return 0;
        array->items = block;
        array->capacity = n;
        if (old_count > n) array->count = n;
        return 1;
    }
    return resize_block(array, n) ? 1 : 0;
}

int Ptrarr_Count(const PtrArr *array) { return array != nullptr ? array->count : 0; }

int Ptrarr_Capacity(const PtrArr *array) { return array != nullptr ? array->capacity : 0; }

void *Ptrarr_Get(const PtrArr *array, int index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    return array->items[index];
}

void *Ptrarr_Set(PtrArr *array, int index, void *item) {
    if (array == nullptr || index < 0) return nullptr;
    if (index >= array->capacity && !grow_for(array, index)) return nullptr;
    if (index < array->count) {
        void *old = array->items[index];
        array->items[index] = item;
        return old;
    }
    array->items[index] = item;   // the slots between the old count and index stay null
    array->count = index + 1;
    return nullptr;
}

void *Ptrarr_Insert(PtrArr *array, int index, void *item) {
    if (array == nullptr || index < 0) return nullptr;
    if (index >= array->count) {
        if (index >= array->capacity && !grow_for(array, index)) return nullptr;
        Ptrarr_Set(array, index, item);
        return item;
    }
    if (array->count == array->capacity && !grow_for(array, array->count)) return nullptr;
    std::memmove(array->items + index + 1, array->items + index,
                 static_cast<std::size_t>(array->count - index) * sizeof(void *));
    array->items[index] = item;
    ++array->count;
    return item;
}

void *Ptrarr_Remove(PtrArr *array, int index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    void *item = array->items[index];
    std::memmove(array->items + index, array->items + index + 1,
                 static_cast<std::size_t>(array->count - index - 1) * sizeof(void *));
    --array->count;
    array->items[array->count] = nullptr;
    return item;
}

void Ptrarr_Sort(PtrArr *array, int (*compare)(const void *a, const void *b)) {
    if (array == nullptr || compare == nullptr || array->count < 2) return;
    auto *const outer = sort_compare;
    sort_compare = compare;
    std::qsort(array->items, static_cast<std::size_t>(array->count), sizeof(void *), compare_slots);
    sort_compare = outer;
}

void *Ptrarr_Find(const PtrArr *array, const void *key, int (*match)(const void *item, const void *key),
                  int *index) {
    const int n = Ptrarr_Count(array);
    if (match != nullptr) {
        for (int i = 0; i < n; ++i) {
            if (match(array->items[i], key)) {
                if (index != nullptr) *index = i;
                return array->items[i];
            }
        }
    }
    if (index != nullptr) *index = n;
    return nullptr;
}

void *Ptrarr_Find_Equal(const PtrArr *array, const void *key,
                        int (*compare)(const void *item_address, const void *key_address), int *index) {
    const int n = Ptrarr_Count(array);
    if (compare != nullptr) {
        for (int i = 0; i < n; ++i) {
            if (compare(&array->items[i], &key) == 0) {
                if (index != nullptr) *index = i;
                return array->items[i];
            }
        }
    }
    if (index != nullptr) *index = n;
    return nullptr;
}

void *Ptrarr_Bsearch(const PtrArr *array, const void *key,
                     int (*compare)(const void *item_address, const void *key_address), int *index) {
    int where = 0;
    void *found = nullptr;
    const int n = Ptrarr_Count(array);
    if (n > 0 && compare != nullptr) {
        void **items = array->items;
        // The ends first: a key beyond either end is answered without a search.
        const int last = compare(&items[n - 1], &key);
        if (last == 0) {
            where = n - 1;
            found = items[n - 1];
        } else if (last < 0) {
            where = n;
        } else {
            const int first = compare(&items[0], &key);
            if (first == 0) {
                found = items[0];
            } else if (first < 0) {
                int lo = 0, hi = n;
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    const int c = compare(&items[mid], &key);
                    if (c == 0) {
                        lo = mid;
                        found = items[mid];
                        break;
                    }
                    if (c < 0) lo = mid + 1;
                    else hi = mid;
                }
                where = lo;
            }
        }
    }
    if (index != nullptr) *index = where;
    return found;
}
