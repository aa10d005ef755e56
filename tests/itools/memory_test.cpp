// Memory layer: the guarded allocators' sizes, zeroing, matrix layout and block count, and the
// out-of-memory end (message shown, status 0, no loop when the message itself finds no memory).
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "extras/message.h"
#include "itools/memory.h"
#include "itools/tracked_alloc.h"

namespace {

TEST(GuardedAllocators, ReallocWithZeroFlagClearsOldContentsToo) {
    char *block = static_cast<char *>(Mem_Realloc(nullptr, 8, 0));
    std::memset(block, 'x', 8);
    block = static_cast<char *>(Mem_Realloc(block, 32, 1));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(block[i], 0) << "byte " << i;
    Mem_Free(&block);
}

TEST(GuardedAllocators, ZeroTotalGivesNullAndLeavesTheBlock) {
    Mem_Reset_Block_Count();
    EXPECT_EQ(Mem_Realloc(nullptr, 0, 0), nullptr);
    EXPECT_EQ(Mem_Block_Count(), 1);   // a null block counts even when nothing was handed out

    char *block = static_cast<char *>(Mem_Realloc(nullptr, 4, 0));
    std::memcpy(block, "abc", 4);
    EXPECT_EQ(Mem_Realloc(block, 0, 0), nullptr);
    EXPECT_STREQ(block, "abc");        // neither released nor changed
    Mem_Free(&block);
}

TEST(GuardedAllocators, ExtraBytesJoinEveryRequest) {
    EXPECT_EQ(Mem_Set_Extra(-5), 0);
    EXPECT_EQ(Mem_Calloc(0), nullptr);
    EXPECT_EQ(Mem_Set_Extra(16), 16);
    unsigned char *block = static_cast<unsigned char *>(Mem_Calloc(0));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(block[i], 0);   // all 16 bytes usable (ASan checks)
    Mem_Free(&block);
    Mem_Set_Extra(0);
}

TEST(GuardedAllocators, MatrixRowPointersAddressTheirRows) {
    Mem_Reset_Block_Count();
    double **m = Mem_Matrix(nullptr, 3, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Mem_Block_Count(), 1);
    // One block: three row pointers, then six doubles; rows start at doubles 0, 2 and 4.
    double *elements = reinterpret_cast<double *>(m + 3);
    EXPECT_EQ(m[0], elements);
    EXPECT_EQ(m[1], elements + 2);
    EXPECT_EQ(m[2], elements + 4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) m[i][j] = i * 10 + j;   // every element inside the block
    EXPECT_EQ(elements[5], 21);

    m = Mem_Matrix(m, 4, 3);   // resized: the rows follow the new shape
    EXPECT_EQ(m[3], reinterpret_cast<double *>(m + 4) + 9);
    m[3][2] = 1;
    EXPECT_EQ(Mem_Block_Count(), 1);
    Mem_Free(&m);
    EXPECT_EQ(Mem_Block_Count(), 0);
    EXPECT_EQ(m, nullptr);

    EXPECT_EQ(Mem_Matrix(nullptr, 0, 5), nullptr);
    EXPECT_EQ(Mem_Matrix(nullptr, 5, 0), nullptr);
}

TEST(GuardedAllocators, FreeOfNullLeavesTheCount) {
    Mem_Reset_Block_Count();
    char *p = nullptr;
    Mem_Free(&p);
    EXPECT_EQ(Mem_Block_Count(), 0);
    char *copy = Mem_Strdup("Lk 1");
    EXPECT_STREQ(copy, "Lk 1");
    EXPECT_EQ(Mem_Block_Count(), 1);
    Mem_Free(&copy);
    EXPECT_EQ(Mem_Block_Count(), 0);
    EXPECT_EQ(Mem_Strdup(nullptr), nullptr);
}

TEST(GuardedAllocators, CopyDoublesResizesAndCopies) {
    Mem_Reset_Block_Count();
    const double source[4] = {1.5, 2.5, 3.5, 4.5};
    double *array = nullptr;
    Mem_Copy_Doubles(2, &array, source);
    EXPECT_EQ(array[1], 2.5);
    Mem_Copy_Doubles(4, &array, source);
    EXPECT_EQ(array[3], 4.5);
    EXPECT_EQ(Mem_Block_Count(), 1);
    // Emptied to no doubles: the array becomes null and its block is given back (LeakSanitizer
    // would report it otherwise).
    Mem_Copy_Doubles(0, &array, source);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(Mem_Block_Count(), 0);
}

TEST(GuardedAllocators, StrdupFailureIsReturnedNotFatal) {
    Tracked_Fail_After(0, 1);
    EXPECT_EQ(Mem_Strdup("text"), nullptr);
    Tracked_Fail_Reset();
}

// The death tests run as a program without a screen: notes fall back to the console, which they
// route to standard error where EXPECT_EXIT reads it.
int no_screen;
void console_to_stderr() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Set_Message_Console_Fallback(&no_screen);
}

