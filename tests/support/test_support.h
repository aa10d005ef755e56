// Test support: the streams, file readers and byte views that test programs share. A scratch stream
// whose bytes a test reads back (Capture), a read-only stream over a text (Input), a stream that
// collects what is written (Output), a file or stream read whole, and bytes shown with escapes so
// that a failed comparison reads.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace zq_test {

// A scratch stream in a temporary file (seekable, like a print-list file). text() gives every byte
// written so far and leaves the stream at its end for further writes.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;
    std::string text() const;

    FILE *f;  // the stream itself, for the writers under test
};

// A read-only stream over a copy of text; an empty text gives a stream that stands at its end.
class Input {
public:
    explicit Input(const std::string &text);
    ~Input();
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;
    FILE *get() const { return stream_; }
    std::string rest();  // what is left to read

private:
    std::string text_;
    FILE *stream_;
};

// A stream in memory that collects everything written to it.
class Output {
public:
    Output();
    ~Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    FILE *get() const { return stream_; }
    std::string text();  // everything written so far
    // Everything written, for a stream that the code under test closed itself (it is not closed
    // again).
    std::string closed_text();

private:
    char *data_ = nullptr;
    std::size_t size_ = 0;
    FILE *stream_;
};

// A scratch stream (temporary file) holding bytes, open for reading and writing at its start; the
// caller closes it.
FILE *Stream_Of(const std::string &bytes);

// A copy of an example environment (examples: its folder) in a new temporary folder `root`, for a
// run of the design program in this process: EXEC, DATA, DRAM and TEMP name the copy, the screen is
// the null backend without a script or display, one worker thread (the same requests in every run),
// and the working folder is the copy's project folder. The destructor leaves and removes it.
class ExampleCopy {
public:
    ExampleCopy(const char *prefix, const std::filesystem::path &examples);
    ~ExampleCopy();
    ExampleCopy(const ExampleCopy &) = delete;
    ExampleCopy &operator=(const ExampleCopy &) = delete;
    const std::filesystem::path root;
};

// The bytes of a file; empty when it cannot be read.
std::string Read_File(const std::string &path);

// Every byte of a stream from its start (the stream is rewound first and left at its end).
std::string Read_Stream(FILE *f);

// How much slower than usual the machine may be: ZQ_TEST_TIME_SCALE, a whole number of at least 1
// (1 when unset or no such number). The caps of the waits below and the ctest timeouts of the long
// tests are multiplied by it.
int Time_Scale();

// The cap of a wait for a state: minutes, so that a machine at five times its cores' load still
// gets there, times Time_Scale(). A wait that ends at the state costs no more than the state takes.
std::chrono::milliseconds State_Wait_Cap();

// Polls the condition every 20 ms until it holds (true) or the cap has passed (false after one
// last look). Never a guess of seconds: the test waits for what it needs to see.
template <typename F>
bool Eventually(F condition, std::chrono::milliseconds cap = State_Wait_Cap()) {
    const auto until = std::chrono::steady_clock::now() + cap;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// A new folder of the test's own under the temporary folder, named <name>_XXXXXX: two suites run at
// once (two builds, two clones on one machine) never share one. Empty when it cannot be made.
std::filesystem::path Own_Temp_Dir(const std::string &name);

// Bytes with printable ASCII as it is, a line end as "\n" followed by a real one, and every other
// byte as \xHH.
std::string Shown(const std::string &bytes);

// The bytes the process pid has read by its read calls so far ("rchar" of /proc/<pid>/io), the
// test's own process for 0; -1 when the system does not say. A child that has ended is asked before
// it is reaped (waitid with WNOWAIT). What a reading takes, counted rather than timed: the count
// does not grow with the machine's load.
long long Bytes_Read(int pid = 0);

// A joint commit's journal as the older formats have it: its lines of identities without the
// digests ("a b c d e f" becomes "a b d e", "a b c - - -" becomes "a b - -"), or, without_identities,
// its names alone, as the oldest format writes them.
std::string Journal_Of_Older_Format(const std::string &journal, bool without_identities = false);

}  // namespace zq_test

#ifdef ZQ_TEST_SOURCE_DIR
namespace zq_test {
// A golden file of the test program's own folder (golden/<name>).
inline std::string Golden(const std::string &name) {
    return Read_File(std::string(ZQ_TEST_SOURCE_DIR) + "/golden/" + name);
}
}  // namespace zq_test
#endif
