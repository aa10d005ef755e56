// Masonry class table: the masonry of one record as a one-row print-list table with the legend of
// its symbols and, by EN 1996, the explanation of the characteristic strength.
#include <cstdio>

#include "itools/oli_table_block.h"
#include "sheets/masonry.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// The explanation of the last table, kept for the whole run as the print list was written.
char explanation[MASONRY_TEXT_SIZE];

// A strength cell: six characters with two decimals, "  --- " below 0.01 MN/m².
const char *strength_cell(double value, char *buffer) {
    if (value < 0.01) return "  --- ";
    return formatNumber(value, 0, 6, 0, 2, buffer);
}

}  // namespace

void Masonry_Table(FILE *file, const MasonryRecord *rec) {
    if (!file || !rec) return;
    const bool ec6 = Masonry_EC6_Mode();
    const bool flexural = rec->fxk1 > 0.001 || rec->fxk2 > 0.001;
    Oli_Table_Begin(file, 0, 0, 0);
    Oli_Table_Columns(file, Oli_Table_Rules(1, 1, {13.5}, 1));
    std::fprintf(file, "%s", "  SFK      MG    f\xCE\\k\xCEr    \xC1    \xC0\xCE\\M\xCEr     f\xCE\\d\xCEr       E\xCE\\M\xCEr"
                             "     f\xCE\\bk\xCEr   f\xCE\\vk0\xCEr  ");
    std::fprintf(file, "%s", ec6 ? "f\xCE\\bt\xCEr  " : "f\xCE\\bz\xCEr  ");
    if (flexural) std::fprintf(file, "%s", " f\xCE\\xk1\xCEr  f\xCE\\xk2\xCEr ");
    std::fprintf(file, "\n");
    std::fprintf(file, "%s", "               MN/m²             MN/m²     MN/m²  MN/m² MN/m² MN/m² "_cp);
    if (flexural) std::fprintf(file, "%s", "MN/m² MN/m² "_cp);
    std::fprintf(file, "\n");

    char fk[PLAT_NUMBER_MAX + 1], fd[PLAT_NUMBER_MAX + 1], em[PLAT_NUMBER_MAX + 1], fbk[PLAT_NUMBER_MAX + 1],
        fvk0[PLAT_NUMBER_MAX + 1], fbt[PLAT_NUMBER_MAX + 1], fx1[PLAT_NUMBER_MAX + 1], fx2[PLAT_NUMBER_MAX + 1];
    const char *em_cell = rec->E_M < 0.1 ? "      --- " : formatNumber(rec->E_M, 0, 10, 0, 1, em);
    std::fprintf(file, " %4s %8s%s%6.2lf%6.3lf%s%s ", rec->sfk_text, rec->mortar_text, strength_cell(rec->fk, fk),
                 rec->zeta, rec->gamma_m, strength_cell(rec->fd, fd), em_cell);
    std::fprintf(file, "%s%s%s", strength_cell(rec->fbk, fbk), strength_cell(rec->fvk0, fvk0),
                 strength_cell(rec->fbt, fbt));
    if (flexural) std::fprintf(file, "%s%s", strength_cell(rec->fxk1, fx1), strength_cell(rec->fxk2, fx2));
    std::fputs("\n", file);
    Oli_Table_End(file);
    OLI_setYPositionCM(file, 1, -0.5f);

    Oli_Table_Begin(file, 0, 0, flexural ? 5 : 4);
    std::fprintf(file, "%s", "  SFK: Steinfestigkeitsklasse,  MG: Mörtelgruppe\n"_cp);
    std::fprintf(file, "%s", "  charakteristische Druckfestigkeit von Mauerwerk mit Mörtel f\xCE\\k\xCEr,  Abminderungsbeiwert \xC1\n"_cp);
    const char *dot = "\xCE/.\xCEr";  // the raised multiplication dot
    std::fprintf(file, "  Materialsicherheit \xC0\xCE\\M\xCEr = k\xCE\\0\xCEr%s\xC0\xCE\\M0\xCEr,  Bemessungsdruckfestigkeit "
                       "f\xCE\\d\xCEr = \xC1%sf\xCE\\k\xCEr/\xC0\xCE\\M\xCEr,  Elastizitätsmodul E\xCE\\M\xCEr\n"_cp,
                 dot, dot);
    if (ec6)
        std::fprintf(file, "%s", "  normierte Mauersteindruckfestigkeit f\xCE\\bk\xCEr,  charakteristische Haftscherfestigkeit "
                                 "f\xCE\\vk0\xCEr,  rechnerische Steinzugfestigkeit f\xCE\\bt\xCEr\n");
    else
        std::fprintf(file, "%s", "  charakteristische Steindruckfestigkeit f\xCE\\bk\xCEr,  abgeminderte Haftscherfestigkeit "
                                 "f\xCE\\vk0\xCEr,  Steinzugfestigkeit f\xCE\\bz\xCEr\n");
    if (flexural)
        std::fprintf(file, "%s", "  charakteristische Biegezugfestigkeiten f\xCE\\xk1\xCEr parallel zur Lagerfuge, "
                                 "f\xCE\\xk2\xCEr senkrecht zur Lagerfuge\n");
    Oli_Table_No_Columns(file);
    if (ec6 && !rec->user) {
        int flag = 0;
        Masonry_Strength(rec->sfk, rec->mortar, rec->kind, rec->hole, rec->product, 0, rec->reduce, explanation,
                         sizeof explanation, &flag);
        if (rec->fk < 0.001 || explanation[0]) std::fprintf(file, "%s", explanation);
    }
    Oli_Table_End(file);
}
