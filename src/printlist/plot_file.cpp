// Plot file: header, tables and entities of the drawing file for the environment's plot viewer.
#include "printlist/plot_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "itools/numeric.h"
#include "printlist/geometry/plane.h"
#include "zqhost/cp850.h"

static PlotState plot = {nullptr, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, PLOT_COLOURS, 1, 1};

PlotState *Plot_State(void) { return &plot; }

// ---- header and tables -------------------------------------------------------------------------

// Font sizes of the tables: two fonts per size, "normal" and "kursiv" (slant 15); the height is
// ten times the nominal size, and the larger sizes carry a 1 as their second number.
namespace {
struct FontSize {
    const char *name;  // nominal size, padded to four characters
    int flag;
    double height;
};
const FontSize kFontSizes[] = {{"0.18", 0, 1.8}, {"0.20", 0, 2.0}, {"0.35", 1, 3.5},
                               {"0.50", 0, 5.0}, {"0.70", 1, 7.0}, {"1.0 ", 1, 10.0}};
}  // namespace

static void write_layers_and_end(FILE *f) {
    // Section, reinforcement, dimensions, hatching and texts on layers 0 to 4.
    fputs("-layers 5\n 0 «Folie 1» 1 1 «Schnitt»\n 1 «Folie 2» 1 1 «Bewehrung»\n"
          " 2 «Folie 3» 1 1 «Vermaßung»\n 3 «Folie 4» 1 1 «Schraffur»\n"
          " 4 «Folie 5» 1 1 «Texte»\n"_cp,
          f);
    fputs("*EOT\n\n", f);
}

// The coordinate system: the scale as 1:D and the origin in paper units.
static void write_coordinates(FILE *f, double origin_x, double origin_y) {
    const double D = 100.0 / plot.scale;
    fputs("-coordinates 1\n", f);
    // + 0.0 turns the -0 of an extent that starts at 0 into 0.
    fprintf(f, " 0 \xAE" "1:%.0lf\xAF %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", D, D,
            origin_x * plot.scale + 0.0, origin_y * plot.scale + 0.0);
}

static void write_pen_lines(FILE *f) {
    static const char *const widths[] = {"0.180000", "0.200000", "0.350000", "0.500000",
                                         "0.750000", "1.000000", "0.020000"};
    for (int c = 0; c <= plot.colours; ++c)  // pen 7c + 6 is the hatching pen of colour c
        for (int k = 0; k < 7; ++k) fprintf(f, " %d  %s %d\n", 7 * c + k, widths[k], c);
}

static void write_title(FILE *f, const char *title, double paper_width, double paper_height) {
    fprintf(f, "zorf-Grivel (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", paper_width,
            paper_height);
    fputs("*TABLES\n", f);
}

