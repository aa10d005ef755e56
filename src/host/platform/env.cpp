// Environment of the host layer: environment values with test overrides, the current-object
// queries, the user settings, the program's stdio table, the output folder and the transcript.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "zqhost/platform.h"

KveStdioTable *KVE_STDIO_FCT = nullptr;

extern char **environ;

namespace zqhost::detail {
namespace {

struct EnvState {
    // name -> value; nullopt hides a process value
    std::map<std::string, std::optional<std::string>> overrides;
    // Values handed out stay valid until changed: keep every text ever returned for a name.
    std::map<std::string, std::string> returned;
    std::vector<std::string> transcript;
    std::string out_dir;
    bool transcript_registered = false;
    std::mutex lock;
};

EnvState &state() {
    static EnvState *s = new EnvState;  // never destroyed: used from atexit handlers
    return *s;
}

void Write_Transcript_At_Exit() {
    EnvState &s = state();
    if (s.transcript.empty()) return;
    const std::string dir = Out_Dir();
    if (dir.empty()) return;
    FILE *f = Open_New_Output(dir + "/transcript.txt");
    if (!f) return;
    for (const std::string &line : s.transcript) std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
}

}  // namespace

const char *Env(const char *name) {
    if (!name || !*name) return nullptr;
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.overrides.find(name);
    if (it != s.overrides.end()) {
        if (!it->second) return nullptr;
        std::string &slot = s.returned[name];
        if (slot != *it->second) slot = *it->second;
        return slot.c_str();
    }
    return std::getenv(name);
}

void Set_Env_Override(const char *name, const char *value) {
    if (!name) return;
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (value) s.overrides[name] = std::string(value);
    else s.overrides[name] = std::nullopt;
    s.out_dir.clear();  // ZQHOST_OUT or TEMP may have changed
}

void Clear_Env_Overrides() {
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.overrides.clear();
    s.out_dir.clear();
}

std::vector<std::string> Child_Environment() {
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<std::string> out;
    for (char **e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!s.overrides.count(name)) out.push_back(entry);
    }
    for (const auto &[name, value] : s.overrides)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

std::string Out_Dir() {
    EnvState &s = state();
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.out_dir.empty()) return s.out_dir;
    }
    std::string dir;
    if (const char *o = Env("ZQHOST_OUT"); o && *o) dir = Normalise(o);
    else if (const char *t = Env("TEMP"); t && *t) dir = Normalise(t) + "/zqhost";
    else dir = "./zqhost-out";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!Make_Dirs(dir)) {
        std::printf("zqhost: Ausgabeordner %s kann nicht angelegt werden\n", dir.c_str());
        return std::string();
    }
    std::lock_guard<std::mutex> g(s.lock);
    s.out_dir = dir;
    return dir;
}

void Note(const std::string &line) {
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.transcript_registered) {
        s.transcript_registered = true;
        std::atexit([] {
            // A run whose memory ran out ends here too: the transcript then stays unwritten.
            try {
                Write_Transcript_At_Exit();
            } catch (const std::bad_alloc &) {
            }
        });
    }
    s.transcript.push_back(line);
}

const std::vector<std::string> &Transcript() { return state().transcript; }

void Clear_Transcript() {
    EnvState &s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.transcript.clear();
}

}  // namespace zqhost::detail

using namespace zqhost::detail;

const char *KVEGetEnv(const char *name) { return Env(name); }
const char *Plat_Getenv(const char *name) { return Env(name); }

void KVESetStdioFctPtr(KveStdioTable *table) { KVE_STDIO_FCT = table; }

namespace {

// A current-object text: the variable's value, or the fixed default when unset.
const char *Object_Text(const char *var, const char *fallback) {
    const char *v = Env(var);
    return v ? v : fallback;
}

}  // namespace

const char *CurOb_Privat_Datapath(void) {
    const char *v = Env("ZQHOST_PRIVDATA");
    if (v) return *v ? v : nullptr;  // set but empty: no private data path
#ifdef ZQHOST_DEFAULT_PRIVDATA
    return ZQHOST_DEFAULT_PRIVDATA;
#else
    return nullptr;
#endif
}

int CurOb_Application_Number(void) {
    const char *v = Env("ZQHOST_APPNO");
    if (v && *v) {
        char *end = nullptr;
        long n = std::strtol(v, &end, 10);
        if (end != v && n > 0 && n < 1000000) return static_cast<int>(n);
    }
    return 771;
}

int CurOb_Object_Id(void) {
    const char *v = Env("ZQHOST_OBJECT_ID");
    return v && *v ? std::atoi(v) : 1;
}
const char *CurOb_Filername(void) { return Object_Text("ZQHOST_OBJECT_FILER", "ZQ"); }
const char *CurOb_Basicname(void) { return Object_Text("ZQHOST_OBJECT_BASIC", "B001"); }
const char *CurOb_Suffixname(void) { return Object_Text("ZQHOST_OBJECT_SUFFIX", "_01"); }
const char *CurOb_Programname(void) { return Object_Text("ZQHOST_OBJECT_PROGRAM", "ZQ-EC2"); }
const char *CurOb_Programstring(void) {
    return Object_Text("ZQHOST_OBJECT_PROGRAMSTRING", "ZQ-EC2 - Bemessung");
}
const char *CurOb_Versionstring(void) { return Object_Text("ZQHOST_OBJECT_VERSION", "1.0"); }

int KVEGetUserString(const char *key, char *buffer, int size) {
    if (!key || !*key || !buffer || size < 1) return 0;
    buffer[0] = '\0';
    const char *file = Env("ZQHOST_USERSETTINGS");
    if (!file || !*file) return 0;
    FILE *f = Plat_Fopen(file, "r");
    if (!f) {
        static std::string reported;  // one line per missing file, not one per key
        if (reported != file) {
            reported = file;
            std::printf("zqhost: Benutzereinstellungen %s fehlen\n", file);
        }
        return 0;
    }
    const size_t klen = std::strlen(key);
    char line[1024];
    int found = 0;
    while (!found && std::fgets(line, sizeof line, f)) {
        size_t n = std::strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        if (n > klen && std::strncmp(line, key, klen) == 0 && line[klen] == '=') {
            std::snprintf(buffer, static_cast<size_t>(size), "%s", line + klen + 1);
            found = 1;
        }
    }
    std::fclose(f);
    return found;
}

void zqhost::detail::Reset_Platform() {
    Clear_Env_Overrides();
    Clear_Transcript();
    Reap_Children();
    Clear_Spawn_Handlers();
}
