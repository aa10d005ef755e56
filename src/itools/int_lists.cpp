// Lists of integers as German text: consecutive values joined into ranges ("3 bis 5"), the last
// value always joined with "und".
#include "itools/int_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/memory.h"
#include "itools/numeric.h"

namespace {

// The list buffer: resized on each call, never released (guarded allocators).
char *list_buffer = nullptr;

void append_value(std::string &text, int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    text += digits;
}

}  // namespace

const char *Int_List_Text(int count, const int values[]) {
    static char empty[1] = "";
    if (count < 1 || values == nullptr) return empty;

    // Room for every value with its sign and separator: (digits + 10) per value and 25 more.
    long long largest = 0;
    for (int i = 0; i < count; ++i) {
        const long long a = std::llabs(static_cast<long long>(values[i]));
        if (a > largest) largest = a;
    }
    const int digits = Digit_Count(largest > 2147483647LL ? 2147483647 : static_cast<int>(largest));
    const long long size = (digits + 10LL) * count + 25;
    if (size > 2147483647LL) Mem_Out_Of_Memory();
    list_buffer = static_cast<char *>(Mem_Realloc(list_buffer, static_cast<int>(size), 0));

    std::string text;
    for (int i = 0; i < count;) {
        append_value(text, values[i]);
        text += ", ";
        // Absorb following values that go on by one, but never the last value of the list.
        int j = i;
        while (j + 1 < count - 1 && static_cast<long long>(values[j + 1]) == values[j] + 1LL) ++j;
        if (j > i) {
            text.resize(text.size() - 2);
            text += " bis ";
            append_value(text, values[j]);
            text += ", ";
        }
        i = j + 1;
    }
    text.resize(text.size() - 2);
    const std::size_t comma = text.rfind(',');
    if (comma != std::string::npos) text.replace(comma, 1, " und");

    std::snprintf(list_buffer, static_cast<std::size_t>(size), "%s", text.c_str());
    return list_buffer;
}
