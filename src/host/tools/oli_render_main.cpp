// zq-oli-render: renders a print list to plain text (--txt) or lists its page-layout records
// (--records). Output goes to standard output or to the file named with -o; what the reader had
// to skip is listed after the rendering on standard output.
#include <cstdio>
#include <cstring>
#include <string>

#include "render/oli_model.h"

namespace {

int Usage() {
    std::printf("Aufruf: zq-oli-render --txt|--records DRUCKLISTE [-o AUSGABE]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    const char *mode = nullptr, *input = nullptr, *output = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--txt") == 0 || std::strcmp(argv[k], "--records") == 0) mode = argv[k];
        else if (std::strcmp(argv[k], "-o") == 0 && k + 1 < argc) output = argv[++k];
        else if (argv[k][0] == '-') return Usage();
        else if (!input) input = argv[k];
        else return Usage();
    }
    if (!mode || !input) return Usage();
    zqhost::oli::Document doc;
    if (!zqhost::oli::Read_File(input, doc)) {
        std::printf("zq-oli-render: %s kann nicht gelesen werden\n", input);
        return 1;
    }
    const std::string text = std::strcmp(mode, "--txt") == 0 ? zqhost::oli::Render_Text(doc)
                                                             : zqhost::oli::Render_Records(doc);
    if (output) {
        FILE *f = std::fopen(output, "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
            if (f) std::fclose(f);
            std::printf("zq-oli-render: %s kann nicht geschrieben werden\n", output);
            return 1;
        }
        if (std::fclose(f) != 0) return 1;
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    for (const std::string &n : doc.notes) std::printf("zq-oli-render: übersprungen: %s\n", n.c_str());
    return 0;
}
