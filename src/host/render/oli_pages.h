// Printed pages of a print list: A4 pages laid out from the reader's model and drawn with cairo,
// as one PDF (with the headings' bookmarks as its outline) or as one PNG per page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/oli_model.h"

namespace zqhost::oli {

struct PageOptions {
    // Page head (code page 850) for pages before the list's first contents entry, or for a list
    // without one; the contents entry ("POS. 12: Unterzug") names the position otherwise.
    std::string head;
    // PNG pages: dots per inch.
    double dpi = 150.0;
};

// Writes the pages as a PDF file (replacing it only once the whole file is written). Answers the
// number of pages, or -1 when the file cannot be written; what the renderer could not place or
// draw is added to notes, one line each.
int Render_Pdf(const Document &doc, const char *path, const PageOptions &options,
               std::vector<std::string> &notes);

// Writes each page as "<prefix>-NNN.png" (NNN from 001). Answers the number of pages or -1.
int Render_Png(const Document &doc, const char *prefix, const PageOptions &options,
               std::vector<std::string> &notes);

// For checks of a page's layout: the room each text line was set in (from its left edge the
// width its characters advance, as squeezed to fit, and the height of its line), in centimetres
// from the top left corner of its page (1 for the first page). Lines of tables too; graphic blocks
// have their own record (paint::Record_Graphics).
struct SetLine {
    int page = 0;
    std::string utf8;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// While a record is set, every line the layout sets adds to it; null stops recording.
void Record_Lines(std::vector<SetLine> *record);

// A page drawn in memory: 0x00RRGGBB pixels, row after row.
struct PageImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Draws the pages first..last (from 1) into images at options.dpi, for the viewer. Every page gets
// an entry with its size; pages outside the range have no pixels. Answers the number of pages or
// -1 when the faces cannot be loaded.
int Render_Images(const Document &doc, const PageOptions &options, int first, int last,
                  std::vector<PageImage> &pages, std::vector<std::string> &notes);

}  // namespace zqhost::oli
