// Masonry strength: the characteristic compressive strength fk of a masonry from its classes, by
// DIN 1053-100 tables 4 and 5 or by EN 1996-1-1 (3.1) fk = K·fb^α·fm^β with the K, α, β of the German
// national annex, with the explanation that the print list shows; and the record's derived values.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "annex/nad_ec6.h"
#include "sheets/masonry.h"
#include "zqhost/cp850.h"

namespace {

bool in(int i, int n) { return i >= 0 && i < n; }
bool normal_mortar(int m) { return m >= MASONRY_MORTAR_II && m <= MASONRY_MORTAR_IIIA; }
bool mortar_ii_or_iia(int m) { return m == MASONRY_MORTAR_II || m == MASONRY_MORTAR_IIA; }

// An explanation text of bounded size: every append is cut at the end of the caller's buffer.
struct Explanation {
    char *buf;
    std::size_t size;
    void add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
        if (!buf || size == 0) return;
        const std::size_t used = std::strlen(buf);
        if (used + 1 >= size) return;
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf + used, size - used, format, args);
        va_end(args);
    }
};

// One parameter row of the formula: K, the exponents and the stone strength held within the row's
// bounds.
struct Formula {
    double K = 0.0, alpha = 0.0, beta = 0.0, fb = 0.0;
};

// fb held within [lo, hi] (lo ≤ hi in every row).
void bound(Formula &f, double lo, double hi) { f.fb = std::max(lo, std::min(f.fb, hi)); }

// The rows that change K and the exponents at fb = 10: 0.605/0.189 below, 0.585/0.162 from there on.
void split_at_10(Formula &f, double k_below, double k_from) {
    if (f.fb < 10.0) {
        f.K = k_below, f.alpha = 0.605, f.beta = 0.189;
    } else {
        f.K = k_from, f.alpha = 0.585, f.beta = 0.162;
    }
}

void set(Formula &f, double K, double alpha, double beta) { f.K = K, f.alpha = alpha, f.beta = beta; }

constexpr double kNoBound = 1e300;

