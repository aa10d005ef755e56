// Table blocks of the print list: head, column line, rows and end, written byte for byte in the
// form the print-list library reads (see the header for the format).
#include "itools/oli_table_block.h"

#include <string>

#include "zqhost/oli.h"

namespace {

int put(FILE *stream, const std::string &text) {
    if (stream == nullptr) return -1;
    return std::fputs(text.c_str(), stream) < 0 ? -1 : 0;
}

std::string number_line(const int *numbers, int count, unsigned style) {
    std::string line;
    char n[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(n, sizeof n, "%d", numbers[i]);
        if (i > 0 || (style & OLI_TABLE_BLANK_FIRST)) line += ' ';
        line += n;
    }
    return line;
}

}  // namespace

int Oli_Layout_Text(FILE *stream) { return OLI_setFlags(stream, OLI_LAYOUT_TEXT); }
int Oli_Layout_Table(FILE *stream) { return OLI_setFlags(stream, OLI_LAYOUT_TABLE); }

OliTableColumns Oli_Table_Rules(int head_rows, int unit_row, std::initializer_list<double> positions,
                                int decimals, unsigned style) {
    OliTableColumns c;
    c.head_rows = head_rows;
    c.unit_row = unit_row;
    c.positions_line = true;
    c.positions = positions;
    c.decimals = decimals;
    c.style = style;
    return c;
}

int Oli_Table_Begin(FILE *stream, int group1, int group2, int group3, unsigned style) {
    const int counts[3] = {group1, group2, group3};
    return put(stream, "#SHOWTABLE\n" + number_line(counts, 3, style) + "\n");
}

int Oli_Table_Columns(FILE *stream, const OliTableColumns &c) {
    const int rules = c.positions_line ? static_cast<int>(c.positions.size()) : c.rules;
    const int head[5] = {c.head_rows, c.unit_row, c.kept[0], c.kept[1], rules};
    std::string text = number_line(head, rules >= 0 ? 5 : 4, c.style);
    if (c.long_table) text += " 0 0 0 0 0 0 0 2";
    text += '\n';
    if (c.positions_line) {
        char n[64];
        for (size_t i = 0; i < c.positions.size(); ++i) {
            std::snprintf(n, sizeof n, "%.*f", c.decimals, c.positions[i]);
            if (i > 0 || (c.style & OLI_TABLE_POSITIONS_BLANK)) text += ' ';
            text += n;
        }
        text += '\n';
    }
    return put(stream, text);
}

int Oli_Table_No_Columns(FILE *stream, unsigned style) {
    OliTableColumns none;
    none.style = style;
    return Oli_Table_Columns(stream, none);
}

int Oli_Table_Line(FILE *stream, const char *text) {
    return put(stream, std::string(" ") + (text ? text : "") + "\n");
}

int Oli_Table_End(FILE *stream) { return put(stream, "#END_OF_TEXT\n"); }

int Oli_Table_Text_Block(FILE *stream, const char *line, unsigned style) {
    int result = Oli_Table_Begin(stream, 0, 0, 0, style);
    if (Oli_Table_No_Columns(stream, style) != 0) result = -1;
    if (Oli_Table_Line(stream, line) != 0) result = -1;
    if (Oli_Table_End(stream) != 0) result = -1;
    return result;
}
