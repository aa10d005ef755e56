// Tables of the print-list library for the error-list viewer: a "#SHOWTABLE" block read from a
// stream into its lines, and the table colour record.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "grft/oli_table_internal.h"
#include "zqhost/oli.h"

namespace {

// Default colours: words 0, 1 background of the cells and of the head (RGB packed 0xRRGGBB),
// 2 text, 3 rules, 4 buttons; the rest kept for the callers.
int g_colours[OLI_TABLE_COLOUR_WORDS] = {0xF0F0F0, 0xF0F0F0, 0x000000, 0x808080, 0xD4D0C8, 0, 0, 0};

}  // namespace

OliTable *readOLITableFromFILE(FILE *stream) {
    if (!stream) return nullptr;
    auto *t = new OliTable;
    char buf[4096];
    std::string line;
    bool in_block = false;
    int head_lines = 0;
    while (std::fgets(buf, sizeof buf, stream)) {
        line += buf;
        if (line.empty() || line.back() != '\n') {
            if (!std::feof(stream)) continue;  // a line longer than the buffer: keep reading it
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line == "#END_OF_TEXT") break;
        if (!in_block) {
            if (line == "#SHOWTABLE") in_block = true;
        } else if (head_lines < 2) {
            ++head_lines;  // the two layout lines under "#SHOWTABLE"
        } else {
            t->rows.push_back(!line.empty() && line[0] == ' ' ? line.substr(1) : line);
        }
        line.clear();
    }
    return t;
}

void deleteOLITable(OliTable *table) { delete table; }

int getOLITableColours(int *record) {
    if (!record) return 0;
    std::memcpy(record, g_colours, sizeof g_colours);
    return 1;
}

void setOLITableColours(const int *record) {
    if (!record) return;
    std::memcpy(g_colours, record, sizeof g_colours);
}
