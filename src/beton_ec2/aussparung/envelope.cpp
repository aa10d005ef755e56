// Envelope of the opening design: maxima of the required chord bars, stirrups and hangers, minima of
// the hanger distribution widths over the combinations that need hangers, the governing combination
// (largest reinforcement ratio) and the design error flag; the required-reinforcement text of one
// combination or of the envelope.
#include "beton_ec2/aussparung/envelope.h"

#include <algorithm>

#include "beton_ec2/aussparung/model.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

// A required value below this is the mark of a missing design (-1).
constexpr double kNoDesign = -0.001;

// Largest requirement; a missing design, once taken, stays.
void take_max(double *env, double value) {
    if (*env > kNoDesign && (value > *env || value < kNoDesign)) *env = value;
}

// Distribution width of a hanger group: the smallest over the combinations that need the group's
// hangers (a missing design, once taken, stays). The envelope's area is the largest of them; set
// within the smallest width it lies within every combination's own width, so each combination
// finds at least its area there. A combination without hangers has no width to spread over (0),
// and it must not narrow the width that goes with the area of the others down to nothing.
void take_width(double *env, double width, double area) {
    if (!(*env > kNoDesign)) return;
    if (width < kNoDesign) {
        *env = width;
        return;
    }
    if (!(area >= kHangerAreaNeeded) || !(width > 0.001)) return;
    if (*env < 0.001 || *env > width) *env = width;
}

// Writers of one value: its text, or the red error form when it has no design.
struct Writer {
    FILE *f;
    int last;

    void text(const char *t) { last = Oli_Printf(f, t); }
    template <typename... A>
    void format(const char *fmt, A... args) {
        last = Oli_Printf(f, fmt, args...);
    }
    // value < -0.1: "%s<name>%s╬r Fehler%s"
    void area(const char *fmt, const char *error_fmt, const char *index, double value,
              const char *unit) {
        if (value < -0.1)
            format(error_fmt, Oli_Color_Red(), index, Oli_Color_Reset());
        else
            format(fmt, index, value, unit);
    }
};

}  // namespace

int Design_Envelope(OpeningModel *model) {
    model->governing_lc = -1;
    Clear_Envelope(model);
    if (model->lc_count <= 0 || !model->results) return 1;
    double *env = model->envelope;
    int designed = 1;
    for (int i = 0; i < model->lc_count; ++i) {
        const OpeningResult &r = model->results[i];
        const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
        take_max(&env[ENV_A_SU_O], o.A_su);
        take_max(&env[ENV_A_SO_O], o.A_so);
        take_max(&env[ENV_A_SU_U], u.A_su);
        take_max(&env[ENV_A_SO_U], u.A_so);
        if (env[ENV_A_SU_O] < kNoDesign || env[ENV_A_SO_O] < kNoDesign ||
            env[ENV_A_SU_U] < kNoDesign || env[ENV_A_SO_U] < kNoDesign) {
            model->design_error = 1;
            designed = 0;
        }
        // the governing combination has the largest ratio; among equal ratios the first one
        if (i == 0 || (env[ENV_RHO] > kNoDesign && (r.rho > env[ENV_RHO] || r.rho < kNoDesign))) {
            model->governing_lc = i + 1;
            env[ENV_RHO] = r.rho;
        }
        take_max(&env[ENV_A_SB_O], o.a_sb);
        take_max(&env[ENV_A_SB_U], u.a_sb);
        take_max(&env[ENV_A_S_L], r.A_s_l);
        take_max(&env[ENV_A_S_R], r.A_s_r);
        take_width(&env[ENV_W_1], r.w_1, r.A_s_l);
        take_width(&env[ENV_W_2], r.w_2, r.A_s_r);
        for (int k : {ENV_A_SB_O, ENV_A_SB_U, ENV_A_S_L, ENV_A_S_R, ENV_W_1, ENV_W_2}) {
            if (env[k] < kNoDesign) {
                model->design_error = 1;
                designed = 0;
            }
        }
    }
    return designed;
}

