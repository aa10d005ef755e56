// zq-oli-render: renders a print list to plain text (--txt), to A4 pages as a PDF (--pdf) or as
// one PNG per page (--png), or lists its page-layout records (--records). Text goes to standard
// output or to the file named with -o; the PDF to -o or beside the list (".pdf"), the PNG pages to
// "<-o or the list's name>-NNN.png". What the reader or the page renderer had to skip is listed
// afterwards on standard output.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/oli_model.h"
#include "render/oli_pages.h"

namespace {

int Usage() {
    std::printf("Aufruf: zq-oli-render --txt|--pdf|--png|--records DRUCKLISTE [-o AUSGABE]\n");
    return 2;
}

// The list's path without its extension (the stem of default output names).
std::string Stem(const std::string &path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

int Write_Text(const std::string &text, const char *output) {
    if (!output) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    FILE *f = std::fopen(output, "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        if (f) std::fclose(f);
        std::printf("zq-oli-render: %s kann nicht geschrieben werden\n", output);
        return 1;
    }
    if (std::fclose(f) != 0) {
        std::printf("zq-oli-render: %s kann nicht geschrieben werden\n", output);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const char *mode = nullptr, *input = nullptr, *output = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--txt") == 0 || std::strcmp(argv[k], "--records") == 0 ||
            std::strcmp(argv[k], "--pdf") == 0 || std::strcmp(argv[k], "--png") == 0) {
            if (mode) return Usage();
            mode = argv[k];
        } else if (std::strcmp(argv[k], "-o") == 0 && k + 1 < argc) {
            output = argv[++k];
        } else if (argv[k][0] == '-') {
            return Usage();
        } else if (!input) {
            input = argv[k];
        } else {
            return Usage();
        }
    }
    if (!mode || !input) return Usage();
    zqhost::oli::Document doc;
    if (!zqhost::oli::Read_File(input, doc)) {
        std::printf("zq-oli-render: %s kann nicht gelesen werden\n", input);
        return 1;
    }
    int rc = 0;
    std::vector<std::string> notes = doc.notes;
    if (std::strcmp(mode, "--pdf") == 0 || std::strcmp(mode, "--png") == 0) {
        const bool pdf = mode[3] == 'd';
        const std::string target = output ? std::string(output) : Stem(input) + (pdf ? ".pdf" : "");
        zqhost::oli::PageOptions options;
        const int pages = pdf ? zqhost::oli::Render_Pdf(doc, target.c_str(), options, notes)
                              : zqhost::oli::Render_Png(doc, target.c_str(), options, notes);
        if (pages < 0) {
            std::printf("zq-oli-render: %s kann nicht geschrieben werden\n", target.c_str());
            rc = 1;
        } else {
            std::printf("zq-oli-render: %d %s\n", pages, pages == 1 ? "Seite" : "Seiten");
        }
        for (size_t k = doc.notes.size(); k < notes.size(); ++k)
            std::printf("zq-oli-render: Seiten: %s\n", notes[k].c_str());
    } else {
        const std::string text = std::strcmp(mode, "--txt") == 0 ? zqhost::oli::Render_Text(doc)
                                                                 : zqhost::oli::Render_Records(doc);
        rc = Write_Text(text, output);
    }
    for (const std::string &n : doc.notes) std::printf("zq-oli-render: übersprungen: %s\n", n.c_str());
    return rc;
}
