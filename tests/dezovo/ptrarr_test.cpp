// Pointer arrays: growth rule, null slots beyond the count, insertion and removal, the sort with
// null items last, the searches and their insertion positions, failed growth.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dezovo/ptrarr.h"
#include "itools/tracked_alloc.h"

namespace {

// Every slot from count to capacity-1 must be null.
void ExpectTailNull(const PtrArr &a) {
    for (int i = a.count; i < a.capacity; ++i) EXPECT_EQ(a.items[i], nullptr) << "slot " << i;
}

std::string Letters(const PtrArr &a) {
    std::string s;
    for (int i = 0; i < a.count; ++i) s += a.items[i] != nullptr ? *static_cast<const char *>(a.items[i]) : '-';
    return s;
}

int CompareChars(const void *a, const void *b) {
    return *static_cast<const char *>(a) - *static_cast<const char *>(b);
}

// Search comparisons receive the addresses of the item and of the key.
int CompareIntAddresses(const void *item_address, const void *key_address) {
    const int item = **static_cast<const int *const *>(item_address);
    const int key = **static_cast<const int *const *>(key_address);
    return (item > key) - (item < key);
}

int MatchInt(const void *item, const void *key) {
    return *static_cast<const int *>(item) == *static_cast<const int *>(key);
}

TEST(PtrArr, SetGrowsByTheRuleAndKeepsNullSlots) {
    static char x = 'x';
    struct Case {
        int capacity, count, index;
        int want_capacity, want_count;
    };
    const Case cases[] = {
        {0, 0, 25, 26, 26},    // max(26, 0 + 10)
        {0, 0, 3, 10, 4},      // ten more slots are enough
        {4, 2, 3, 4, 4},       // room enough: capacity stays
        {10, 10, 10, 20, 11},  // one past the end of a full array
    };
    for (const Case &c : cases) {
        PtrArr a;
        ASSERT_EQ(Ptrarr_Init(&a, c.capacity), 1);
        for (int i = 0; i < c.count; ++i) Ptrarr_Set(&a, i, &x);
        EXPECT_EQ(Ptrarr_Set(&a, c.index, &x), nullptr) << "new slot: nothing stood there";
        EXPECT_EQ(a.capacity, c.want_capacity) << "index " << c.index;
        EXPECT_EQ(a.count, c.want_count);
        for (int i = c.count; i < c.index; ++i) EXPECT_EQ(a.items[i], nullptr) << "gap slot " << i;
        ExpectTailNull(a);
        Ptrarr_Free_Items(&a);
    }
}

TEST(PtrArr, SetReplacesAndReturnsThePreviousItem) {
    static char a1 = 'a', b1 = 'b';
    PtrArr a;
    Ptrarr_Set(&a, 0, &a1);
    EXPECT_EQ(Ptrarr_Set(&a, 0, &b1), &a1);
    EXPECT_EQ(Ptrarr_Get(&a, 0), &b1);
    EXPECT_EQ(Ptrarr_Set(&a, -1, &a1), nullptr);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(Ptrarr_Get(&a, 1), nullptr);
    EXPECT_EQ(Ptrarr_Get(&a, -1), nullptr);
    Ptrarr_Free_Items(&a);
}

TEST(PtrArr, InsertShiftsAndGrowsAFullArray) {
    static char letters[] = "ABCDEFGHIJZ";
    PtrArr *a = Ptrarr_New(10);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Ptrarr_Insert(a, i, &letters[i]), &letters[i]);
    EXPECT_EQ(a->capacity, 10);
    EXPECT_EQ(Ptrarr_Insert(a, 0, &letters[10]), &letters[10]);
    EXPECT_EQ(a->capacity, 20);
    EXPECT_EQ(Letters(*a), "ZABCDEFGHIJ");
    ExpectTailNull(*a);
    // Beyond the count: stored there, the slots between stay null.
    EXPECT_EQ(Ptrarr_Insert(a, 13, &letters[0]), &letters[0]);
    EXPECT_EQ(Letters(*a), "ZABCDEFGHIJ--A");
    EXPECT_EQ(Ptrarr_Insert(a, -1, &letters[0]), nullptr);
    Ptrarr_Delete(a);
}

TEST(PtrArr, RemoveClearsTheFreedSlot) {
    static char letters[] = "ABC";
    PtrArr a;
    for (int i = 0; i < 3; ++i) Ptrarr_Insert(&a, i, &letters[i]);
    EXPECT_EQ(Ptrarr_Remove(&a, 0), &letters[0]);
    EXPECT_EQ(Letters(a), "BC");
    EXPECT_EQ(Ptrarr_Remove(&a, 1), &letters[2]);   // the last item
    EXPECT_EQ(a.count, 1);
    ExpectTailNull(a);
    EXPECT_EQ(Ptrarr_Remove(&a, 1), nullptr);
    EXPECT_EQ(Ptrarr_Remove(&a, -1), nullptr);
    EXPECT_EQ(a.count, 1);
    Ptrarr_Free_Items(&a);
}

