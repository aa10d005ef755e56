// Number texts of the host library: a value right-aligned in a field, or in the compact form of
// the load-combination factor texts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "zqhost/platform.h"

namespace {

// Flag bit of the compact form (contained in the word 882 the factor texts pass).
constexpr int kCompact = 0x100;

}  // namespace

char *formatNumber(double value, int flags, int width, int /*digits*/, int decimals, char *buffer) {
    if (!buffer) return nullptr;
    if (width < 0) width = 0;
    if (width > 200) width = 200;  // no caller asks for more; keeps the field bounded
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;  // beyond the precision of a double
    char text[512];
    const int n = std::isfinite(value) ? std::snprintf(text, sizeof text, "%.*f", decimals, value) : -1;
    if (n < 0 || n > PLAT_NUMBER_MAX) {
        const int w = width > 0 ? width : 1;
        std::memset(buffer, '*', static_cast<size_t>(w));
        buffer[w] = '\0';
        return buffer;
    }
    if (flags & kCompact) {
        size_t len = static_cast<size_t>(n);
        if (std::strchr(text, '.')) {
            while (len > 0 && text[len - 1] == '0') --len;
            if (len > 0 && text[len - 1] == '.') --len;
        }
        text[len] = '\0';
        if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
        std::memcpy(buffer, text, len + 1);
        return buffer;
    }
    std::sprintf(buffer, "%*s", width, text);  // bounded: text <= PLAT_NUMBER_MAX, width <= 200
    return buffer;
}
