// Material record file: the material set of a design written as text in the current record version
// and read back from any older one, each version adding values behind its own gate; and the masonry
// sub-record.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "annex/nad_norm.h"
#include "annex/nad_position.h"
#include "beton/material.h"
#include "itools/textfile.h"
#include "itools/tracked_alloc.h"
#include "material/material_set.h"
#include "sheets/masonry.h"
#include "zqhost/host.h"

namespace {

// Steel index of the user-defined steel: 13 from record version 19 on, 9 before.
constexpr int kUserSteel = 13;
constexpr int kUserSteelBefore19 = 9;
int user_steel_of_version(int v) { return v >= 19 ? kUserSteel : kUserSteelBefore19; }

// ComBAR GFK (5) and Gitterträger (6) are stored as 105 and 106.
int stored_steel_code(int index) { return index == 5 ? 105 : index == 6 ? 106 : index; }
int steel_from_code(int code) { return code == 105 ? 5 : code == 106 ? 6 : code; }

constexpr double kNormalDensity = 2200.0;

// Every write of the record goes through here; a negative result of any of them fails the record.
struct Writer {
    FILE *f;
    bool ok = true;
    void operator()(const char *format, auto... values) {
        if (ok && std::fprintf(f, format, values...) < 0) ok = false;
    }
};

// Every read of the record goes through here: fscanf, and the count of items read, or -1 when a
// real among them is not a finite number. "nan" and "inf" (and a value beyond the range of a double,
// which reads as inf) are no material values: an ultimate strain or a strength ratio of inf would
// pass every check of the sheet and the design and make nonsense of both, so they count as a read
// error as a missing value does.
bool finite_value(const int *) { return true; }
bool finite_value(const double *v) { return std::isfinite(*v); }

template <typename... T>
int scan(FILE *f, const char *format, T *...out) {
    const int n = std::fscanf(f, format, out...);
    if (n != static_cast<int>(sizeof...(T))) return n;
    return (finite_value(out) && ...) ? n : -1;
}

bool read_steel_values(FILE *f, RebarMaterial &r, double gamma_s) {
    if (scan(f, "%lf%lf%lf%lf", &r.fyd, &r.ftd, &r.eps_uk, &r.Es) != 4) return false;
    r.fy = gamma_s * r.fyd;
    r.ftk = gamma_s * r.ftd;
    return true;
}

}  // namespace

int Write_Material_Record(FILE *file, MaterialSet *set) {
    if (!file || !set || !set->concrete || set->n_concrete < 1) return 1;
    if (set->n_steel < 2 || !set->steel) {
        auto *steel = static_cast<RebarMaterial *>(Tracked_Calloc(__FILE__, __LINE__, "null", 2, sizeof(RebarMaterial)));
        if (!steel) return 1;
        if (set->steel && set->n_steel > 0) {
            RebarMaterial_Copy(&set->steel[0], &steel[0]);
            RebarMaterial_Copy(&set->steel[0], &steel[1]);
        }
        Tracked_Free(__FILE__, __LINE__, "null", set->steel);
        set->steel = steel;
        set->n_steel = 2;
    }
    const ConcreteMaterial &c = set->concrete[0];
    const RebarMaterial &s0 = set->steel[0], &s1 = set->steel[1];
    Writer w{file};
    w("%d", set->new_code ? -MATERIAL_RECORD_VERSION : -1);
    w(" %d %lf %lf", set->situation, set->gamma_c, set->gamma_s);
    if (set->new_code) {
        w(" %d %lf %d %d %d", set->law, set->modular_ratio, set->din_fb102, set->oenorm, set->en1992_1_1);
        w(" %d %d %d", set->net_area, set->exposure_class, set->en1992_2);
    }
    w("\n");
    // The complements tell the reader that the lightweight flag, the density and the second steel follow.
    w("%d %d %d %d %lf\n", ~c.grade, ~stored_steel_code(s0.index), stored_steel_code(s1.index), c.lightweight,
      c.density);
    if (set->new_code) {
        w(" %lf", c.phi);
        w(" %d %d %d %lf %lf %lf %lf %lf", c.compute_phi, c.compute_eps_cs, c.cement_class, c.perimeter, c.RH, c.t0,
          c.creep_factor, c.eps_cs);
        w(" %lf %lf\n", c.area, c.h0);
        w("%lf %lf %lf %lf %lf %lf %lf\n", c.fck, c.alpha_input, c.eps_c2, c.eps_cu2, c.n, c.Ecm, c.fctm);
        w("%lf %lf %lf %lf\n", s0.fyd, s0.ftd, s0.eps_uk, s0.Es);
        w("%lf %lf %lf %lf\n", s1.fyd, s1.ftd, s1.eps_uk, s1.Es);
        w("%lf %lf\n", s0.fyk, s1.fyk);
        w(" %d", Get_Norm_Edition());
        if (w.ok) Write_ActivNADName(file, 0);
    }
    // The last writes may sit in the stream's buffer: the record counts as written only when the
    // stream took every byte.
    if (!w.ok || std::fflush(file) != 0 || std::ferror(file)) return 1;
    return 0;
}