// The German annex's parameter rows for EN 1996-1-1 (3.1); false when the combination has none.
bool annex_row(int mortar, int kind, int hole, int product, double fb, double fm, Formula &f) {
    f = Formula{};
    f.fb = fb;
    const bool solid = hole == MASONRY_SOLID;
    const bool clay = kind == MASONRY_CLAY, cs = kind == MASONRY_CALCIUM_SILICATE;
    const bool lwc = kind == MASONRY_LIGHTWEIGHT_CONCRETE, concrete = kind == MASONRY_CONCRETE;
    // Concrete units in normal mortar: fb is not taken higher than three times the mortar strength
    // (counted up to 10).
    const double fm_limit = 3.0 * std::min(fm, 10.0);
    if (normal_mortar(mortar)) {
        const bool ii = mortar_ii_or_iia(mortar);
        if ((clay || cs) && solid) {
            bound(f, 0.0, ii ? 45.0 : 60.0);
            set(f, 0.95, 0.585, 0.162);
            return true;
        }
        if (!solid && (cs || (clay && (product == 2 || product == 3)))) {
            if (ii) {
                bound(f, 5.0, 25.0);
                split_at_10(f, 0.68, mortar == MASONRY_MORTAR_II ? 0.69 : 0.79);
            } else {
                bound(f, 5.0, 75.0);
                split_at_10(f, 0.70, 0.79);
            }
            return true;
        }
        if (clay && !solid && (product == 4 || product == 5)) {
            bound(f, 5.0, 15.0);
            split_at_10(f, ii ? 0.54 : 0.56, mortar == MASONRY_MORTAR_II ? 0.55 : 0.63);
            return true;
        }
        if (clay && !solid && product == 38) {
            bound(f, 10.0, 25.0);
            set(f, 0.79, 0.585, 0.162);
            return true;
        }
        if (lwc && solid && (product == 1 || product == 2)) {
            bound(f, 0.0, fm_limit);
            set(f, 0.67, 0.74, 0.13);
            return true;
        }
        if (lwc && solid && (product == 3 || product == 4)) {
            bound(f, 2.5, std::min(75.0, fm_limit));
            split_at_10(f, ii ? 0.68 : 0.70, 0.79);
            return true;
        }
        if (concrete && solid && (product == 3 || product == 4)) {
            bound(f, 0.0, fm_limit);
            set(f, 0.95, 0.585, 0.162);
            return true;
        }
        if ((lwc || concrete) && !solid && product == 0) {
            bound(f, 0.0, fm_limit);
            set(f, 0.74, 0.63, 0.10);
            return true;
        }
        return false;
    }
    if (mortar == MASONRY_MORTAR_DM) {
        if (cs && product == 5) {
            bound(f, 0.0, 45.0);
            set(f, 0.8, 0.8, 0.0);
            return true;
        }
        if (cs && product == 6) {
            bound(f, 0.0, 25.0);
            set(f, 1.15, 0.585, 0.0);
            return true;
        }
        if (cs && product == 7) {
            bound(f, 0.0, 35.0);
            set(f, 1.7, 0.63, 0.0);
            return true;
        }
        if (kind == MASONRY_AERATED_CONCRETE && solid) {
            bound(f, 2.5, 10.0);
            set(f, 0.9, f.fb < 5.0 ? 0.76 : 0.75, 0.0);
            return true;
        }
        if (clay && (product == 14 || product == 39)) {
            bound(f, 7.5, 25.0);
            const double K = f.fb < 10.0 ? 0.75 : f.fb < 12.5 ? 0.73 : f.fb < 15.0 ? 0.71 : f.fb < 20.0 ? 0.70
                           : f.fb < 25.0 ? 0.68 : 0.66;
            set(f, K, 0.7, 0.0);
            return true;
        }
        return false;
    }
    if (mortar == MASONRY_MORTAR_LM21) {
        if (clay || cs) {
            bound(f, 2.5, 15.0);
            set(f, f.fb < 7.5 ? 0.74 : 0.81, 0.459, 0.0);
            return true;
        }
        if (lwc || concrete) {
            bound(f, 0.0, 10.0);
            set(f, 0.79, 0.66, 0.0);
            return true;
        }
        return false;
    }
    if (mortar == MASONRY_MORTAR_LM36) {
        if (clay || cs) {
            bound(f, 2.5, 10.0);
            set(f, f.fb < 5.0 ? 0.85 : f.fb < 7.5 ? 1.0 : 1.05, 0.459, 0.0);
            return true;
        }
        if (lwc || concrete) {
            bound(f, 0.0, 3.0 * fm);
            set(f, 0.79, 0.66, 0.0);
            return true;
        }
    }
    return false;
}

// The second attempt: a combination without a row of its own takes the row of a similar one, and
// clay and concrete units without any row take the general K of their kind (fb not bounded).
bool similar_row(int &mortar, int kind, int hole, int product, double fb, Formula &f) {
    if (mortar == MASONRY_MORTAR_DM) {
        if ((kind == MASONRY_CLAY && product != 14 && product != 39) ||
            (kind == MASONRY_AERATED_CONCRETE && hole != MASONRY_SOLID))
            mortar = MASONRY_MORTAR_III;
        else if (kind == MASONRY_CALCIUM_SILICATE && product != 5 && product != 6 && product != 7)
            product = hole == MASONRY_SOLID ? 5 : 6;
    }
    if (annex_row(mortar, kind, hole, product, fb, Masonry_Mortar_Strength(mortar), f)) return true;
    f = Formula{};
    f.fb = fb;
    if (kind == MASONRY_CLAY) {
        if (mortar_ii_or_iia(mortar))
            split_at_10(f, 0.68, mortar == MASONRY_MORTAR_II ? 0.69 : 0.79);
        else
            split_at_10(f, 0.70, 0.79);
        return true;
    }
    if (kind == MASONRY_LIGHTWEIGHT_CONCRETE || kind == MASONRY_CONCRETE) {
        if (hole == MASONRY_SOLID)
            set(f, 0.67, 0.74, 0.13);
        else
            set(f, 0.74, 0.63, 0.10);
        return true;
    }
    return false;
}

