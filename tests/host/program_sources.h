// The program's sources that a source rule checks: every C++ source and header below src (or the
// folder given), outside src/host, the layer whose own code reaches the system and whose texts are
// UTF-8. Calls f(path, path relative to src) for each, in the walk's order.
#pragma once

#include <filesystem>
#include <string>

namespace source_rule {

template <class F>
void For_Each_Program_Source(const std::filesystem::path &src, F f) {
    namespace fs = std::filesystem;
    for (const auto &e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), src);
        if (*rel.begin() == "host") continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
        f(e.path(), rel.generic_string());
    }
}

}  // namespace source_rule
