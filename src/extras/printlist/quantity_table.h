// Quantity table: rows of named quantities, one column per case; each row shows its name in
// bold, its unit and one value per case, formatted like the cells of the column tables.
#pragma once

#include <cstdio>

struct OliQuantityRow {
    char name[45];
    char type[15];  // the unit of a numeric row, or "TXT", "CHAR", "GEW", "ZZ" as in OliColumn
    int width;
    int decimals;
    const void *values;  // one value per case, in the form the type requires
    double factor;
};

void Oli_Quantity_Table(FILE *file, int nrows, int nvalues, const OliQuantityRow *rows);