double formula_value(const Formula &f, double fm) {
    double fk = f.K;
    if (f.alpha > 0.0) fk *= std::pow(f.fb, f.alpha);
    if (f.beta > 0.0) fk *= std::pow(fm, f.beta);
    return fk;
}

const char *reason_line(int mortar, int kind, int hole) {
    const bool concrete = kind == MASONRY_LIGHTWEIGHT_CONCRETE || kind == MASONRY_CONCRETE;
    if (mortar == MASONRY_MORTAR_I) return " ** Mörtelgruppe I ** \n"_cp;
    if (kind == MASONRY_CLAY && hole == MASONRY_HOLLOW_BLOCK) return " ** Mauerziegel als Hohlblockstein ** \n";
    if (kind == MASONRY_CLAY && mortar == MASONRY_MORTAR_DM) return " ** Mauerziegel mit Dünnbettmörtel ** \n"_cp;
    if (concrete && hole == MASONRY_PERFORATED) return " ** Leichtbeton- und Betonstein als Hochlochstein ** \n";
    if (concrete && mortar == MASONRY_MORTAR_DM) return " ** Leichtbeton- und Betonstein mit Dünnbettmörtel ** \n"_cp;
    return " ** diese Kombination aus Stein und Mörtel ** \n"_cp;
}

const char *kNotByEC6 = " Die Druckfestigkeit von Mauerwerk kann nach EC 6 nicht bestimmt werden, da\n";

void explain(Explanation &t, const Formula &f, double fk, double fm, int sfk) {
    const bool plain = Masonry_Plain_Text();
    t.add("%s", " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit Mörtel:\n"_cp);
    t.add("%s", plain ? " fk = K" : " f\xCE\\k\xCEr = K");
    if (f.alpha > 0.0) t.add("%s", plain ? "*fbk^\xBA" : "\xCE/.\xCEr" "f\xCE\\bk\xCEr\xCE/\xBA\xCEr");
    if (f.beta > 0.0) t.add("%s", plain ? "*fm^\xBB" : "\xCE/.\xCEr" "f\xCE\\m\xCEr\xCE/\xBB\xCEr");
    t.add(" = %.2lf MN/m\xFD, K = %.2lf", fk, f.K);
    if (f.alpha > 0.0)
        t.add(plain ? ", \xBA = %.3lf, fbk = %.2lf MN/m\xFD" : ", \xBA = %.3lf, f\xCE\\bk\xCEr = %.2lf MN/m\xFD", f.alpha,
              f.fb);
    if (f.beta > 0.0)
        t.add(plain ? ", \xBB = %.3lf, fm = %.2lf MN/m\xFD" : ", \xBB = %.3lf, f\xCE\\m\xCEr = %.2lf MN/m\xFD", f.beta,
              fm);
    t.add("\n");
    if (f.alpha <= 0.0) return;
    // The class whose stone strength the bounds gave: a lower class means fb was cut down to the
    // row's maximum, a higher one that fb was raised to its minimum.
    int j = -1;
    for (int k = 0; k < MASONRY_SFK_COUNT && j < 0; ++k)
        if (std::fabs(Masonry_Stone_Strength(k) - f.fb) < 0.001) j = k;
    if (j < 0 || j == sfk) return;
    const double fb = Masonry_Stone_Strength(sfk);
    if (j < sfk)
        t.add(plain ? " Hinweis: fbk(SFK %s) = %.2lf MN/m\xFD > max fbk(SFK %s) = %.2lf MN/m\xFD\n"
                    : " Hinweis: f\xCE\\bk\xCEr(SFK %s) = %.2lf MN/m\xFD > max f\xCE\\bk\xCEr(SFK %s) = %.2lf MN/m\xFD\n",
              Masonry_SFK_Name(sfk), fb, Masonry_SFK_Name(j), f.fb);
    else
        t.add(plain ? " Achtung: fbk(SFK %s) = %.2lf MN/m\xFD < min fbk(SFK %s) = %.2lf MN/m\xFD !!\n"
                    : " Achtung: f\xCE\\bk\xCEr(SFK %s) = %.2lf MN/m\xFD < min f\xCE\\bk\xCEr(SFK %s) = %.2lf MN/m\xFD !!\n",
              Masonry_SFK_Name(sfk), fb, Masonry_SFK_Name(j), f.fb);
}