TEST(OutOfMemoryEnd, ShowsTheMessageAndExitsWithZero) {
    EXPECT_EXIT(
        {
            console_to_stderr();
            Tracked_Fail_After(0, 1);   // only the request itself fails
            Mem_Calloc(64);
            std::printf("returned\n");
        },
        testing::ExitedWithCode(0), "^Speicher nicht aussreichend!\n$");
}

TEST(OutOfMemoryEnd, EveryGuardedAllocatorEnds) {
    struct Case {
        const char *name;
        void (*call)();
        bool inject = true;   // Mem_Check is handed the null itself
    };
    const Case cases[] = {
        {"Mem_Realloc", [] { Mem_Realloc(nullptr, 10, 0); }},
        {"Mem_Calloc", [] { Mem_Calloc(10); }},
        {"Mem_Matrix", [] { Mem_Matrix(nullptr, 2, 2); }},
        {"Mem_Copy_Doubles", [] {
             double *a = nullptr;
             const double s[1] = {1};
             Mem_Copy_Doubles(1, &a, s);
         }},
        {"Mem_Check", [] { Mem_Check(nullptr); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                console_to_stderr();
                if (c.inject) Tracked_Fail_After(0, 1);
                c.call();
                std::exit(3);
            },
            testing::ExitedWithCode(0), "Speicher nicht aussreichend!");
    }
}

TEST(OutOfMemoryEnd, ShownWhateverMessageModeTheCallerChose) {
    // A caller collecting its messages into a list, dropping them, drawing them into the list
    // window, or with messages switched off: the end of the program is still said in words.
    struct Case {
        const char *name;
        void (*set_up)();
    };
    const Case cases[] = {
        {"collecting", [] {
             New_Message_List();
             Set_Message_Mode(MESSAGE_MODE_COLLECT);
         }},
        {"discarding", [] { Set_Message_Mode(MESSAGE_MODE_DISCARD); }},
        {"list window", [] { Set_Message_Mode(MESSAGE_MODE_WINDOW); }},
        {"messages off", [] { Message_Output_Off(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                console_to_stderr();
                c.set_up();
                Tracked_Fail_After(0, 1);
                Mem_Calloc(64);
                std::exit(3);
            },
            testing::ExitedWithCode(0), "^Speicher nicht aussreichend!\n$");
    }
}

TEST(OutOfMemoryEnd, EndsWithoutLoopingWhenTheMessageFindsNoMemory) {
    // Every request fails, the message's own 501-byte block included: the process must still
    // end with status 0 rather than recurse until the stack runs out.
    EXPECT_EXIT(
        {
            console_to_stderr();
            Tracked_Fail_After(0, -1);
            Mem_Realloc(nullptr, 100, 0);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(OutOfMemoryEnd, NegativeSizeIsNoRequest) {
    // size + extra below zero would wrap into an enormous request; it ends like a failure.
    EXPECT_EXIT(
        {
            console_to_stderr();
            Mem_Realloc(nullptr, -8, 0);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "Speicher nicht aussreichend!");
}

}  // namespace
