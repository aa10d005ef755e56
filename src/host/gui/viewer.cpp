// Print-list viewer and printer without a window: the closed print list is rendered into the
// layer's output folder as text and as an A4 PDF (view-NNN.txt/.pdf, print/<component>-NNN.txt/.pdf)
// and noted in the transcript. Printing then hands the PDF to the configured print command
// (ZQHOST_PRINT_CMD, split at blanks, "%s" standing for the file; run without a shell).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"
#include "render/oli_model.h"
#include "render/oli_pages.h"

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

struct Rendering {
    std::string text;       // the text rendering (also kept for the test API)
    std::string txt_path;   // written files, empty when not written
    std::string pdf_path;
};

// Renders path into dir/<stem>-NNN.txt and .pdf, NNN the first number free for both. The page
// head names the position by the list's contents entry, else by head.
Rendering Render_To(const std::string &dir, const std::string &stem, const char *path, const std::string &head) {
    Rendering r;
    zqhost::oli::Document doc;
    if (!zqhost::oli::Read_File(path, doc)) {
        for (const std::string &n : doc.notes) Note("print list: " + n);
        std::printf("zqhost: Druckliste %s kann nicht gelesen werden\n", path ? path : "(null)");
        return r;
    }
    for (const std::string &n : doc.notes) Note(std::string("print list ") + path + ": " + n);
    r.text = zqhost::oli::Render_Text(doc);
    if (dir.empty() || !Make_Dirs(dir)) return r;
    std::string base;
    for (int k = 1; k < 100000 && base.empty(); ++k) {
        char num[16];
        std::snprintf(num, sizeof num, "%03d", k);
        const std::string b = dir + "/" + stem + "-" + num;
        if (Plat_Access((b + ".txt").c_str(), 0) != 0 && Plat_Access((b + ".pdf").c_str(), 0) != 0) base = b;
    }
    if (!base.empty()) {
        FILE *f = Open_New_Output(base + ".txt");
        const bool ok = f && std::fwrite(r.text.data(), 1, r.text.size(), f) == r.text.size();
        if (f && std::fclose(f) == 0 && ok) r.txt_path = base + ".txt";
    }
    if (r.txt_path.empty()) {
        std::printf("zqhost: Darstellung der Druckliste kann nicht in %s geschrieben werden\n", dir.c_str());
        return r;
    }
    zqhost::oli::PageOptions options;
    options.head = head;
    std::vector<std::string> notes;
    const int pages = zqhost::oli::Render_Pdf(doc, (base + ".pdf").c_str(), options, notes);
    for (const std::string &n : notes) Note(std::string("pages ") + path + ": " + n);
    if (pages > 0) r.pdf_path = base + ".pdf";
    else std::printf("zqhost: Druckliste %s kann nicht als PDF geschrieben werden\n", path);
    return r;
}

// Page head when the list names no position: the window's title, else the component.
std::string Head(const char *component) {
    const std::string &title = Gui().frame_title;
    return !title.empty() ? title : std::string(component ? component : "");
}

// The program of a command: a name without "/" is looked up along PATH.
std::string Find_Program(const std::string &name) {
    if (name.find('/') != std::string::npos) return name;
    const char *path = Env("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return name;
}

// Runs the configured print command on the PDF: the command is split at blanks and every "%s" in
// a word stands for the file, which is added as the last word when no word names it. No shell
// sees the file name. Answers the command's status (0 without a command).
int Run_Print_Command(const std::string &pdf) {
    const char *cmd = Env("ZQHOST_PRINT_CMD");
    if (!cmd || !*cmd) return 0;
    std::vector<std::string> words;
    bool named = false;
    const std::string c = cmd;
    for (size_t i = 0; i < c.size();) {
        while (i < c.size() && c[i] == ' ') ++i;
        size_t j = i;
        while (j < c.size() && c[j] != ' ') ++j;
        if (j > i) {
            std::string w = c.substr(i, j - i);
            for (size_t p = w.find("%s"); p != std::string::npos; p = w.find("%s", p + pdf.size())) {
                w.replace(p, 2, pdf);
                named = true;
            }
            words.push_back(w);
        }
        i = j;
    }
    if (words.empty()) return 0;
    if (!named) words.push_back(pdf);
    words[0] = Find_Program(words[0]);
    std::vector<const char *> argv;
    for (const std::string &w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const std::string log = pdf.substr(0, pdf.size() - 4) + ".log";
    const int status = Plat_Run(argv.data(), log.c_str());
    Note("print command " + words[0] + " -> status " + std::to_string(status));
    if (status != 0)
        std::printf("zqhost: Druckbefehl %s endete mit Status %d (Ausgabe in %s)\n", words[0].c_str(), status,
                    log.c_str());
    return status;
}

}  // namespace

namespace zqhost::detail {
std::string View_In_Window(const zqhost::oli::Document &doc, const std::string &head, const char *component,
                           const char *path);
}

int Quick_OLI_View(const char *component, const char *path) {
    Ensure_Init();
    if (Window_Open()) {
        // A person looks at the pages in the window.
        zqhost::oli::Document doc;
        if (!zqhost::oli::Read_File(path, doc)) {
            for (const std::string &n : doc.notes) Note("print list: " + n);
            Note(std::string("view ") + (component ? component : "") + " " + (path ? path : "") + " -> (nicht lesbar)");
            return -1;
        }
        Gui().last_view_text = zqhost::oli::Render_Text(doc);
        const std::string seen = View_In_Window(doc, Head(component), component, path);
        Note(std::string("view ") + (component ? component : "") + " " + (path ? path : "") + " in the window: " + seen);
        return 0;
    }
    const Rendering r = Render_To(Out_Dir(), "view", path, Head(component));
    Note(std::string("view ") + (component ? component : "") + " " + (path ? path : "") + " -> " +
         (r.txt_path.empty() ? "(nicht geschrieben)" : r.txt_path) + (r.pdf_path.empty() ? "" : ", " + r.pdf_path));
    Gui().last_view_text = r.text;
    return r.txt_path.empty() ? -1 : 0;
}

int Quick_OLI_Print(const char *component, const char *path) {
    Ensure_Init();
    const std::string dir = Out_Dir();
    const Rendering r = Render_To(dir.empty() ? dir : dir + "/print", File_Safe(component), path, Head(component));
    Note(std::string("print ") + (component ? component : "") + " " + (path ? path : "") + " -> " +
         (r.pdf_path.empty() ? "(nicht geschrieben)" : r.pdf_path));
    // Printing means the PDF: without it nothing was printed, and a failing print command is a
    // failure too.
    if (r.pdf_path.empty()) return -1;
    const int status = Run_Print_Command(r.pdf_path);
    if (Window_Open()) PrintMessage((std::string("Druckliste als PDF gespeichert: ") + r.pdf_path).c_str());
    return status == 0 ? 0 : -1;
}
