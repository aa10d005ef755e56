// platform_rule: program code reaches the operating system only through the host layer. Scans
// every source below src/ outside src/host for raw calls of the C runtime and POSIX (files by
// name, environment, clocks, temporary names, directories, threads, processes) and lists each hit
// as file:line. Comments and string literals are not scanned; member calls (x.remove(), p->time())
// and the std::remove algorithm are allowed.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "program_sources.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kForbidden = {
    "fopen", "freopen", "remove", "rename", "access", "_access", "unlink", "_unlink",
    "system", "popen", "clock", "time", "localtime", "localtime_r", "gmtime", "getenv",
    "secure_getenv", "tmpnam", "tempnam", "mkstemp", "mkdtemp", "GetTempFileNameA",
    "DeleteFileA", "opendir", "readdir", "closedir", "_findfirst", "getcwd", "_fullpath",
    "_splitpath", "chdir", "mkdir", "rmdir", "pthread_create", "_beginthread", "_endthread",
    "fork", "execv", "execvp", "execve", "execl", "execlp", "posix_spawn", "posix_spawnp",
    "sleep", "usleep", "nanosleep"};
// Library types and namespaces that reach the same services.
const std::vector<std::string> kForbiddenQualified = {"std::thread", "std::jthread", "std::async",
                                                      "std::filesystem", "std::chrono::system_clock",
                                                      "std::chrono::steady_clock",
                                                      "std::this_thread::sleep_for"};

// The text with comments, string and character literals blanked (line ends kept).
std::string Code_Only(const std::string &s) {
    std::string out = s;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i], n = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (st) {
            case Code:
                if (c == '/' && n == '/') { st = Line; out[i] = ' '; }
                else if (c == '/' && n == '*') { st = Block; out[i] = ' '; }
                else if (c == '"') st = Str;
                else if (c == '\'') st = Chr;
                break;
            case Line:
                if (c == '\n') st = Code; else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && n == '/') { out[i] = out[i + 1] = ' '; ++i; st = Code; }
                else if (c != '\n') out[i] = ' ';
                break;
            case Str:
            case Chr:
                if (c == '\\') { out[i] = ' '; if (i + 1 < s.size() && s[i + 1] != '\n') out[++i] = ' '; }
                else if ((st == Str && c == '"') || (st == Chr && c == '\'')) st = Code;
                else if (c != '\n') out[i] = ' ';
                break;
        }
    }
    return out;
}

bool Ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<std::string> Scan(const fs::path &file, const std::string &rel) {
    std::ifstream in(file, std::ios::binary);
    const std::string code =
        Code_Only(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::vector<std::string> hits;
    auto line_of = [&code](size_t pos) {
        size_t l = 1;
        for (size_t k = 0; k < pos; ++k) l += code[k] == '\n';
        return l;
    };
    for (size_t i = 0; i < code.size(); ++i) {
        if (!Ident(code[i]) || (i > 0 && Ident(code[i - 1]))) continue;
        size_t j = i;
        while (j < code.size() && Ident(code[j])) ++j;
        const std::string word = code.substr(i, j - i);
        size_t k = j;
        while (k < code.size() && (code[k] == ' ' || code[k] == '\t')) ++k;
        if (kForbidden.count(word) && k < code.size() && code[k] == '(') {
            // What stands before the name decides: a member call (x.f(), p->f()), the algorithm
            // std::remove, a member of another class (Foo::remove) or a declaration of our own
            // function (a type before the name) is no raw call.
            size_t b = i;
            while (b > 0 && (code[b - 1] == ' ' || code[b - 1] == '\t')) --b;
            const bool member = (b >= 1 && code[b - 1] == '.') || (b >= 2 && code.compare(b - 2, 2, "->") == 0);
            bool std_remove = false, other_scope = false, declared = false;
            if (b >= 2 && code.compare(b - 2, 2, "::") == 0) {
                size_t q = b - 2;
                while (q > 0 && Ident(code[q - 1])) --q;
                const std::string scope = code.substr(q, b - 2 - q);
                std_remove = scope == "std" && word == "remove";
                other_scope = !scope.empty() && scope != "std";
            } else if (b > 0) {
                size_t t = b;
                if (code[t - 1] == '*' || code[t - 1] == '&') {
                    while (t > 0 && (code[t - 1] == '*' || code[t - 1] == '&' || code[t - 1] == ' ')) --t;
                }
                size_t q = t;
                while (q > 0 && Ident(code[q - 1])) --q;
                const std::string prev = code.substr(q, t - q);
                static const std::set<std::string> kKeywords = {"return", "else", "do", "case",
                                                                "throw", "co_return", "not"};
                declared = !prev.empty() && !std::isdigit(static_cast<unsigned char>(prev[0])) &&
                           !kKeywords.count(prev);
            }
            if (!member && !std_remove && !other_scope && !declared)
                hits.push_back(rel + ":" + std::to_string(line_of(i)) + ": " + word + "(");
        }
        i = j - 1;
    }
    for (const std::string &q : kForbiddenQualified) {
        for (size_t p = code.find(q); p != std::string::npos; p = code.find(q, p + 1))
            hits.push_back(rel + ":" + std::to_string(line_of(p)) + ": " + q);
    }
    return hits;
}

}  // namespace

int main(int argc, char **argv) {
    const fs::path src = argc > 1 ? fs::path(argv[1]) : fs::path(ZQ_TEST_SOURCE_DIR) / "../../src";
    std::vector<std::string> hits;
    source_rule::For_Each_Program_Source(src, [&](const fs::path &path, const std::string &rel) {
        for (const std::string &h : Scan(path, rel)) hits.push_back(h);
    });
    for (const std::string &h : hits) std::printf("%s\n", h.c_str());
    if (!hits.empty()) {
        std::printf("platform_rule: %zu raw system call(s) outside src/host; use the Plat_* functions "
                    "and host names of <zqhost/platform.h>\n", hits.size());
        return 1;
    }
    std::printf("platform_rule: src/ reaches the system only through the host layer\n");
    return 0;
}
