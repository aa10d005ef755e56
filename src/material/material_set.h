// Material set: the concrete and reinforcing-steel entries a design stands on, with their
// characteristic and design values, the partial factors of the design situation and the set's own copy
// of the EN 1992 annex record.
//
// Units at this border: strengths and moduli in MN/m² (= N/mm²), densities in kg/m³, strains in per
// mille with compression negative, γc and γs as plain factors.
#pragma once

struct NadEC2Params;  // EN 1992-1-1 annex record, annex/ (the set owns one copy)

// Steel entries of a set used for a beam or chord section with two bar layers.
//
// The one convention of this code base: steel entry 0 belongs to the BOTTOM bars (the lower bar layer,
// the tension bars of a sagging moment), steel entry 1 to the TOP bars (the upper bar layer).
//   - Set_Section_Shape builds steel law 1 (the deeper bar) and laws 2 and 3 from entry 0, and law 0
//     (the shallower bar) from entry 1;
//   - MaterialSet_Compute takes the x/d ratio of the ultimate strain plane from entry 0, the bar that
//     is stretched to εud when the compression zone is at the top;
//   - the material table marks a user-defined entry 0 "(unten)" and entry 1 "(oben)".
// Every caller that fills a set with two layers writes the bottom bars to entry 0 and the top bars to
// entry 1; a set with one steel entry uses it for all bars.
enum {
    MaterialSet_Steel_Bottom = 0,
    MaterialSet_Steel_Top = 1
};

// The rule selector every grade function takes (the "code type"):
//   0 DIN 1045 (7.88), 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992-1-1, negative: EN 1992-1-1 formulas
//   without table look-up, any other positive value (21, concrete bridges): table values as for 1 but
//   the modulus 9500·fcm^(1/3) without αi.
using MaterialCodeType = int;

enum {
    MaterialCode_DIN1045_88 = 0,
    MaterialCode_DIN1045_1 = 1,
    MaterialCode_OENORM = 3,
    MaterialCode_EN1992_1_1 = 4,
    MaterialCode_EN1992_2 = 21
};

// Concrete entry of a material set (strains per mille, compression negative; MN/m²).
struct ConcreteMaterial {
    int grade;              // grade index: 0-4 old, 5-19 C grades, 20-29 Austrian, 30 user-defined
    int lightweight;        // lightweight-concrete flag (with density < 2001)
    double fck;
    double alpha_input;     // strength coefficient α as entered or read from a file
    double eps_c2;
    double eps_cu2;
    double n;               // exponent of the parabola (factor k for the nonlinear law)
    double Ecm;
    double density;         // ρ in kg/m³, 2200 for normal concrete
    double fctm;
    double fcm;
    double eps_offset;      // strain offset of the concrete law (per mille)
    double reserved_1;      // kept for the caller: cleared and copied only
    double reserved_2;
    double phi;             // creep coefficient φ
    double eps_cs;          // shrinkage strain (per mille)
    int compute_phi;        // creep coefficient computed by the creep sheet
    int compute_eps_cs;     // shrinkage strain computed by the creep sheet
    int cement_class;       // CementClass 0-5
    double RH;              // relative humidity in %
    double area;            // cross-section area A in cm²
    double perimeter;       // perimeter u exposed to drying, cm
    double h0;              // notional size in cm, -1 when derived from A and u
    double t0;              // age at loading in days
    double creep_factor;    // factor of the effective creep coefficient
    char name[24];
    double fcd;             // design compressive strength α·fck/γc
    double eta1;            // lightweight factor 0.4 + 0.6·ρ/2200, 1.0 for normal concrete
    double fctk_005;        // 0.7·fctm, lower characteristic tensile strength
    double eps_ct_lim;      // tension branch of the section law: strain where the stress is 0 again
    double eps_ct1;         // tension branch: strain at which the stress reaches fctm
    double alpha;           // strength coefficient α used for fcd
    int law;                // 0 after MaterialSet_Compute; 1 nonlinear law
};

// Reinforcing-steel entry of a material set (MN/m², strains per mille).
struct RebarMaterial {
    int index;              // steel index: 0-2 old, 3-12 table steels, 13 user-defined
    double fyk;
    double fy;              // yield strength used for design (fyk unless rescaled)
    double ftk;
    double reserved_1;      // cleared by MaterialSet_Compute, kept by the law snapshot
    double eps_uk;
    double eps_ud;          // design limit strain, see MaterialSet_Compute
    double Es;
    double reserved_2;      // cleared and copied only
    char name[24];
    double fyd;             // fy/γs
    double ftd;             // ftk/γs
};