double din_value(int sfk, int mortar, int kind, int hole) {
    return Masonry_DIN_Correction(sfk, mortar, kind, Masonry_DIN_Table(sfk, mortar), hole);
}

}  // namespace

int Masonry_Init(MasonryRecord *rec) {
    if (!rec) return 1;
    Masonry_Clear(rec);
    return 0;
}

int Masonry_Input_Invalid(const MasonryRecord *rec) {
    if (!rec) return 1;
    if (rec->user) return rec->fk < 0.001 || rec->E_M < 0.001 || rec->fbk < 0.001;
    return !in(rec->sfk, MASONRY_SFK_COUNT) || !in(rec->mortar, MASONRY_MORTAR_COUNT) ||
           !in(rec->kind, MASONRY_KIND_COUNT) || !in(rec->hole, MASONRY_HOLE_COUNT) ||
           !in(rec->density, MASONRY_DENSITY_COUNT);
}

double Masonry_DIN_Correction(int sfk, int mortar, int kind, double fk, int hole) {
    if (!in(sfk, MASONRY_SFK_COUNT) || !in(mortar, MASONRY_MORTAR_COUNT) || !in(kind, MASONRY_KIND_COUNT) ||
        !in(hole, MASONRY_HOLE_COUNT))
        return fk;
    if (mortar == MASONRY_MORTAR_DM) {
        // Thin-bed mortar counts as group III, except for solid calcium-silicate and aerated-concrete
        // units laid in it (table 4's thin-bed column is theirs).
        const bool own_column = (kind == MASONRY_CALCIUM_SILICATE || kind == MASONRY_AERATED_CONCRETE) &&
                                hole == MASONRY_SOLID;
        return own_column ? fk : Masonry_DIN_Table(sfk, MASONRY_MORTAR_III);
    }
    const bool lightweight = mortar == MASONRY_MORTAR_LM21 || mortar == MASONRY_MORTAR_LM36;
    if (lightweight && sfk == 0 && kind == MASONRY_CLAY) return 1.2;
    if (lightweight && sfk == 1 && (kind == MASONRY_CLAY || kind == MASONRY_CALCIUM_SILICATE))
        return mortar == MASONRY_MORTAR_LM21 ? 1.5 : 2.2;
    return fk;
}