int Read_Material_Record(FILE *file, MaterialSet *set) {
    if (!file || MaterialSet_Alloc(set, 1, 2) != 0) return 1;
    ConcreteMaterial &c = set->concrete[0];
    RebarMaterial &s0 = set->steel[0], &s1 = set->steel[1];
    int first = 0;
    if (scan(file, "%d", &first) != 1) return 1;
    int v = 0, concrete_code = 0, steel_code = 0;
    if (first >= 0) {
        // The oldest layout: concrete code and steel code, DIN 1045 (7.88) without factors.
        concrete_code = first;
        if (scan(file, "%d", &steel_code) != 1) return 1;
        set->new_code = 0;
        set->gamma_c = set->gamma_s = 1.0;
        set->din_fb102 = set->oenorm = set->en1992_1_1 = set->en1992_2 = 0;
        set->situation = set->law = set->net_area = set->exposure_class = 0;
        set->modular_ratio = 0.0;
    } else {
        v = -first;
        if (v > MATERIAL_RECORD_VERSION) {
            PrintMessage("!! ACHTUNG !!\nEingabedatei aktueller als Programmversion");
            return 1;
        }
        set->new_code = v >= 2 ? 1 : 0;
        if (scan(file, "%d%lf%lf", &set->situation, &set->gamma_c, &set->gamma_s) != 3) return 1;
        if (v >= 4) {
            if (scan(file, "%d%lf", &set->law, &set->modular_ratio) != 2) return 1;
        } else {
            set->law = 1;
            set->modular_ratio = 10.0;
        }
        const auto gated = [&](int from, int *field) {
            *field = 0;
            return v < from || scan(file, "%d", field) == 1;
        };
        if (!gated(5, &set->din_fb102) || !gated(9, &set->oenorm) || !gated(10, &set->en1992_1_1) ||
            !gated(16, &set->net_area) || !gated(17, &set->exposure_class) || !gated(18, &set->en1992_2))
            return 1;
        set->net_area = 0;
        if (scan(file, "%d%d", &concrete_code, &steel_code) != 2) return 1;
    }
    set->global_factor_mode = 0;
    set->xd_limit = 0.0;

    if (steel_code < 0) {
        s0.index = ~steel_code;
        if (scan(file, "%d", &s1.index) != 1) return 1;
    } else {
        s0.index = steel_code;
        s1.index = -1;
    }
    if (concrete_code < 0) {
        c.grade = ~concrete_code;
        if (scan(file, "%d%lf", &c.lightweight, &c.density) != 2) return 1;
    } else {
        c.grade = concrete_code;
        c.lightweight = 0;
        c.density = kNormalDensity;
    }

    // Creep and shrinkage.
    if (v < 7) {
        c.compute_phi = c.compute_eps_cs = 0;
        c.cement_class = 1;
        c.perimeter = 0.0;
        c.RH = 50.0;
        c.t0 = 28.0;
        c.creep_factor = 1.0;
        c.eps_cs = 0.0;
    }
    if (v >= 6 && scan(file, "%lf", &c.phi) != 1) return 1;
    if (v >= 7 && scan(file, "%d%d%d%lf%lf%lf%lf%lf", &c.compute_phi, &c.compute_eps_cs, &c.cement_class,
                              &c.perimeter, &c.RH, &c.t0, &c.creep_factor, &c.eps_cs) != 8)
        return 1;
    if (v >= 8 && scan(file, "%lf", &c.area) != 1) return 1;
    if (v >= 11 && scan(file, "%lf", &c.h0) != 1) return 1;

    // User-defined concrete values: always from version 9 on, before only for the user grade.
    if (v >= 9 || c.grade == 30) {
        if (scan(file, "%lf", &c.fck) != 1) return 1;
        if (v <= 9) {
            double fcd = 0.0;
            if (scan(file, "%lf", &fcd) != 1) return 1;
            // Without fck there is no ratio: 0 lets the code's αcc serve.
            c.alpha_input = c.fck >= 0.001 ? set->gamma_c * fcd / c.fck : 0.0;
        } else {
            if (scan(file, "%lf", &c.alpha_input) != 1) return 1;
            if (v <= 19 && (set->en1992_1_1 || set->en1992_2)) c.alpha_input = 0.0;
        }
        c.alpha = c.alpha_input;
        if (scan(file, "%lf%lf%lf%lf", &c.eps_c2, &c.eps_cu2, &c.n, &c.Ecm) != 4) return 1;
        if (v >= 3 && scan(file, "%lf", &c.fctm) != 1) return 1;
    }
    c.fcm = c.eps_offset = c.reserved_1 = c.reserved_2 = 0.0;
    c.fcd = c.eta1 = c.fctk_005 = c.eps_ct_lim = c.eps_ct1 = 0.0;

    // Steel values: entry 0 always from version 9 on, before only for the user steel of that version.
    const int user_steel = user_steel_of_version(v);
    if ((v >= 9 || s0.index == user_steel) && !read_steel_values(file, s0, set->gamma_s)) return 1;
    if (v >= 15) {
        if (!read_steel_values(file, s1, set->gamma_s)) return 1;
    } else if ((v >= 9 && v <= 14) || s1.index == user_steel) {
        // These versions write a line for entry 1 that the reader does not use: skip it. A table steel
        // keeps its index (its values follow from it); a user steel becomes a copy of entry 0.
        Skip_Line(file);
        Skip_Line(file);
        if (s1.index == user_steel) s1.index = -1;
    }
    if (!set->new_code) Skip_Line(file);
    if (v >= 13) {
        if (scan(file, "%lf", &s0.fyk) != 1) return 1;
        if (v >= 15) {
            if (scan(file, "%lf", &s1.fyk) != 1) return 1;
        } else {
            Skip_Line(file);
        }
    }
    if (s1.index < 0) RebarMaterial_Copy(&s0, &s1);
    for (RebarMaterial *r : {&s0, &s1}) {
        r->reserved_2 = 0.0;
        r->index = steel_from_code(r->index);
        if (v <= 18 && r->index == kUserSteelBefore19) r->index = kUserSteel;
    }
    if (v >= 14) {
        int edition = 0;
        if (scan(file, " %d", &edition) != 1) return 1;
        Set_Norm_Edition(edition);
    }
    if (v >= 12) Read_NAD_Block(file, set->new_code && (set->en1992_1_1 || set->en1992_2));
    return MaterialSet_Compute(set, 1) != 0 ? 1 : 0;
}