int Print_Required_Reinforcement(OpeningModel *model, int index, FILE *stream, const char *prefix) {
    if (!stream || !model || index < -1 || index >= model->lc_count) return -1;
    if (index >= 0 && !model->results) return -1;
    // Values in the order of the envelope: the combination's, or the envelope's.
    double A_su_o, A_so_o, a_sb_o, A_su_u, A_so_u, a_sb_u, A_s[HANGER_GROUP_COUNT], rho;
    if (index >= 0) {
        const OpeningResult &r = model->results[index];
        const OpeningChordResult &o = r.chord[CHORD_UPPER], &u = r.chord[CHORD_LOWER];
        A_su_o = o.A_su, A_so_o = o.A_so, a_sb_o = o.a_sb;
        A_su_u = u.A_su, A_so_u = u.A_so, a_sb_u = u.a_sb;
        A_s[0] = r.A_s_l, A_s[1] = r.A_s_r, rho = r.rho;
    } else {
        const double *e = model->envelope;
        A_su_o = e[ENV_A_SU_O], A_so_o = e[ENV_A_SO_O], a_sb_o = e[ENV_A_SB_O];
        A_su_u = e[ENV_A_SU_U], A_so_u = e[ENV_A_SO_U], a_sb_u = e[ENV_A_SB_U];
        A_s[0] = e[ENV_A_S_L], A_s[1] = e[ENV_A_S_R], rho = e[ENV_RHO];
    }
    const bool slab = model->section_type == SECTION_SLAB;
    const char *u = slab ? "/m" : "";
    const char *q = slab ? "²"_cp : "";
    const HangerGroupKind *groups = Opening_Method_Rules(model->method)->hanger_groups;

    Writer w{stream, -1};
    const double tab = 7.0;
    Oli_Set_Tabs(2, nullptr, &tab, 1);
    const bool with_prefix = prefix && prefix[0];
    const bool envelope_layout = with_prefix && index == -1;
    const char *T = with_prefix ? "╬t"_cp : "";
    if (with_prefix) {
        w.format("%s%s", OliLinePrefix, prefix);
        w.text(": ");
    }
    w.format("%s", T);

    const char *bars = "A╬\\so%s╬r = %.2lf cm²%s"_cp;
    const char *bars_error = "%sA╬\\so%s╬r Fehler%s"_cp;
    const char *bottom = "A╬\\su%s╬r = %.2lf cm²%s"_cp;
    const char *bottom_error = "%sA╬\\su%s╬r Fehler%s"_cp;
    const char *stirrups = "a╬\\sb%s╬r = %.2lf cm²/m%s"_cp;
    const char *stirrups_error = "%sa╬\\sb%s╬r Fehler%s"_cp;
    const char *hanger = "A╬\\s%s╬r = %.2lf cm²%s"_cp;
    const char *hanger_error = "%sA╬\\s%s╬r Fehler%s"_cp;

    // upper chord
    w.area(bars, bars_error, ",o", A_so_o, u);
    w.text(", ");
    w.area(bottom, bottom_error, ",o", A_su_o, u);
    w.text(", ");
    w.area(stirrups, stirrups_error, ",o", a_sb_o, q);
    // lower chord
    w.text(", ");
    w.area(bars, bars_error, ",u", A_so_u, u);
    if (envelope_layout) {
        w.text("\n");
        w.format("%s", T);
    } else {
        w.text(", ");
    }
    w.area(bottom, bottom_error, ",u", A_su_u, u);
    if (envelope_layout) {
        w.text(", ");
    } else {
        w.text("\n");
        w.format("%s", T);
    }
    w.area(stirrups, stirrups_error, ",u", a_sb_u, q);
    // hangers; groups that all stand beside both edges add up to the area at each edge
    bool designed = true;
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
        w.text(", ");
        w.area(hanger, hanger_error, groups[g].index, A_s[g], u);
        designed = designed && A_s[g] >= -0.1;
    }
    const double sum = A_s[0] + A_s[1];
    if (Hanger_Groups_Beside_Both_Edges(groups) && designed) {
        w.text(", ");
        w.format("A╬\\s,l╬r = A╬\\s,r╬r = %.2lf cm²%s"_cp, sum, u);
        if (envelope_layout) {
            w.text("\n");
            w.format("%s", T);
        } else {
            w.text(", ");
        }
    } else {
        w.text(", ");
    }
    // reinforcement ratio
    if (100.0 * rho < -0.1)
        w.format("%s╦╬\\%s╬r Fehler%s"_cp, Oli_Color_Red(), "", Oli_Color_Reset());
    else
        w.format("╦╬\\%s╬r = %.2lf%%"_cp, "", 100.0 * rho);
    w.text("\n");

    if (index == -1 && (model->A_so_0 > 0.01 || model->A_su_0 > 0.01)) {
        w.format("%seinschl. Grundbewehrung", OliLinePrefix);
        w.text(": ");
        w.format("%s", "╬t"_cp);
        w.format(bars, ",o", std::max(model->A_so_0, A_so_o), u);
        w.text(", ");
        w.format(bottom, ",u", std::max(model->A_su_0, A_su_u), u);
    }
    return w.last;
}
