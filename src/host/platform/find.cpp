// Directory search with Windows wildcards (DOSFind*): the whole listing is taken at the first call,
// filtered and sorted, and handed out one name per call.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "zqhost/platform.h"

namespace {

struct FindState {
    std::vector<std::string> names;
    std::vector<int> is_dir;
    size_t next = 0;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' any run, '?' one character, ASCII case ignored.
bool Wild_Match(const char *pat, const char *s) {
    const char *star = nullptr, *resume = nullptr;
    while (*s) {
        if (*pat == '*') { star = pat++; resume = s; continue; }
        if (*pat == '?' || (*pat && Lower(*pat) == Lower(*s))) { ++pat; ++s; continue; }
        if (star) { pat = star + 1; s = ++resume; continue; }
        return false;
    }
    while (*pat == '*') ++pat;
    return *pat == '\0';
}

// Windows lets a pattern ending in ".*" match a name without any dot ("*.*" is every name).
bool Name_Matches(const std::string &pattern, const std::string &name) {
    if (Wild_Match(pattern.c_str(), name.c_str())) return true;
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos)
        return Wild_Match(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
    return false;
}

bool Hand_Out(DosFindRec *rec) {
    auto *st = reinterpret_cast<FindState *>(rec->state);
    if (!st || st->next >= st->names.size()) {
        // Nothing left: release at once, so a caller that forgets DOSFindClose leaks nothing.
        delete st;
        rec->state = 0;
        rec->name[0] = '\0';
        return false;
    }
    const std::string &n = st->names[st->next];
    const size_t len = std::min(n.size(), sizeof rec->name - 1);
    n.copy(rec->name, len);
    rec->name[len] = '\0';
    rec->is_directory = st->is_dir[st->next];
    ++st->next;
    return true;
}

int Find_First(const char *pattern, DosFindRec *rec, bool directories) {
    if (!rec) return 1;
    rec->name[0] = '\0';
    rec->is_directory = 0;
    rec->state = 0;
    if (!pattern || !*pattern) return 1;
    const std::string p = zqhost::detail::Normalise(pattern);
    const size_t slash = p.find_last_of('/');
    const std::string dir_part = slash == std::string::npos ? std::string() : p.substr(0, slash);
    const std::string wild = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string dir = dir_part.empty() && slash != std::string::npos
                          ? std::string("/")
                          : zqhost::detail::Resolve_Existing(dir_part.c_str());
    if (dir.empty()) dir.push_back('.');  // the current folder
    DIR *d = ::opendir(dir.c_str());
    if (!d) return 1;
    std::vector<std::string> found;
    while (struct dirent *e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!Name_Matches(wild, name)) continue;
        found.push_back(name);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    auto *st = new FindState;
    for (const std::string &name : found) {
        struct stat sb;
        const bool is_dir =
            ::stat((dir + "/" + name).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
        if (is_dir != directories) continue;
        st->names.push_back(name);
        st->is_dir.push_back(is_dir ? 1 : 0);
    }
    rec->state = reinterpret_cast<KveWord>(st);
    return Hand_Out(rec) ? 0 : 1;
}

}  // namespace

int DOSFindFirstFile(const char *pattern, DosFindRec *rec) { return Find_First(pattern, rec, false); }

int DOSFindFirstDirectory(const char *pattern, DosFindRec *rec) {
    return Find_First(pattern, rec, true);
}

int DOSFindNext(DosFindRec *rec) {
    if (!rec) return 1;
    return Hand_Out(rec) ? 0 : 1;
}

void DOSFindClose(DosFindRec *rec) {
    if (!rec) return;
    delete reinterpret_cast<FindState *>(rec->state);
    rec->state = 0;
}
