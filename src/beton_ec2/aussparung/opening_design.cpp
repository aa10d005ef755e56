// Design of the web opening for one load combination: the material set of the opening (one concrete,
// the bottom and the top bars), the chord record from the position, the forces in kN and kNm, the
// chord design and the result of the combination (its text: combination_text.cpp).
#include "beton_ec2/aussparung/opening_design.h"

#include <cmath>
#include <new>
#include <vector>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "itools/parallel.h"
#include "material/bar_diameters.h"
#include "material/material_set.h"

namespace {

// The model's section type as the chord record's outline (lengths in cm): the one place where the
// position's section type becomes a section shape. False for an unknown type.
bool fill_chord_section(const OpeningModel *m, ChordSection *cs) {
    *cs = ChordSection{};
    cs->b = m->b;
    cs->h = m->h;
    switch (m->section_type) {
    case SECTION_RECTANGLE:
        cs->shape = kShapeRectangle;
        break;
    case SECTION_SLAB:  // one metre of the slab
        cs->shape = kShapeRectangle;
        cs->b = 100.0;
        break;
    case SECTION_T_BEAM:
        cs->shape = kShapeTSection;
        cs->b_t = m->b_o;
        cs->h_t = m->h_o;
        break;
    case SECTION_UPSTAND:  // the wide flange at the bottom, the web on top of it
        cs->shape = kShapeTSection;
        cs->b = m->b_u;
        cs->b_t = m->b;
        cs->h_t = m->h - m->h_u;
        break;
    case SECTION_DOUBLE_T:
        cs->shape = kShapeISection;
        cs->b_t = m->b_o;
        cs->h_t = m->h_o;
        cs->b_u = m->b_u;
        cs->h_u = m->h_u;
        break;
    default:
        return false;
    }
    cs->e_o = m->h - (m->h_A + m->e_u);
    cs->e_u = m->e_u;
    cs->l_A = m->l_A;
    cs->d_uo = m->axis_distance[CHORD_UPPER][FACE_BOTTOM];
    cs->d_oo = m->axis_distance[CHORD_UPPER][FACE_TOP];
    cs->d_uu = m->axis_distance[CHORD_LOWER][FACE_BOTTOM];
    cs->d_ou = m->axis_distance[CHORD_LOWER][FACE_TOP];
    cs->A_so0 = m->A_so_0;
    cs->A_su0 = m->A_su_0;
    cs->method = m->method;
    cs->zero_point_option = m->moment_zero_point;
    cs->strut_angle_option = m->strut_angle;
    cs->tension_chord_option = m->tension_chord_no_min_shear;
    cs->share = m->shear_share;
    // The diameters of the outermost chosen bars give the covers of the chord faces.
    if (m->choose_reinforcement) {
        const ChosenReinforcement &r = m->reinf;
        auto outer_diameter = [&](int chord, int face) {
            if (r.layer_count[chord][face] < 1 || r.chord[chord].bars[face][0] < 1) return 0.0;
            return Bar_Diameter_cm(static_cast<unsigned>(r.chord[chord].bar_size[face][0]), 0.0);
        };
        cs->phi_uo = outer_diameter(CHORD_UPPER, FACE_BOTTOM);
        cs->phi_oo = outer_diameter(CHORD_UPPER, FACE_TOP);
        cs->phi_uu = outer_diameter(CHORD_LOWER, FACE_BOTTOM);
        cs->phi_ou = outer_diameter(CHORD_LOWER, FACE_TOP);
    }
    return true;
}

// A steel entry from the model's steel type; a user-defined steel takes the model's values.
void fill_steel(RebarMaterial *s, int type, double fyk, double ftk, double eps_ud, double Es) {
    s->index = Steel_Class_Table_Index(type);
    if (s->index == 13) {
        s->fyk = s->fy = fyk;
        s->ftk = ftk;
        s->eps_uk = eps_ud;
        s->Es = Es;
    }
}

// Fills the material set from the position, its partial factors and the active annex set.
bool prepare_material_set(OpeningModel *m, const SafetyFactorSet &factors, PreparedOpening *d) {
    MaterialSet *set = &d->set;
    if (!d->allocated) {
        // The set's arrays fail only for want of memory. That ends the run: a design without its
        // materials would print every combination as not designed under a written list's status.
        if (MaterialSet_Alloc(set, 1, 2) != 0) {
            MaterialSet_Free(set);
            throw std::bad_alloc();
        }
        d->allocated = true;
    } else {
        MaterialSet_Clear(set);
    }
    set->new_code = 1;
    set->din_fb102 = 0;
    set->oenorm = 0;
    set->en1992_1_1 = m->design_code == DESIGN_CODE_BUILDINGS ? 1 : 0;
    set->en1992_2 = m->design_code == DESIGN_CODE_BRIDGES ? 1 : 0;
    set->situation = 2;  // the partial factors come from the position
    set->law = m->concrete_law;
    set->modular_ratio = m->modular_ratio_top;
    set->gamma_c = factors.gamma_c;
    set->gamma_s = factors.gamma_s;
    set->global_factor_mode = 0;
    set->xd_limit = 0.0;
    Copy_NAD_EC2(set->nad, Get_NAD_EC2_Params());

    ConcreteMaterial *c = &set->concrete[0];
    m->lightweight = 0;
    int lightweight = 0;
    c->grade = Concrete_Class_Table_Index(m->concrete_class, &lightweight, m->density);
    c->lightweight = lightweight;
    c->density = lightweight ? m->density : 2200.0;
    m->lightweight = lightweight;
    if (m->concrete_class >= CONCRETE_CLASS_USER) {
        c->fck = m->fck;
        c->eps_c2 = m->eps_c2;
        c->eps_cu2 = m->eps_cu2;
        c->n = m->n;
        c->Ecm = m->Ecm;
        c->fctm = m->fctm;
        c->fcm = m->fcm;
    }
    fill_steel(&set->steel[MaterialSet_Steel_Bottom], m->steel_type_bottom, m->fyk_bottom,
               m->ftk_bottom, m->eps_ud_bottom, m->Es_bottom);
    fill_steel(&set->steel[MaterialSet_Steel_Top], m->steel_type_top, m->fyk_top, m->ftk_top,
               m->eps_ud_top, m->Es_top);
    MaterialSet_Compute(set, 1);
    return true;
}

// A partial factor at or below this is none given (the material set would take 1.0 in its place).
constexpr double kNoFactor = 0.001;

// The model keeps forces in N and Nmm, the design works in kN and kNm: the factors on the way in
// and on the way out.
constexpr double kKNPerN = 0.001;
constexpr double kKNmPerNmm = 1e-6;
constexpr double kNPerKN = 1000.0;
constexpr double kNmmPerKNm = 1e6;

double small_to_zero(double x) { return std::fabs(x) < 0.001 ? 0.0 : x; }

// A required chord area: below -0.01 no design (-1), a small negative rest 0.
double clean_area(double a) {
    if (a < -0.01) return -1.0;
    return a < 0.0 ? 0.0 : a;
}

// The combination's forces as the model keeps them (N, Nmm).
void store_forces(OpeningResult *r, double N, double M, double V) {
    r->N = N * kNPerKN;
    r->M = M * kNmmPerKNm;
    r->V = V * kNPerKN;
}

// The result of a combination that has nothing to be designed with: every required value -1.
void mark_not_designed(OpeningResult *r, double N, double M, double V) {
    *r = OpeningResult{};
    store_forces(r, N, M, V);
    for (OpeningChordResult &c : r->chord) c.A_su = c.A_so = c.a_sb = -1.0;
    r->A_s_l = r->A_s_r = r->rho = -1.0;
}

void store_chord(const ChordResults &c, OpeningChordResult *r) {
    r->N = c.N;
    r->M_l = c.M_l;
    r->M_r = c.M_r;
    r->V = c.V;
    r->theta = c.theta;
    r->A_su = clean_area(c.A_s_bottom);
    r->A_so = clean_area(c.A_s_top);
    r->a_sb = c.a_sb;
    r->tension = c.tension;
    r->V_Rdc = c.V_Rdc;
    r->V_Rdmax = c.V_Rdmax;
    r->rho_l = c.rho_l;
}

void store_result(const OpeningModel *m, const ChordSection *cs, double N, double M, double V,
                  OpeningResult *r) {
    store_forces(r, N, M, V);
    store_chord(cs->upper, &r->chord[CHORD_UPPER]);
    store_chord(cs->lower, &r->chord[CHORD_LOWER]);
    r->A_s_l = cs->A_sl;
    r->A_s_r = cs->A_sr;
    r->w_1 = cs->w_1;
    r->w_2 = cs->w_2;
    const OpeningChordResult &o = r->chord[CHORD_UPPER], &u = r->chord[CHORD_LOWER];
    if (o.A_su == -1.0 || o.A_so == -1.0 || u.A_su == -1.0 || u.A_so == -1.0)
        r->rho = -1.0;
    else if (m->A_c <= 0.001)
        r->rho = 0.0;
    else
        r->rho = (o.A_su + o.A_so + u.A_so + u.A_su) / m->A_c;
    r->share = cs->share;
}

// Antisymmetric end moments: a pair that nearly cancels is made to cancel exactly.
void make_antisymmetric(ChordResults *c) {
    if (std::fabs(c->M_l + c->M_r) < 0.05) {
        c->M_l = (c->M_l - c->M_r) / 2.0;
        c->M_r = -c->M_l;
    }
}

}  // namespace

