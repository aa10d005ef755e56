// Processes and windows of the environment's tools. Programs start with an argument vector through
// posix_spawn, never through a shell, so paths with blanks or shell signs stay plain arguments.
// A running child started for one of the environment's tools counts as that tool's window, and so
// does a window file "<pid>.win" (first line: the title bytes) of a live process in ZQHOST_WINDOWS.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "zqhost/platform.h"

namespace {

// The environment's tools and the titles of their windows (code page 1252 bytes, as the program
// compares them).
struct ToolWindow {
    const char *program;
    const char *title;
};
const ToolWindow kToolWindows[] = {
    {"DarUzuve.exe", "KVE - Schnittgr\xF6\xDF" "enauswahl"},
    {"KVOSelct.exe", "KVE - Bauteilauswahl"},
    {"Grivel.exe", "KVE - Planbearbeitung"},
};

struct Children {
    std::map<pid_t, std::string> running;  // pid -> program base name
    std::mutex lock;
};

Children &children() {
    static Children *c = new Children;
    return *c;
}

std::string Base_Name(const std::string &path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Status as the callers expect it: the exit status, or 128 + the signal number.
int Decode_Status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// What a waited-for child may say on its standard output: the first this many bytes are kept.
constexpr size_t kSaidMax = 16 * 1024;

// Takes what stands in the pipe (non-blocking) into said, up to kSaidMax bytes; the rest is read
// and dropped, so that the child never waits on a full pipe.
void Gather(int fd, std::string &said) {
    if (fd < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        const size_t room = said.size() < kSaidMax ? kSaidMax - said.size() : 0;
        said.append(buf, std::min(static_cast<size_t>(n), room));
    }
}

// Waits for the child in short steps: a run asked to end (a stop signal) ends at the next step
// instead of when the program it started ends. What the child writes into the pipe fd (when one
// is given) is gathered into said meanwhile.
int Wait_Child(pid_t pid, int fd = -1, std::string *said = nullptr) {
    int status = 0;
    std::string dropped;
    for (;;) {
        Gather(fd, said ? *said : dropped);
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            Gather(fd, said ? *said : dropped);
            return Decode_Status(status);
        }
        if (r < 0 && errno != EINTR) return -1;
        Plat_Stop_Point();
        const timespec step{0, 5 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
}

zqhost::detail::Tool_Said_Shower g_tool_said = nullptr;

// argv as posix_spawn wants it; argv[0] falls back to the program path.
std::vector<char *> Arg_Vector(const char *path, const char *const argv[]) {
    std::vector<char *> v;
    if (argv) {
        for (size_t i = 0; argv[i]; ++i) v.push_back(const_cast<char *>(argv[i]));
    }
    if (v.empty()) v.push_back(const_cast<char *>(path));
    v.push_back(nullptr);
    return v;
}

pid_t Spawn(const std::string &program, const char *const argv[], const char *log_path,
            const char *dir = nullptr, int out_fd = -1) {
    // Every name is made before the file actions, so no early return or failed allocation leaves
    // them without their destroy.
    std::vector<char *> args = Arg_Vector(program.c_str(), argv);
    const std::string log = log_path && *log_path ? zqhost::detail::Resolve_For_Write(log_path) : std::string();
    // The working folder last: the log and the program are named from the caller's folder.
    std::string folder, started = program;
    if (dir && *dir) {
        char full[4096];
        if (!Plat_Full_Path(full, program.c_str(), sizeof full)) return -1;
        started = full;
        folder = zqhost::detail::Resolve_Existing(dir);
    }
    // The child sees the environment with the test overrides (TEMP, EXEC, ...) applied.
    const std::vector<std::string> env = zqhost::detail::Child_Environment();
    std::vector<char *> envp;
    for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (!log.empty()) {
        // The log is made new, never written through what stands under its name: the log an
        // earlier run left (a regular file of one name) goes first; anything else there (a link, a
        // FIFO, a second name of a file elsewhere) stays, and the program's output is dropped.
        const bool free = Plat_Own_File(log.c_str(), nullptr, nullptr) == 1 ? ::unlink(log.c_str()) == 0
                                                                           : Plat_Own_File(log.c_str(), nullptr, nullptr) == 0;
        posix_spawn_file_actions_addopen(&actions, 1, free ? log.c_str() : "/dev/null",
                                         free ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW : O_WRONLY, 0666);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The run ignores SIGPIPE (its terminal may go); the program it starts gets the default, as it
    // would from a shell, and no signal the run holds back for a moment.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::fflush(nullptr);  // no buffered output of ours is written twice
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, started.c_str(), &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Programs that tests run in-process in place of a child (zqhost::test::on_spawn): by base name,
// any case.
struct Spawn_Handlers {
    std::vector<std::pair<std::string, zqhost::detail::Spawn_Handler>> list;
    std::mutex lock;
};

Spawn_Handlers &spawn_handlers() {
    static Spawn_Handlers *h = new Spawn_Handlers;
    return *h;
}

// The handler for program's base name, or an empty function.
zqhost::detail::Spawn_Handler Handler_For(const std::string &program) {
    Spawn_Handlers &h = spawn_handlers();
    std::lock_guard<std::mutex> g(h.lock);
    const std::string base = Base_Name(zqhost::detail::Normalise(program.c_str()));
    for (const auto &[name, fn] : h.list)
        if (zqhost::detail::Same_Name_Ignoring_Case(name, base)) return fn;
    return {};
}

std::vector<std::string> Arg_Texts(const char *path, const char *const argv[]) {
    std::vector<std::string> v;
    if (argv)
        for (size_t i = 0; argv[i]; ++i) v.emplace_back(argv[i]);
    if (v.empty()) v.emplace_back(path);
    return v;
}

// Process ids handed out for in-process programs started with mode 2: never a real process.
int g_fake_pid = 0x7ff00000;

bool Pid_Alive(pid_t pid) {
    if (pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool Title_Starts_With(const std::string &title, const char *want, int n) {
    if (n <= 0) return false;
    const size_t len = std::strlen(want);
    const size_t k = static_cast<size_t>(n) < len ? static_cast<size_t>(n) : len;
    if (title.size() < k) return false;
    return std::memcmp(title.data(), want, k) == 0;
}

}  // namespace

namespace zqhost::detail {

void Set_Spawn_Handler(const std::string &name, Spawn_Handler fn) {
    Spawn_Handlers &h = spawn_handlers();
    std::lock_guard<std::mutex> g(h.lock);
    for (auto it = h.list.begin(); it != h.list.end(); ++it) {
        if (Same_Name_Ignoring_Case(it->first, name)) {
            h.list.erase(it);
            break;
        }
    }
    if (fn) h.list.emplace_back(name, std::move(fn));
}

void Set_Tool_Said_Shower(Tool_Said_Shower fn) { g_tool_said = fn; }

void Clear_Spawn_Handlers() {
    Spawn_Handlers &h = spawn_handlers();
    std::lock_guard<std::mutex> g(h.lock);
    h.list.clear();
}

void Reap_Children() {
    Children &c = children();
    std::lock_guard<std::mutex> g(c.lock);
    for (auto it = c.running.begin(); it != c.running.end();) {
        int status = 0;
        pid_t r = ::waitpid(it->first, &status, WNOHANG);
        if (r == it->first || (r < 0 && errno == ECHILD)) it = c.running.erase(it);
        else ++it;
    }
}

bool Children_Running() {
    Reap_Children();
    Children &c = children();
    std::lock_guard<std::mutex> g(c.lock);
    return !c.running.empty();
}

}  // namespace zqhost::detail

int Plat_Run_In(const char *const argv[], const char *log_path, const char *dir) {
    if (!argv || !argv[0] || !*argv[0]) return -1;
    if (const auto fn = Handler_For(argv[0])) {
        zqhost::detail::Note(std::string("run (in-process) ") + argv[0]);
        return fn(Arg_Texts(argv[0], argv));
    }
    const std::string program = zqhost::detail::Resolve_Existing(argv[0]);
    const pid_t pid = Spawn(program, argv, log_path, dir);
    if (pid < 0) return -1;
    return Wait_Child(pid);
}

int Plat_Run(const char *const argv[], const char *log_path) { return Plat_Run_In(argv, log_path, nullptr); }

int KVESpawnv(int mode, const char *path, const char *const argv[]) {
    if (!path || !*path) return -1;
    if (const auto fn = Handler_For(path)) {
        // A test's stand-in runs to its end here; a negative answer is a start that failed.
        zqhost::detail::Note("spawn (in-process) " + Base_Name(zqhost::detail::Normalise(path)));
        const int status = fn(Arg_Texts(path, argv));
        if (status < 0) return -1;
        return mode == 0 ? status : mode == 2 ? g_fake_pid++ : 0;
    }
    const std::string program = zqhost::detail::Resolve_Existing(path);
    zqhost::detail::Note("spawn " + std::string(mode == 0 ? "wait " : mode == 1 ? "nowait " : "pid ") +
                         program);
    if (mode == 0) {
        // The program waited for: what it says on its standard output is gathered through a pipe
        // and shown to the person once it has ended.
        int out[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC) != 0) out[0] = out[1] = -1;
        if (out[0] >= 0) ::fcntl(out[0], F_SETFL, O_NONBLOCK);
        const pid_t pid = Spawn(program, argv, nullptr, nullptr, out[1]);
        if (out[1] >= 0) ::close(out[1]);
        std::string said;
        const int status = pid < 0 ? -1 : Wait_Child(pid, out[0], &said);
        if (out[0] >= 0) ::close(out[0]);
        if (!said.empty()) {
            if (g_tool_said) g_tool_said(Base_Name(program), said);
            else std::fwrite(said.data(), 1, said.size(), stdout);
        }
        return status;
    }
    const pid_t pid = Spawn(program, argv, nullptr);
    if (pid < 0) return -1;
    {
        Children &c = children();
        std::lock_guard<std::mutex> g(c.lock);
        c.running[pid] = Base_Name(program);
    }
    return mode == 2 ? static_cast<int>(pid) : 0;
}

int CheckKVEProcess(int pid) {
    zqhost::detail::Reap_Children();
    Children &c = children();
    {
        std::lock_guard<std::mutex> g(c.lock);
        if (c.running.count(static_cast<pid_t>(pid))) return 0;
    }
    return 1;
}

int ShowKVEProcessWindow(int pid, int how) {
    zqhost::detail::Note("show-window " + std::to_string(pid) + " " + std::to_string(how));
    return CheckKVEProcess(pid) == 0 ? 1 : 0;
}

int FindKVEWindow(const char *title, int n) {
    if (!title || n <= 0) return 0;
    zqhost::detail::Reap_Children();
    {
        Children &c = children();
        std::lock_guard<std::mutex> g(c.lock);
        for (const auto &[pid, name] : c.running) {
            for (const ToolWindow &t : kToolWindows) {
                if (zqhost::detail::Same_Name_Ignoring_Case(name, t.program) &&
                    Title_Starts_With(t.title, title, n))
                    return 1;
            }
        }
    }
    // Window files of other processes: <dir>/<pid>.win with the title bytes as first line.
    std::string dir;
    if (const char *w = zqhost::detail::Env("ZQHOST_WINDOWS"); w && *w) dir = w;
    else if (const char *t = zqhost::detail::Env("TEMP"); t && *t) dir = std::string(t) + "/.kvewindows";
    else return 0;
    dir = zqhost::detail::Resolve_Existing(dir.c_str());
    DIR *d = ::opendir(dir.c_str());
    if (!d) return 0;
    int found = 0;
    while (!found) {
        struct dirent *e = ::readdir(d);
        if (!e) break;
        char *end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || std::strcmp(end, ".win") != 0) continue;
        if (!Pid_Alive(static_cast<pid_t>(pid))) continue;
        FILE *f = std::fopen((dir + "/" + e->d_name).c_str(), "rb");
        if (!f) continue;
        char line[512];
        std::string text;
        if (std::fgets(line, sizeof line, f)) text = line;
        std::fclose(f);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (Title_Starts_With(text, title, n)) found = 1;
    }
    ::closedir(d);
    return found;
}
