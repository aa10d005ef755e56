// EN 1995 annex record: partial factors γM per wood product and situation, kmod, kdef, deflection
// limits, the crack factor and the yes/no choices between the recommended and the German annex rule
// of EN 1995-1-1 and 1-2 of one annex set; the "#EC5" body of a set file.
#pragma once

#include <cstdio>

struct NadEC5Params {
    int rules_indicator;
    int version;                 // body version, 17 after the defaults
    int na1_switch;              // 2.3.1.2(2)P: actions to load-duration classes by table NA.1
    int na11_switch;             // 8.3.1.2: NA.11 for penetration depths > 4 d
    double gamma_m_lvl;          // LVL, plywood, OSB
    double gamma_m_particleboard;
    double gamma_m_hard_fibre;
    double gamma_m_medium_fibre;
    double gamma_m_mdf;
    double gamma_m_soft_fibre;
    double gamma_m_connections;
    double gamma_m_punched_plates;
    double gamma_m_steel;        // steel in connections
    double gamma_m_plasterboard;
    int na4_switch;              // 3.1.3: kmod by table NA.4
    int na15_switch;             // 8.3.2: fax, fhead of profiled nails by table NA.15
    int threaded_rod_switch;     // 8.5.3(2)
    int lateral_torsional_switch;// 6.3.3(7) and 8.2.4(1)
    int further_switch_a;        // stored, read and compared; not printed
    int na1b_switch;             // kmod by table NA.1 index (b)
    int further_switch_b;        // stored and read; not printed or compared
    double gamma_m_solid;        // persistent and transient
    double gamma_m_glulam;
    double gamma_m_accidental;
    double gamma_m_fire;
    double kmod[5][3];           // load-duration class × service class
    double kdef[3];
    double deflection_limits[3][2];  // winst, wfin, wnet,fin × normal, cantilever (l/x)
    int kcr_choice;              // 1 = kcr values below; other = German annex kcr
    int deflection_combination;  // 1 = characteristic combination; other = quasi-permanent
    double kcr_value_1;          // solid and glued laminated timber
    double kcr_value_2;          // other products
    int na20_switch;             // 9.2.4.2
    int na21_switch;             // 9.2.4.2
    int na816_switch;            // 6.1
    int na7_switch;              // 8.6
    double kshape_factor;        // kshape = 1 + factor·h/b
    double kshape_max;
    double kcrit_factor;         // NCI to 6.3.3(2), glulam
    double gamma_m_clt;          // cross-laminated timber
};

void Init_NAD_EC5(NadEC5Params *rec);
int Write_NAD_EC5(FILE *file, const NadEC5Params *rec);
// Defaults first, then the body; with in_nad_file 0 the block " EC5 Parameter" is searched before
// the next "#NAD". 1 read (also an older, shorter body), 0 block not found or null file, -1 short read.
int Read_NAD_EC5(FILE *file, NadEC5Params *rec, int in_nad_file);
void Set_NAD_EC5_RulesFlag(int *field, int value);
int Compare_NAD_EC5(const NadEC5Params *a, const NadEC5Params *b);
void Copy_NAD_EC5(NadEC5Params *dst, const NadEC5Params *src);
