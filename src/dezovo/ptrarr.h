// Pointer arrays: the export library's growable array of untyped item pointers.
// The array never owns its items: freeing it releases only its slot block. Every slot from count to
// capacity-1 is null at all times (growth fills new slots with null, removal clears the freed slot).
// A null array is accepted everywhere and holds nothing.
#pragma once

struct PtrArr {
    void **items = nullptr;  // slot block (tracked layer), null while the capacity is 0
    int count = 0;           // items in use: slots 0..count-1
    int capacity = 0;        // slots in the block
};

// New array with capacity null slots (none for capacity <= 0); null when memory is short.
PtrArr *Ptrarr_New(int capacity);
// Empties the record without releasing what it held and gives it capacity null slots; 1, 0 when
// the slots cannot be had (the record is then empty).
int Ptrarr_Init(PtrArr *array, int capacity);
// Releases the slot block (not the items); count and capacity 0.
void Ptrarr_Free_Items(PtrArr *array);
// Releases the slot block and the record made by Ptrarr_New.
void Ptrarr_Delete(PtrArr *array);
// Capacity n (n < 1 releases the block); count is cut to n. 1, 0 on failure (array unchanged).
int Ptrarr_Reserve(PtrArr *array, int n);

int Ptrarr_Count(const PtrArr *array);
int Ptrarr_Capacity(const PtrArr *array);
void *Ptrarr_Get(const PtrArr *array, int index);  // null outside 0..count-1

// Stores item at index >= 0, growing the block to max(index + 1, capacity + 10) slots when needed
// and raising count to index + 1 when index lies beyond it. Returns the item that stood there
// before (null when the slot was new, for a negative index, and when the growth failed).
void *Ptrarr_Set(PtrArr *array, int index, void *item);
// Inserts item at index >= 0 and moves the later items one slot up; an index at or beyond count
// stores there as Ptrarr_Set does. The item, or null on failure (array unchanged).
void *Ptrarr_Insert(PtrArr *array, int index, void *item);
// Removes the item at index and moves the later items down; the item, null outside 0..count-1.
void *Ptrarr_Remove(PtrArr *array, int index);

// Sorts slots 0..count-1 with the platform's quicksort (not stable). compare(a, b) receives two
// non-null items and answers their order as strcmp does; null items sort after all others.
// Not re-entrant: the comparison is kept in module storage during the sort.
void Ptrarr_Sort(PtrArr *array, int (*compare)(const void *a, const void *b));

// First item for which match(item, key) is non-zero; *index (may be null) gets its position, or
// count when there is none. Null when none matches.
void *Ptrarr_Find(const PtrArr *array, const void *key, int (*match)(const void *item, const void *key),
                  int *index);
// First item for which compare(&item, &key) is 0; *index as for Ptrarr_Find.
void *Ptrarr_Find_Equal(const PtrArr *array, const void *key,
                        int (*compare)(const void *item_address, const void *key_address), int *index);
// Binary search in an array sorted by compare (the sign of item minus key, called with the
// addresses of the item and of the key). The item that compares equal, or null; *index gets its
// position, or the position at which the key would be inserted.
void *Ptrarr_Bsearch(const PtrArr *array, const void *key,
                     int (*compare)(const void *item_address, const void *key_address), int *index);
