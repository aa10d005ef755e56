// Fixed-length text copies (zero-filled and blank-padded fields) and right trimming.
#include "itools/text_copies.h"

#include <cstring>

int Str_Trim_Right(char *text) {
    if (text == nullptr) return 0;
    int i = static_cast<int>(std::strlen(text)) - 1;
    for (; i >= 0; --i) {
        const char c = text[i];
        if (c == ' ') text[i] = '\0';
        else if (c != '\n' && c != '\r' && c != '\0') break;
    }
    return i;
}

char *Str_Copy_Zero_Fill(char *destination, const char *source, unsigned size) {
    if (destination == nullptr || source == nullptr || size == 0) return destination;
    const std::size_t n = strnlen(source, size - 1);
    std::memmove(destination, source, n);
    std::memset(destination + n, 0, size - n);
    return destination;
}

char *Str_Copy_Blank_Pad(char *destination, const char *source, unsigned size) {
    if (destination == nullptr || source == nullptr || size == 0) return destination;
    const std::size_t n = strnlen(source, size);
    std::memmove(destination, source, n);
    std::memset(destination + n, ' ', size - n);
    destination[size] = '\0';
    return destination;
}
