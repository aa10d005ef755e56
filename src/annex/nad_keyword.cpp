// Annex keyword search: finds a block's keyword line in an older source (a stored set of the older
// combined store or of an older position file) without running into the next stored set.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "annex/nad_file.h"
#include "annex/nad_scan.h"

namespace {
// Longest line the older sources hold; a longer line is read whole and compared by its head.
constexpr std::size_t kLineSize = 300;
}  // namespace

int Find_NAD_Keyword(FILE *file, const char *key, const char *stop_key, int *value) {
    if (!file || !key) return 0;
    const long start = std::ftell(file);
    const std::size_t key_len = std::strlen(key);
    const std::size_t stop_len = stop_key ? std::strlen(stop_key) : 0;
    char line[kLineSize];
    while (NAD_Read_Line(file, line, sizeof line)) {
        if (std::strncmp(line, key, key_len) == 0) {
            if (value) {
                const char *p = line + key_len;
                char *end = nullptr;
                errno = 0;
                const long v = std::strtol(p, &end, 10);
                if (end != p && errno != ERANGE && v >= INT_MIN && v <= INT_MAX) *value = static_cast<int>(v);
            }
            return 1;
        }
        if (stop_len > 0 && std::strncmp(line, stop_key, stop_len) == 0) {
            if (start >= 0) std::fseek(file, start, SEEK_SET);
            return 2;
        }
    }
    if (start >= 0) std::fseek(file, start, SEEK_SET);
    return 0;
}
