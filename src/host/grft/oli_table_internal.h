// The table record of the error-list viewer, shared by the reader and the viewer sheet.
#pragma once

#include <string>
#include <vector>

struct OliTable {
    std::vector<std::string> rows;  // one text per table row, markup kept
};