void Plot_Write_Header(FILE *f, const char *title, double origin_x, double origin_y,
                       double paper_width, double paper_height) {
    plot.next_point = plot.next_entity = 1;
    if (f == nullptr) return;
    write_title(f, title, paper_width, paper_height);
    // Dark blue, red, green, magenta, yellow; colour 0 is not listed.
    fprintf(f, "-colors %d\n", plot.colours);
    fputs(" 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n", f);
    for (int c = 6; c <= plot.colours; ++c) {
        const int grey = 20 * (c - 5);
        fprintf(f, "%d  %d %d %d\n", c, grey, grey, grey);
    }
    fprintf(f, "-pens %d\n", 7 * (plot.colours + 1));
    write_pen_lines(f);
    fputs("-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n", f);
    fputs("-fonts 12\n", f);
    for (int i = 0; i < 6; ++i)
        for (int slant = 0; slant < 2; ++slant)
            fprintf(f, " %d \xAE %s  %s  \xAF 0 %d %lf 0.700000 3.000000 %lf 1\n", 2 * i + slant,
                    kFontSizes[i].name, slant ? "kursiv" : "normal", kFontSizes[i].flag,
                    kFontSizes[i].height, slant ? 15.0 : 0.0);
    fprintf(f, "-fillings %d\n", 3 * (plot.colours + 1));
    for (int c = 0; c <= plot.colours; ++c) {
        const int g = 7 * c + 6, k = 3 * c;
        fprintf(f, " %d -45.000000 1   0 1.000000 %d 0\n", k, g);              // hatching
        fprintf(f, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", k + 1, g, g);
        fprintf(f, " %d 0.000000 1   0 0.010000 %d 0\n", k + 2, 7 * c);        // solid
    }
    write_coordinates(f, origin_x, origin_y);
    write_layers_and_end(f);
}

void Plot_Write_Header_Grey(FILE *f, const char *title, double origin_x, double origin_y,
                            double paper_width, double paper_height) {
    plot.colours = PLOT_COLOURS;
    plot.next_point = plot.next_entity = 1;
    if (f == nullptr) return;
    write_title(f, title, paper_width, paper_height);
    fputs("-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n"
          " 5  230 230 230\n",
          f);
    fprintf(f, "-pens %d\n", 7 * plot.colours + 8);
    write_pen_lines(f);
    fprintf(f, " %d  0.0001 %d\n\n", 7 * (plot.colours + 1), plot.colours);  // hair line
    fputs("-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n"
          "4 1 0 0.1 20.0\n",
          f);
    fputs("-fonts 12\n", f);
    for (int i = 0; i < 5; ++i)
        for (int slant = 0; slant < 2; ++slant)
            fprintf(f, "  %d \xAE %s  %s  \xAF 0 %d  %lf 0.700000 3.000000 %lf 1\n",
                    2 * i + slant, kFontSizes[i].name, slant ? "kursiv" : "normal",
                    kFontSizes[i].flag, kFontSizes[i].height, slant ? 15.0 : 0.0);
    fputs(" 10 \xAE 1.0   normal  \xAF 0 1 10.000000 0.700000 3.000000 0.000000 1\n", f);
    fputs(" 11 \xAE 1.00  kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1\n", f);
    fprintf(f, "-fillings %d\n", plot.colours + 3);
    for (int j = 0; j <= 5; ++j) fprintf(f, " %d 00.0 1 0 0.20000 %d 0\n", j, 7 * j + 2);
    fprintf(f, " %d 0.000000 1   0 1.000000 1 0\n", 6);
    fprintf(f, " %d 0.000000 1   0 10000.000000 1 4\n", 7);
    write_coordinates(f, origin_x, origin_y);
    write_layers_and_end(f);
}

// ---- opening and closing -----------------------------------------------------------------------

static int open_plot(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                     double angle, const char *title, PlotHeaderWriter header) {
    plot.stream = stream;
    plot.scale = scale;
    if (stream == nullptr) return 0;
    // The paper takes the extents as the drawing turns them.
    double x[4] = {x1, x2, x1, x2}, y[4] = {y1, y1, y2, y2};
    Points_to_Local_System(x, y, 4, 0.0, 0.0, angle, 1.0);
    const double min_x = x[Index_of_Extreme_Value(4, x, 0)];
    const double max_x = x[Index_of_Extreme_Value(4, x, 1)];
    const double min_y = y[Index_of_Extreme_Value(4, y, 0)];
    const double max_y = y[Index_of_Extreme_Value(4, y, 1)];
    header(stream, title, -min_x, -min_y, (max_x - min_x) * scale, (max_y - min_y) * scale);
    fputs("*ENTITIES\n", stream);
    fputs("-setcoorsys 0\n", stream);
    fprintf(stream, "-setlayer %d\n", 0);
    plot.pen = plot.filling = plot.linetype = plot.font = 0;  // areas are written from the start
    return 0;
}

// The title formatted by printf rules, at most 255 characters.
static void format_title(char (&title)[256], const char *format, va_list args) {
    title[0] = '\0';
    if (format != nullptr) vsnprintf(title, sizeof title, format, args);
}

int Plot_Open(FILE *stream, double x1, double y1, double x2, double y2, double scale, double angle,
              const char *title_format, ...) {
    char title[256];
    va_list args;
    va_start(args, title_format);
    format_title(title, title_format, args);
    va_end(args);
    return open_plot(stream, x1, y1, x2, y2, scale, angle, title, Plot_Write_Header);
}

int Plot_Open_With(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char *title, PlotHeaderWriter header) {
    return open_plot(stream, x1, y1, x2, y2, scale, angle, title,
                     header ? header : Plot_Write_Header);
}

int Plot_Open_Grey(FILE *stream, double x1, double y1, double x2, double y2, double scale,
                   double angle, const char *title_format, ...) {
    char title[256];
    va_list args;
    va_start(args, title_format);
    format_title(title, title_format, args);
    va_end(args);
    return open_plot(stream, x1, y1, x2, y2, scale, angle, title, Plot_Write_Header_Grey);
}

FILE *Plot_End(void) {
    FILE *stream = plot.stream;
    if (stream != nullptr) fputs("*EOI\n\n", stream);
    plot.stream = nullptr;
    return stream;
}

int Plot_Close(void) {
    FILE *stream = Plot_End();
    return stream != nullptr ? fclose(stream) : 0;
}

// ---- current values ----------------------------------------------------------------------------

void Plot_Set_Pen(int pen) { plot.pen = std::clamp(pen, 0, PLOT_MAX_PEN); }
void Plot_Set_Filling(int filling) { plot.filling = std::clamp(filling, -1, PLOT_MAX_FILLING); }
void Plot_Set_Linetype(int linetype) { plot.linetype = std::clamp(linetype, 0, PLOT_MAX_LINETYPE); }
void Plot_Set_Font(int font) { plot.font = std::clamp(font, 0, PLOT_MAX_FONT); }

void Plot_Set_Layer(int layer) {
    if (plot.stream == nullptr) return;
    fprintf(plot.stream, "-setlayer %d\n", std::clamp(layer, 0, PLOT_MAX_LAYER));
}

// ---- entities ----------------------------------------------------------------------------------

void Plot_Write_Line(double x1, double y1, double x2, double y2) {
    if (plot.stream == nullptr) return;
    const int e = plot.next_entity, p = plot.next_point;
    fprintf(plot.stream, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", e, p, x1, y1, p + 1,
            plot.pen, plot.linetype);
    fprintf(plot.stream, "-point @%d %lf %lf\n", p + 1, x2, y2);
    plot.next_entity += 1;
    plot.next_point += 2;
}

void Plot_Write_Area_Head(int holes) {
    if (plot.stream == nullptr) return;
    fprintf(plot.stream, "-area / %d %d\n", holes, plot.filling);
}

void Plot_Write_Boundary(int n, const double x[], const double y[], int plain_polygon,
                         int last_short) {
    if (plot.stream == nullptr) return;
    fprintf(plot.stream, " %d", n);
    const int first = plot.next_point;
    for (int i = 0; i < n; ++i) {
        const int next = i + 1 < n ? plot.next_point + 1 : first;
        if (i + 1 == n && last_short)
            fprintf(plot.stream, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 %d 0.0 )\n",
                    plot.next_entity, plot.next_point, x[i], y[i], next, plot.pen,
                    plain_polygon ? 1 : 0);
        else
            fprintf(plot.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 %d 0.0 )\n", plot.next_entity,
                    plot.next_point, x[i], y[i], next, plot.pen, plain_polygon ? 1 : 0);
        plot.next_entity += 1;
        plot.next_point += 1;
    }
}

