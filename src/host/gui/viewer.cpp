// Print-list viewer and printer without a window: the closed print list is rendered to text into
// the layer's output folder (view-NNN.txt, print/<component>-NNN.txt) and noted in the transcript.
#include <cstdio>
#include <string>

#include "gui/gui.h"
#include "platform/layer.h"
#include "render/oli_model.h"

using namespace zqhost::detail;

namespace {

// A component identifier as a file name: letters, digits, '.', '-', '_' kept, others '_'.
std::string File_Safe(const char *s) {
    std::string out;
    for (const char *p = s ? s : ""; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        out += ok ? c : '_';
    }
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

// Renders path to text into dir/<stem>-NNN.txt (the first free number); the written path or "".
std::string Render_To(const std::string &dir, const std::string &stem, const char *path,
                      std::string &text) {
    zqhost::oli::Document doc;
    if (!zqhost::oli::Read_File(path, doc)) {
        for (const std::string &n : doc.notes) Note("print list: " + n);
        std::printf("zqhost: Druckliste %s kann nicht gelesen werden\n", path ? path : "(null)");
        return std::string();
    }
    for (const std::string &n : doc.notes) Note(std::string("print list ") + path + ": " + n);
    text = zqhost::oli::Render_Text(doc);
    if (dir.empty() || !Make_Dirs(dir)) return std::string();
    for (int k = 1; k < 100000; ++k) {
        char num[16];
        std::snprintf(num, sizeof num, "%03d", k);
        const std::string out = dir + "/" + stem + "-" + num + ".txt";
        if (Plat_Access(out.c_str(), 0) == 0) continue;
        FILE *f = std::fopen(out.c_str(), "wb");
        if (!f) break;
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !ok) break;
        return out;
    }
    std::printf("zqhost: Darstellung der Druckliste kann nicht in %s geschrieben werden\n", dir.c_str());
    return std::string();
}

}  // namespace

int Quick_OLI_View(const char *component, const char *path) {
    Ensure_Init();
    std::string text;
    const std::string out = Render_To(Out_Dir(), "view", path, text);
    Note(std::string("view ") + (component ? component : "") + " " + (path ? path : "") + " -> " +
         (out.empty() ? "(nicht geschrieben)" : out));
    Gui().last_view_text = text;
    return out.empty() ? -1 : 0;
}

int Quick_OLI_Print(const char *component, const char *path) {
    Ensure_Init();
    std::string text;
    const std::string dir = Out_Dir();
    const std::string out = Render_To(dir.empty() ? dir : dir + "/print", File_Safe(component), path, text);
    Note(std::string("print ") + (component ? component : "") + " " + (path ? path : "") + " -> " +
         (out.empty() ? "(nicht geschrieben)" : out));
    return out.empty() ? -1 : 0;
}