int Write_Masonry_Record(FILE *file, const MasonryRecord *rec) {
    if (!file || !rec) return 1;
    Writer w{file};
    w(" %d\n", 0);
    w(" %d %d\n", rec->sfk, rec->mortar);
    w(" %lf %lf %lf %lf %lf %lf %lf %lf\n", rec->k0, rec->gamma_m0, rec->fk, rec->zeta, rec->E_M, rec->fbk, rec->fbt,
      rec->fvk0);
    w(" %d\n", rec->user);
    if (!w.ok || std::fflush(file) != 0 || std::ferror(file)) return 1;
    return 0;
}

int Read_Masonry_Record(FILE *file, MasonryRecord *rec) {
    int version = 0;
    if (!file || scan(file, "%d", &version) != 1 || version > 0) return 1;
    if (Masonry_Init(rec) != 0) return 1;
    if (scan(file, "%d%d", &rec->sfk, &rec->mortar) != 2) return 1;
    if (scan(file, "%lf%lf%lf%lf%lf%lf%lf%lf", &rec->k0, &rec->gamma_m0, &rec->fk, &rec->zeta, &rec->E_M,
                    &rec->fbk, &rec->fbt, &rec->fvk0) != 8)
        return 1;
    if (scan(file, "%d", &rec->user) != 1) return 1;
    return Masonry_Compute(rec) != 0 ? 1 : 0;
}
