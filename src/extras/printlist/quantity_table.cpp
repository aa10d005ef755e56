// Quantity table.
#include "extras/printlist/quantity_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "itools/oli_table_block.h"
#include "itools/textfile.h"
#include "printlist/redidoz.h"
#include "zqhost/oli.h"

namespace {

bool is_bars(const OliQuantityRow &r) { return std::strncmp(r.type, "GEW", 3) == 0; }

std::string text(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string padded(const std::string &s, int length) {
    return s + std::string(size_t(std::max(length - MT_String_Length(s.c_str()), 0)), ' ');
}

}  // namespace

void Oli_Quantity_Table(FILE *file, int nrows, int nvalues, const OliQuantityRow *rows) {
    if (!file || nrows < 1 || nvalues < 1 || !rows) return;
    std::vector<char> cell(OLI_CELL_SIZE);
    int l1 = 0, l2 = 0, lv = 0;
    for (int r = 0; r < nrows; ++r) {
        const OliQuantityRow &q = rows[r];
        const std::string name = text(q.name, sizeof q.name), type = text(q.type, sizeof q.type);
        l1 = std::max(l1, MT_String_Length(name.c_str()));
        l2 = std::max(l2, MT_String_Length(type.c_str()));
        for (int i = 0; i < nvalues; ++i) {
            Oli_Format_Cell(type.c_str(), q.values, i, q.width, q.width, q.decimals, q.factor, 0, 0,
                            cell.data(), nullptr);
            lv = std::max(lv, MT_String_Length(cell.data()));
        }
    }
    OLI_setYPositionCM(file, 1, 0.1f);
    Oli_Table_Begin(file, 0, 0, 0, OLI_TABLE_BLANK_FIRST);
    // Rules after the name, after the type and between the values.
    OliTableColumns columns;
    columns.positions_line = true;
    columns.decimals = 6;
    columns.style = OLI_TABLE_BLANK_FIRST | OLI_TABLE_POSITIONS_BLANK;
    double position = l1 + 1;
    columns.positions.push_back(position);
    position = l1 + l2 + 3;
    columns.positions.push_back(position);
    for (int i = 0; i < nvalues - 1; ++i) {
        position += lv + 1;
        columns.positions.push_back(position);
    }
    Oli_Table_Columns(file, columns);
    for (int r = 0; r < nrows; ++r) {
        const OliQuantityRow &q = rows[r];
        const std::string name = text(q.name, sizeof q.name), type = text(q.type, sizeof q.type);
        const bool bars = is_bars(q);
        const std::string shown = bars ? "\xCEu\xCE" "b" + name + "\xCEr\xCEu" : "\xCE" "b" + name + "\xCEr";
        Fprintf_Checked(file, " %s ", padded(shown, l1).c_str());
        Fprintf_Checked(file, " %s", padded(bars ? std::string() : type + "\xCEr", l2).c_str());
        for (int i = 0; i < nvalues; ++i) {
            Oli_Format_Cell(type.c_str(), q.values, i, lv, lv, q.decimals, q.factor, bars ? 1 : 0, 0,
                            cell.data(), nullptr);
            Fprintf_Checked(file, "%s", cell.data());
        }
        if (r < nrows - 1) Fprintf_Checked(file, " \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
        Fprintf_Checked(file, "\n");
    }
    Oli_Table_End(file);
    OLI_setYPositionCM(file, 1, -0.4f);
}
