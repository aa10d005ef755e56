// Records of the print-list extras that the text writer reads: the symbol legend that the extras
// collect while a print list is written (symbol, explanation and its formatted line), and the
// chosen-bar entry of one row of a "GEW" table column.
#pragma once

// The legend holds at most 75 entries; a symbol has at most 25 characters, an explanation 200, the
// formatted line ("symbol - explanation" with its markup) 235.
constexpr int OLI_LEGEND_ENTRIES = 75;

struct OliLegendEntry {
    char symbol[26];
    char explanation[201];
    char line[236];
};

// The legend itself and its entry count, kept once for the run. The extras fill it; the text
// writer's Oli_Print_Legend only reads it.
inline OliLegendEntry OliLegend[OLI_LEGEND_ENTRIES];
inline int OliLegendCount = 0;

// Chosen reinforcement of one table row: the bars, the bundle and the diameter. The extras keep
// further choice data of a row behind these three ints; a row's record is 304 bytes, which is the
// stride between rows of a "GEW" column.
struct OliBarEntry {
    int count;           // bars; 0 an empty cell, negative "---"
    int per_bundle;      // bars per bundle; 2 or more prints the bundle size
    int diameter_index;  // into the bar-diameter table: 6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 18, 22 mm
    char choice_data[292];
};
static_assert(sizeof(OliBarEntry) == 304, "a row of a GEW column is 304 bytes");