struct MaterialSet {
    int new_code;           // 0 DIN 1045 (7.88), 1 a newer code
    int din_fb102;          // DIN-Fachbericht 102 (German bridge rules)
    int oenorm;             // ÖNORM B 4700
    int en1992_1_1;         // EN 1992-1-1, design code 4 "EC 2 Hochbau"
    int en1992_2;           // EN 1992-2, design code 21, concrete bridges
    int situation;          // 0 persistent/transient, 1 accidental, 2 user-defined factors
    int exposure_class;     // switch of the material file (exposure class): cleared and copied only
    int net_area;           // handed to the steel laws: bar stress net of the displaced concrete
    double gamma_c;
    double gamma_s;
    int law;                // concrete law for MaterialSet_Save: 0 parabola-rectangle, 1 nonlinear,
                            // 2 linear Ecm, 3 linear Es and modular ratio, 4 values as they are
    double modular_ratio;   // Es/Ec for law 3
    int n_concrete;
    int n_steel;
    ConcreteMaterial *concrete;  // owned, n_concrete entries
    RebarMaterial *steel;        // owned, n_steel entries (see MaterialSet_Steel_Bottom/Top)
    NadEC2Params *nad;           // owned copy of the annex EN 1992 record
    int global_factor_mode; // rescale the characteristic values to one factor γR
    double xd_limit;        // input: limit of x/d, 0 = none; output: x/d of εcu2 and the first εud
};

// Allocates n_concrete concrete and n_steel steel entries and one annex record (freeing the old
// arrays), initialises the annex record to the national defaults and clears the set.
// 0 ok, 1 for a null set or a failed allocation.
int MaterialSet_Alloc(MaterialSet *set, int n_concrete, int n_steel);
// Releases the three arrays; nothing for a null set.
void MaterialSet_Free(MaterialSet *set);
// Zeroes flags, factors, switches and every entry; keeps counts, arrays and annex record.
void MaterialSet_Clear(MaterialSet *set);
// For fresh memory: counts 0, pointers null (nothing freed), scalar fields cleared.
void MaterialSet_Init(MaterialSet *set);
void RebarMaterial_Copy(const RebarMaterial *src, RebarMaterial *dst);
// dst gets src's counts (MaterialSet_Alloc), every field and a copy of the annex record.
void MaterialSet_Copy(const MaterialSet *src, MaterialSet *dst);
// Brings flags, factors, indices and densities into their ranges; always 0.
int MaterialSet_Validate(MaterialSet *set);
// Derives every design value. take_active_annex 1 first copies the active annex record.
// 0 ok; 1 when a steel's εud had to be cut to its εuk by more than 0.001; 2 for a set that cannot be
// computed at all (null set, missing arrays or annex record).
int MaterialSet_Compute(MaterialSet *set, int take_active_annex);
// The rule selector of the grade functions that belongs to the set's flags (bridges use the
// EN 1992-1-1 formulas too).
MaterialCodeType MaterialSet_Code_Type(const MaterialSet *set);
// which 1: steel entry index gets fyk = fy = x1, ftk = x2, εuk = x4, Es = x5 (design values cleared);
// which 0: the first concrete entry gets fck = x1, α = x2/x1, εc2 = x3, εcu2 = x4, n = x5, Ecm = x6,
// fctm = x7 (fcd, fcm cleared). Returns which.
int MaterialSet_Set_User_Values(MaterialSet *set, int which, int index, double x1, double x2,
                                double x3, double x4, double x5, double x6, double x7);

// Partial factors γc and γs of a design code (4, 21 EN 1992; 0 DIN 1045 (7.88); other: DIN 1045-1)
// and design situation (0 persistent, 1 accidental, 2 user-defined, other serviceability); from the
// annex record when one is given.
void Partial_Factors(int code, double fck, int situation, double *gamma_c, double *gamma_s,
                     const NadEC2Params *nad);
// Second concrete factor of the shear design for the national rules.
double Concrete_Gamma_By_Kind(int situation, double fck, double gamma_c);
