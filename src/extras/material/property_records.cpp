// Concrete and reinforcing-steel property records: grade tables, setters, storage and formulas.
#include "extras/material/property_records.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "extras/material/verfile.h"

namespace {

const ConcreteGradeRow kGrades[CONCRETE_GRADE_COUNT] = {
    {"C12/15", "LC12/13", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2.0},
    {"C16/20", "LC16/18", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2.0},
    {"C20/25", "LC20/22", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2.0},
    {"C25/30", "LC25/28", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2.0},
    {"C30/37", "LC30/33", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2.0},
    {"C35/45", "LC35/38", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2.0},
    {"C40/50", "LC40/44", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2.0},
    {"C45/55", "LC45/50", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2.0},
    {"C50/60", "LC50/55", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2.0},
    {"C55/67", "LC55/60", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2.0},
    {"C60/75", "LC60/66", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", "", 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", "", 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", "", 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", "", 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
};

const WithdrawnConcreteRow kWithdrawnConcrete[WITHDRAWN_CONCRETE_COUNT] = {
    {"B15", 15000, 26000000}, {"B25", 25000, 30000000}, {"B35", 35000, 34000000},
    {"B45", 45000, 37000000}, {"B55", 55000, 39000000},
};

const WithdrawnSteelRow kWithdrawnSteel[WITHDRAWN_STEEL_COUNT] = {
    {"BSt 220/340", 220000, 340000}, {"BSt 420 S", 420000, 420000}, {"BSt 500 S", 500000, 500000},
};

const char *const kSteelNames[REINF_STEEL_GRADE_COUNT] = {"BSt 500 (A)", "BSt 500 (B)"};
const char *const kBSt500Names[REINF_STEEL_GRADE_COUNT] = {"B500A", "B500B"};

constexpr double kNormalDensity = 2200.0;
// (density / 2200)², the lightweight factor of the E-modulus, as 1 / 2200² times density².
constexpr double kDensityFactor = 2.0661157024793388e-07;

void set_name(char (&dst)[56], const char *src) { std::snprintf(dst, sizeof dst, "%s", src); }

// The records store their name as a text field, which the reader takes into a buffer of the
// data file's size and cuts to the record's field.
int read_name(char (&dst)[56], double since) {
    char buf[VERFILE_TEXT_SIZE];
    if (VerFile_Read_Field(buf, 't', since, 0.0)) return 1;
    set_name(dst, buf);
    return 0;
}

// Reads the record's structure version, or, for a record stored without one, the name that stands
// in its place (version 0.0). A name beginning with a digit cannot be told from a version.
int begin_record(char (&name)[56], double supported) {
    const long at = VerFile_Tell();
    char first[VERFILE_TEXT_SIZE];
    if (VerFile_Read_Field(first, 't', -1.0e300, 0.0)) return 1;
    if (!std::isdigit(static_cast<unsigned char>(first[0]))) {
        if (VerFile_Push_Version(0.0)) return 1;
        set_name(name, first);
        return 0;
    }
    if (VerFile_Seek(at)) return 1;
    if (VerFile_Begin_Record(supported)) {
        VerFile_End_Record();
        return 1;
    }
    if (read_name(name, 0.0)) {
        VerFile_End_Record();
        return 1;
    }
    return 0;
}

int fail_in_record() {
    VerFile_End_Record();
    return 1;
}

}  // namespace

const ConcreteGradeRow *Concrete_Grade_Row(int grade) {
    return grade >= 0 && grade < CONCRETE_GRADE_COUNT ? &kGrades[grade] : nullptr;
}

const WithdrawnConcreteRow *Withdrawn_Concrete_Row(int i) {
    return i >= 0 && i < WITHDRAWN_CONCRETE_COUNT ? &kWithdrawnConcrete[i] : nullptr;
}

const WithdrawnSteelRow *Withdrawn_Steel_Row(int i) {
    return i >= 0 && i < WITHDRAWN_STEEL_COUNT ? &kWithdrawnSteel[i] : nullptr;
}

// ---- formulas ----------------------------------------------------------------------------------

double Get_Concrete_Ec0m(double fck) { return 9500000.0 * std::cbrt(fck / 1000.0 + 8.0); }

double Get_Concrete_Ecm(double fck) {
    // α_i = 0.8 + 0.2 f_cm/88 up to C80/95 (f_cm = 88 MN/m²), 1.0 from there on.
    const double fcm = fck / 1000.0 + 8.0;
    const double alpha_i = fck < 79999.99999999997 ? 0.8 + 0.002272727272727273 * fcm : 1.0;
    return Get_Concrete_Ec0m(fck) * alpha_i;
}

double Lightweight_Eta1(double density) { return 0.4 + 0.00027272727272727274 * density; }

namespace {
// f_ctm in MN/m², rounded half up to one decimal as the grade tables give it.
double rounded_fctm(double fck) {
    const double f = fck / 1000.0;
    const double fctm = std::lround(fck) < 55000 ? 0.3 * std::pow(f, 2.0 / 3.0)
                                                  : 2.12 * std::log(1.0 + (f + 8.0) / 10.0);
    return std::floor(fctm * 10.0 + 0.5) / 10.0;
}
}  // namespace

double Tensile_Strength_Fctm(double fck, double density) {
    return rounded_fctm(fck) * Lightweight_Eta1(density) * 1000.0;
}

double Tensile_Strength_Fctk005(double fck, double density) {
    return rounded_fctm(fck) * Lightweight_Eta1(density) * 700.0;
}

double Strength_Development_Factor(double t, int cement_class) {
    const double s = cement_class == 1 ? 0.38 : cement_class == 2 ? 0.25 : cement_class == 3 ? 0.20 : 0.21;
    if (t <= 1.0) return 1.0;
    return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Guarded_Negative_Quotient(double a, double b, double c) {
    if (c > -1e-5 && c < 1e-5) return 0.0;
    return -(a * b) / c;
}

void Interpolate_Concrete_Strains(double *eps_c1, double *eps_c1u, double fck) {
    double c1, c1u;
    if (fck <= 12000.0) {
        c1 = -0.0018;
        c1u = -0.0035;
    } else if (fck > 100000.0) {
        c1 = c1u = -0.003;
    } else {
        int i = 1;
        while (i < CONCRETE_GRADE_COUNT - 1 && kGrades[i].fck < fck) ++i;
        const ConcreteGradeRow &a = kGrades[i - 1], &b = kGrades[i];
        const double t = (fck - a.fck) / (b.fck - a.fck);
        c1 = a.eps_c1 + t * (b.eps_c1 - a.eps_c1);
        c1u = a.eps_c1u + t * (b.eps_c1u - a.eps_c1u);
    }
    if (eps_c1) *eps_c1 = c1;
    if (eps_c1u) *eps_c1u = c1u;
}

// ---- setters -----------------------------------------------------------------------------------

void Set_Concrete_Grade(ConcreteRecord *r, int grade, int lightweight, double density) {
    if (!r) return;
    r->lightweight = lightweight;
    r->density = lightweight ? density : kNormalDensity;
    const ConcreteGradeRow *g = Concrete_Grade_Row(grade);
    if (!g) return;
    set_name(r->name, lightweight ? g->lightweight_name : g->name);
    r->fck = g->fck;
    r->alpha = lightweight ? 0.80 : 0.85;
    r->eps_c2 = g->eps_c2;
    r->eps_c2u = g->eps_c2u;
    r->n_exponent = g->n_exponent;
    r->auto_e_modulus = 1;
    r->e_modulus = Get_Concrete_Ecm(r->fck);
    if (!lightweight) {
        r->eps_c1 = g->eps_c1;
        r->eps_c1u = g->eps_c1u;
    } else {
        // f_cm over the E-modulus without its factor α_i, both in MN/m², times 1.2.
        const double fcm = r->fck / 1000.0 + 8.0;
        r->eps_c1 = r->eps_c1u = -1.2 * fcm / (9500.0 * std::cbrt(fcm));
        r->e_modulus *= kDensityFactor * r->density * r->density;
    }
}

void Copy_Concrete_Record(ConcreteRecord *dst, const ConcreteRecord *src) {
    if (!dst || !src || dst == src) return;
    char name[56];
    std::snprintf(name, sizeof name, "%.49s", src->name);
    *dst = *src;
    std::memcpy(dst->name, name, sizeof name);
}

void Set_Legacy_Concrete_Grade(ConcreteRecord *r, int i) {
    const WithdrawnConcreteRow *w = Withdrawn_Concrete_Row(i);
    if (!r || !w) return;
    std::snprintf(r->name, sizeof r->name, "%s (nicht mehr genormt!)", w->name);
    r->fck = 0.78125 * w->nominal_strength;
    r->alpha = 0.85;
    Interpolate_Concrete_Strains(&r->eps_c1, &r->eps_c1u, r->fck);
    r->eps_c2 = -0.002;
    r->eps_c2u = -0.0035;
    r->n_exponent = 2.0;
    r->lightweight = 0;
    r->density = kNormalDensity;
    r->auto_e_modulus = 1;
    r->e_modulus = w->e_modulus;
}

void Set_ReinfSteel_Grade(ReinfSteelRecord *r, int i) {
    if (!r || i < 0 || i >= REINF_STEEL_GRADE_COUNT) return;
    set_name(r->name, kSteelNames[i]);
    r->fyk = 500000.0;
    r->ftk = r->fyk * 1.05;
    r->eps_uk = 0.025;
    r->es_modulus = 2.0e8;
}

void Set_BSt500_Grade_Named(ReinfSteelRecord *r, int i) {
    if (!r || i < 0 || i >= REINF_STEEL_GRADE_COUNT) return;
    Set_ReinfSteel_Grade(r, i);
    set_name(r->name, kBSt500Names[i]);
}

void Set_Legacy_Steel_Grade(ReinfSteelRecord *r, int i) {
    const WithdrawnSteelRow *w = Withdrawn_Steel_Row(i);
    if (!r || !w) return;
    std::snprintf(r->name, sizeof r->name, "%s (nicht mehr genormt!)", w->name);
    r->fyk = w->yield_strength;
    r->ftk = w->tensile_strength;
    r->eps_uk = 0.005;
    r->es_modulus = 2.1e8;
}

// ---- storage -----------------------------------------------------------------------------------
//
// Concrete, structure version 1.2: name, fck, alpha, eps_c2, eps_c2u, n, lightweight, density, a
// filler, auto_e_modulus (since 1.2), e_modulus (since 1.1). eps_c1 and eps_c1u are not stored.
// Steel, structure version 1.0: name, fyk, ftk, eps_uk, es_modulus, a filler.
//
// The filler stands before the fields of versions 1.1 and 1.2, so it belongs to the first layout:
// its since version is 0.0, and records stored without a structure version carry it too.

namespace {
constexpr double kConcreteVersion = 1.2;
constexpr double kSteelVersion = 1.0;
constexpr double kFillerSince = 0.0;
}  // namespace

int ConcreteRecord_Write(ConcreteRecord *r) {
    if (!r) return 1;
    double filler = 0.0;
    return VerFile_Write_StructVersion(kConcreteVersion) || VerFile_Write_Field(r->name, 't') ||
           VerFile_Write_Field(&r->fck, 'd') || VerFile_Write_Field(&r->alpha, 'd') ||
           VerFile_Write_Field(&r->eps_c2, 'd') || VerFile_Write_Field(&r->eps_c2u, 'd') ||
           VerFile_Write_Field(&r->n_exponent, 'd') || VerFile_Write_Field(&r->lightweight, 'i') ||
           VerFile_Write_Field(&r->density, 'd') || VerFile_Write_Field(&filler, 'd') ||
           VerFile_Write_Field(&r->auto_e_modulus, 'i') || VerFile_Write_Field(&r->e_modulus, 'd') ||
           VerFile_Write_Newline();
}

int ReinfSteelRecord_Write(ReinfSteelRecord *r) {
    if (!r) return 1;
    double filler = 0.0;
    return VerFile_Write_StructVersion(kSteelVersion) || VerFile_Write_Field(r->name, 't') ||
           VerFile_Write_Field(&r->fyk, 'd') || VerFile_Write_Field(&r->ftk, 'd') ||
           VerFile_Write_Field(&r->eps_uk, 'd') || VerFile_Write_Field(&r->es_modulus, 'd') ||
           VerFile_Write_Field(&filler, 'd') || VerFile_Write_Newline();
}

int ConcreteRecord_Read(ConcreteRecord *r) {
    if (!r || begin_record(r->name, kConcreteVersion)) return 1;
    double filler;
    if (VerFile_Read_Field(&r->fck, 'd', 0.0, 0.0) || VerFile_Read_Field(&r->alpha, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&r->eps_c2, 'd', 0.0, 0.0) || VerFile_Read_Field(&r->eps_c2u, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&r->n_exponent, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&r->lightweight, 'i', 0.0, 0.0) || VerFile_Read_Field(&r->density, 'd', 0.0, 0.0))
        return fail_in_record();
    if (!r->lightweight) r->density = kNormalDensity;
    double default_e = Get_Concrete_Ecm(r->fck);
    if (r->lightweight) default_e *= kDensityFactor * r->density * r->density;
    if (VerFile_Read_Field(&filler, 'd', kFillerSince, 0.0) ||
        VerFile_Read_Field(&r->auto_e_modulus, 'i', 1.2, 1.0) ||
        VerFile_Read_Field(&r->e_modulus, 'd', 1.1, default_e))
        return fail_in_record();
    VerFile_End_Record();
    return 0;
}

int ReinfSteelRecord_Read(ReinfSteelRecord *r) {
    if (!r || begin_record(r->name, kSteelVersion)) return 1;
    double filler;
    if (VerFile_Read_Field(&r->fyk, 'd', 0.0, 0.0) || VerFile_Read_Field(&r->ftk, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&r->eps_uk, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&r->es_modulus, 'd', 0.0, 0.0) ||
        VerFile_Read_Field(&filler, 'd', kFillerSince, 0.0))
        return fail_in_record();
    VerFile_End_Record();
    return 0;
}
