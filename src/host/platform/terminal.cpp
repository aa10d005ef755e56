// Standard output and standard error in UTF-8: the program writes its texts in code page 850, the
// terminal (or the log of the environment that started it) reads UTF-8. Each stream becomes a
// stream of its own whose bytes are converted on their way to the file descriptor.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "zqhost/platform.h"
#include "zqhost/text_in.h"

namespace {

// Writes all of text to fd; false when the descriptor takes no more.
bool Write_All(int fd, const std::string &text) {
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A stream's bytes as they leave it. The stream hands on whole lines (line-buffered) or whole
// calls (unbuffered), so a UTF-8 sequence of a path never comes in two pieces.
ssize_t Write_Converted(void *cookie, const char *data, size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    if (!Write_All(fd, zqhost::Utf8_For_Terminal(std::string_view(data, size)))) return -1;
    return static_cast<ssize_t>(size);
}

FILE *Converting_Stream(int fd, int buffering) {
    cookie_io_functions_t io{};
    io.write = Write_Converted;
    FILE *f = fopencookie(reinterpret_cast<void *>(static_cast<intptr_t>(fd)), "w", io);
    if (f) std::setvbuf(f, nullptr, buffering, buffering == _IONBF ? 0 : 1 << 16);
    return f;
}

}  // namespace

void Plat_Terminal_Utf8(void) {
    static bool done = false;
    if (done) return;
    done = true;
    std::fflush(stdout);
    std::fflush(stderr);
    // Where no stream can be made, the stream stays as it was: its texts in code page 850.
    if (FILE *out = Converting_Stream(STDOUT_FILENO, _IOLBF)) stdout = out;
    if (FILE *err = Converting_Stream(STDERR_FILENO, _IONBF)) stderr = err;
}
