// Standard output and standard error in UTF-8: the program writes its texts in code page 850, the
// terminal (or the log of the environment that started it) reads UTF-8. Each stream becomes a
// stream of its own whose bytes are converted on their way to the file descriptor.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/layer.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

namespace {

// A stream's bytes as they leave it. The stream hands on whole lines (line-buffered) or whole
// calls (unbuffered), so a UTF-8 sequence of a path never comes in two pieces. The conversion takes
// no memory: the note that memory has run out goes this way too.
ssize_t Write_Converted(void *cookie, const char *data, size_t size) noexcept {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    const std::string_view text(data, size);
    char buffer[512];
    for (size_t pos = 0; pos < size;) {
        const size_t n = zqhost::Utf8_For_Terminal_Into(text, &pos, buffer, sizeof buffer);
        if (!zqhost::detail::Write_All(fd, buffer, n)) return -1;
    }
    return static_cast<ssize_t>(size);
}

FILE *Converting_Stream(int fd, int buffering) {
    cookie_io_functions_t io{};
    io.write = Write_Converted;
    FILE *f = fopencookie(reinterpret_cast<void *>(static_cast<intptr_t>(fd)), "w", io);
    // Standard output's buffer is the program's own: a stream that takes its buffer from the heap
    // when it first writes could not say that memory has run out.
    static char line_buffer[1 << 16];
    if (f) std::setvbuf(f, buffering == _IONBF ? nullptr : line_buffer, buffering, buffering == _IONBF ? 0 : sizeof line_buffer);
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