void Plot_Write_Circle_Boundary(double xc, double yc, double r) {
    if (plot.stream == nullptr) return;
    const int e = plot.next_entity, p = plot.next_point;
    fprintf(plot.stream, " %d", 2);
    fprintf(plot.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e, p, xc, yc + r, p + 1,
            plot.pen, r);
    fprintf(plot.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e + 1, p + 1, xc, yc - r,
            p, plot.pen, r);
    plot.next_entity += 2;
    plot.next_point += 2;
}

void Plot_Write_Text(const char *text, int justification, double x, double y, double angle_deg) {
    if (plot.stream == nullptr) return;
    fprintf(plot.stream, "-text / 1 %d %d 2 1 %d %lf %lf %lf 1.2 0. 0.\n",
            static_cast<int>(strlen(text)) + 1, plot.font, justification, x, y, angle_deg);
    fprintf(plot.stream, "    \xAE%s\xAF\n", text);
}

void Plot_Write_Text_Fixed(const char *text, int justification, double x, double y, int vertical) {
    if (plot.stream == nullptr) return;
    fprintf(plot.stream, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n",
            static_cast<int>(strlen(text)) + 1, plot.font, justification, x, y,
            vertical ? "90." : "0.");
    fprintf(plot.stream, "    \xAE%s\xAF\n", text);
}

void Plot_Open_Group(void) {
    if (plot.stream != nullptr) fputs("-opengroup\n", plot.stream);
}

void Plot_Close_Group(void) {
    if (plot.stream != nullptr) fputs("-closegroup\n", plot.stream);
}