TEST(PtrArr, ReserveCutsTheCountAndFreesOnZero) {
    static char x = 'x';
    PtrArr a;
    for (int i = 0; i < 8; ++i) Ptrarr_Set(&a, i, &x);
    EXPECT_EQ(Ptrarr_Reserve(&a, 5), 1);
    EXPECT_EQ(a.capacity, 5);
    EXPECT_EQ(a.count, 5);
    EXPECT_EQ(Ptrarr_Reserve(&a, 30), 1);
    EXPECT_EQ(a.count, 5);
    ExpectTailNull(a);
    EXPECT_EQ(Ptrarr_Reserve(&a, 0), 1);
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.count, 0);
}

TEST(PtrArr, FailedGrowthLeavesTheArrayAsItWas) {
    static char letters[] = "ABCDEFGHIJZ";
    PtrArr a;
    for (int i = 0; i < 10; ++i) Ptrarr_Set(&a, i, &letters[i]);
    ASSERT_EQ(a.capacity, 10);
    Tracked_Fail_After(0, -1);
    EXPECT_EQ(Ptrarr_Insert(&a, 0, &letters[10]), nullptr);
    EXPECT_EQ(Ptrarr_Set(&a, 10, &letters[10]), nullptr);
    EXPECT_EQ(Ptrarr_Reserve(&a, 40), 0);
    EXPECT_EQ(Ptrarr_New(4), nullptr);
    Tracked_Fail_Reset();
    EXPECT_EQ(a.capacity, 10);
    EXPECT_EQ(Letters(a), "ABCDEFGHIJ");
    Ptrarr_Free_Items(&a);
}

TEST(PtrArr, SortPutsNullItemsLast) {
    static char A = 'A', B = 'B', C = 'C';
    PtrArr a;
    Ptrarr_Set(&a, 0, &B);
    Ptrarr_Set(&a, 1, nullptr);
    Ptrarr_Set(&a, 2, &A);
    Ptrarr_Sort(&a, CompareChars);
    EXPECT_EQ(Letters(a), "AB-");
    Ptrarr_Set(&a, 3, nullptr);
    Ptrarr_Set(&a, 4, &C);
    Ptrarr_Set(&a, 5, &A);
    Ptrarr_Sort(&a, CompareChars);
    EXPECT_EQ(Letters(a), "AABC--");
    Ptrarr_Free_Items(&a);
}

TEST(PtrArr, SearchesAnswerPositionOrInsertionPoint) {
    static int values[] = {10, 20, 30, 40, 50};
    PtrArr a;
    for (int i = 0; i < 5; ++i) Ptrarr_Set(&a, i, &values[i]);
    struct Case {
        int key;
        bool found;
        int index;
    };
    const Case cases[] = {
        {25, false, 2},   // between the second and the third
        {5, false, 0},    {55, false, 5},  {10, true, 0}, {50, true, 4}, {30, true, 2}, {40, true, 3},
    };
    for (const Case &c : cases) {
        const int *key = &c.key;
        int index = -7;
        void *item = Ptrarr_Bsearch(&a, key, CompareIntAddresses, &index);
        EXPECT_EQ(item != nullptr, c.found) << "key " << c.key;
        if (item != nullptr) {
            EXPECT_EQ(*static_cast<int *>(item), c.key);
        }
        EXPECT_EQ(index, c.index) << "key " << c.key;

        index = -7;
        item = Ptrarr_Find_Equal(&a, key, CompareIntAddresses, &index);
        EXPECT_EQ(item != nullptr, c.found);
        EXPECT_EQ(index, c.found ? c.index : 5) << "linear search: count when none";

        index = -7;
        item = Ptrarr_Find(&a, key, MatchInt, &index);
        EXPECT_EQ(item != nullptr, c.found);
        EXPECT_EQ(index, c.found ? c.index : 5);
    }
    PtrArr empty;
    int index = -7;
    const int key = 1;
    EXPECT_EQ(Ptrarr_Bsearch(&empty, &key, CompareIntAddresses, &index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Ptrarr_Find(&empty, &key, MatchInt, &index), nullptr);
    EXPECT_EQ(index, 0);
    Ptrarr_Free_Items(&a);
}

}  // namespace