void Prepare_Opening_Design(OpeningModel *model, PreparedOpening *design) {
    ChordSection *cs = &design->chord;
    // The ultimate limit state's γc and γs of the position, derived here as the model check derives
    // them: a set without them would design with 1.0, f_yd = f_yk and f_cd = α_cc f_ck, the
    // resistances of EN 1992-1-1 3.1.6 (1) and 3.2.7 (2) without their partial factors. A position
    // whose factors are not given (the user's own set left at 0) has inconsistent material data.
    const SafetyFactorSet factors = Position_Safety_Factors(model);
    const bool factored = factors.gamma_c > kNoFactor && factors.gamma_s > kNoFactor;
    design->prepared = prepare_material_set(model, factors, design);
    design->shaped = fill_chord_section(model, cs);
    cs->material_set = &design->set;
    cs->steel_index = design->prepared ? design->set.steel[0].index : 0;
    cs->shear_special_mode = 0;
    design->computed =
        design->prepared && design->shaped && factored && MaterialSet_Compute(&design->set, 0) == 0;
}

void Free_Opening_Design(PreparedOpening *design) {
    if (design->allocated) MaterialSet_Free(&design->set);
    design->allocated = design->prepared = design->computed = false;
}

int Design_Prepared_LC(const PreparedOpening *design, OpeningModel *model, int index,
                       CombinationDesign *out) {
    const LoadCombination *lc = &model->lc[index];
    if (!LC_Is_Nonzero(lc)) {
        if (out) out->status = OPENING_LC_ZERO;
        return OPENING_LC_ZERO;
    }
    const double N = small_to_zero(lc->N * kKNPerN);
    const double M = small_to_zero(lc->M * kKNmPerNmm);
    const double V = small_to_zero(lc->V * kKNPerN);
    OpeningResult *r = &model->results[index];
    int status = OPENING_LC_DESIGNED;
    if (!design->prepared || !design->shaped) status = OPENING_LC_NO_SECTION;
    else if (!design->computed) status = OPENING_LC_MATERIAL_ERROR;
    if (status != OPENING_LC_DESIGNED) {
        mark_not_designed(r, N, M, V);
        if (out) *out = CombinationDesign{status, N, M, V, ChordSection{}};
        return status;
    }
    CombinationDesign local;
    CombinationDesign *d = out ? out : &local;
    d->status = status;
    d->N = N;
    d->M = M;
    d->V = V;
    d->chord = design->chord;
    ChordSection *cs = &d->chord;
    cs->N = N;
    cs->M = M;
    cs->V = V;
    Design_Opening_Chords(1, cs);  // failures arrive as -1 marks
    make_antisymmetric(&cs->upper);
    make_antisymmetric(&cs->lower);
    store_result(model, cs, N, M, V, r);
    return status;
}

int Design_Prepared_All_LC(const PreparedOpening *design, OpeningModel *model, CombinationDesign *out) {
    if (!model || model->lc_count <= 0 || !model->lc || !model->results) return 0;
    std::vector<unsigned char> failed(static_cast<size_t>(model->lc_count), 0);
    Parallel_For(model->lc_count, [&](int i) {
        const int status = Design_Prepared_LC(design, model, i, out ? &out[i] : nullptr);
        failed[static_cast<size_t>(i)] = Opening_LC_Failed(status);
    });
    int count = 0;
    for (unsigned char f : failed) count += f;
    return count;
}

int Design_Opening_All_LC(OpeningModel *model) {
    if (!model || model->lc_count <= 0 || !model->lc || !model->results) return 0;
    PreparedOpening design{};
    Prepare_Opening_Design(model, &design);
    const int count = Design_Prepared_All_LC(&design, model, nullptr);
    Free_Opening_Design(&design);
    return count;
}