double Masonry_Strength(int sfk, int mortar, int kind, int hole, int product, int halve, int reduce, char *text,
                        std::size_t text_size, int *flag) {
    Explanation t{text, text_size};
    if (text && text_size > 0) text[0] = '\0';
    if (flag) *flag = 0;
    if (!in(sfk, MASONRY_SFK_COUNT) || !in(mortar, MASONRY_MORTAR_COUNT) || !in(kind, MASONRY_KIND_COUNT) ||
        !in(hole, MASONRY_HOLE_COUNT))
        return 0.0;
    if (!Masonry_EC6_Mode()) return din_value(sfk, mortar, kind, hole);

    if (Masonry_EC6_Values()) {
        const double fb = Masonry_Stone_Strength(sfk);
        int used_mortar = mortar;
        Formula f;
        bool found = annex_row(mortar, kind, hole, product, fb, Masonry_Mortar_Strength(mortar), f);
        for (int attempt = 0; attempt < 2; ++attempt) {
            double fk = 0.0;
            if (found) {
                if (halve) f.K *= 0.5;
                // The reduction belongs to the normal mortar the wall is laid in.
                if (reduce && mortar < MASONRY_MORTAR_DM) f.K *= 0.8;
                fk = formula_value(f, Masonry_Mortar_Strength(used_mortar));
            }
            if (fk >= 0.001) {
                if (attempt == 1) t.add("%s", " Es werden ähnliche Festigkeiten verwendet.\n"_cp);
                explain(t, f, fk, Masonry_Mortar_Strength(used_mortar), sfk);
                return fk;
            }
            if (attempt == 0) {
                t.add("%s", kNotByEC6);
                t.add("%s", reason_line(mortar, kind, hole));
                t.add("%s", " nicht vorgesehen ist.\n");
                found = similar_row(used_mortar, kind, hole, product, fb, f);
            }
        }
    } else {
        t.add("%s", kNotByEC6);
        t.add("%s", " kein entsprechender nationaler Anhang vorgegeben ist.\n");
    }
    // The DIN table serves where EN 1996 gives no value.
    const double fk = din_value(sfk, mortar, kind, hole);
    if (fk > 0.001) {
        t.add("%s", " Die Druckfestigkeit wird daher DIN 1053-100, Tab. 4 bzw. Tab. 5 entnommen.\n");
        if (flag) *flag = 1;
    }
    return fk;
}

int Masonry_Compute(MasonryRecord *rec) {
    if (!rec) return 1;
    const bool ec6 = Masonry_EC6_Mode();
    if (rec->user) {
        if (rec->fk < 0.001 || rec->E_M < 0.001 || rec->fbk < 0.001) return 1;
        for (char *s : {rec->sfk_text, rec->mortar_text, rec->kind_text, rec->hole_text}) std::strcpy(s, "---");
        rec->stone_value1 = 1.5;
        rec->stone_value2 = ec6 ? 15.0 : 10.0;
    } else {
        if (Masonry_Input_Invalid(rec)) return 1;
        std::snprintf(rec->sfk_text, sizeof rec->sfk_text, "%s", Masonry_SFK_Name(rec->sfk));
        std::snprintf(rec->mortar_text, sizeof rec->mortar_text, "%s", Masonry_Mortar_Name(rec->mortar));
        std::snprintf(rec->kind_text, sizeof rec->kind_text, "%s", Masonry_Kind_Name(rec->kind));
        std::snprintf(rec->hole_text, sizeof rec->hole_text, "%s", Masonry_Hole_Name(rec->hole));
        rec->fk = Masonry_Strength(rec->sfk, rec->mortar, rec->kind, rec->hole, rec->product, 0, rec->reduce,
                                   nullptr, 0, nullptr);
        rec->E_M = Masonry_E_Modulus(rec->fk, rec->kind);
        rec->fbk = Masonry_Stone_Strength(rec->sfk);
        rec->fbt = Masonry_Tensile_Strength(rec->hole, rec->fbk, rec->kind);
        rec->fvk0 = Masonry_Shear_Strength(rec->mortar);
        rec->fxk1 = Masonry_Flexural_Parallel(rec->kind, rec->mortar);
        rec->fxk2 = Masonry_Flexural_Perpendicular(rec->kind, rec->mortar);
        if (rec->stone_value1 < -0.001) rec->stone_value1 = Masonry_Kind_Values(rec->kind, rec->mortar, &rec->stone_value2);
    }
    if (rec->k0 < 0.001) rec->k0 = ec6 ? 1.0 : 1.25;
    if (rec->gamma_m0 < 0.001) rec->gamma_m0 = ec6 ? Masonry_Partial_Factor(0, 1.5) : 1.5;
    if (rec->zeta < 0.001) rec->zeta = (ec6 && !Masonry_Rules_Indicator()) ? 1.0 : 0.85;
    rec->gamma_m = rec->k0 * rec->gamma_m0;
    rec->fd = rec->zeta * rec->fk / rec->gamma_m;
    return rec->fk != 0.0 ? 0 : 1;
}
