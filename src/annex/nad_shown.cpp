// Display flags of the annex parameter lists: which rows of the EN 1992, 1993, 1995 and 1999 lists the
// running program shows, from its rule strings or, without them, from its application number.
#include <initializer_list>

#include "annex/nad_filter.h"

int NAD_EC2_Shown[33];
int NAD_EC3_Shown[11];
int NAD_EC5_Shown[9];
int NAD_EC9_Shown[3];

namespace {

template <std::size_t N>
void fill(int (&flags)[N], int value) {
    for (int &f : flags) f = value;
}

template <std::size_t N>
void show(int (&flags)[N], std::initializer_list<int> positions) {
    for (int p : positions) flags[p] = 1;
}

}  // namespace

void Set_NAD_EC2_ShownRules() {
    int(&f)[33] = NAD_EC2_Shown;
    fill(f, 0);
    const int app = Select_NAD_Filter_of_Application();
    if (NAD_Filter_State().rule_list) {
        for (int p = 0; p < 33; ++p) f[p] = NAD_Rule_Visible(2, p);
        // A rule string that hides both the building and the bridge rows shows the list the
        // program is made for: bridges for the bridge programs, buildings for all others.
        if (!f[30] && !f[31]) f[app == 114 || app == 115 ? 31 : 30] = 1;
        return;
    }
    show(f, {0, 2, 30});
    switch (app) {
        case 32: show(f, {1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29}); break;
        case 33:
        case 84: show(f, {1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28}); break;
        case 50:
        case 54: show(f, {1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31}); break;
        case 56: show(f, {1, 3, 4, 10, 14, 18, 24, 26}); break;
        case 58: show(f, {3, 4, 6, 10, 14, 18, 21, 24}); break;
        case 94: show(f, {1, 3, 4, 8, 18, 25, 26}); break;
        case 103: show(f, {1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26}); break;
        case 104: show(f, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24}); break;
        case 105: show(f, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26}); break;
        case 114:
            show(f, {1, 3, 10, 11, 17, 18, 21, 24, 31});
            f[30] = 0;
            break;
        case 115:
            show(f, {1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31});
            f[30] = 0;
            break;
        case 121: show(f, {1, 3, 4, 10, 14, 17, 18, 21, 24}); break;
        case 220: show(f, {1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25}); break;
        case 242: show(f, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25}); break;
        default: break;
    }
    if (NAD_Filter_No_Entry()) fill(f, 1);
}

void Set_NAD_EC3_ShownRules() {
    int(&f)[11] = NAD_EC3_Shown;
    fill(f, 0);
    if (NAD_Filter_State().rule_list) {
        for (int p = 0; p < 11; ++p) f[p] = NAD_Rule_Visible(3, p);
        return;
    }
    switch (Select_NAD_Filter_of_Application()) {
        case 34:
        case 242: show(f, {0, 4}); break;
        case 150: show(f, {0, 1, 2, 3}); break;
        case 151: show(f, {0, 1, 4, 5}); break;
        case 152:
        case 153: show(f, {0, 1, 2}); break;
        case 154: show(f, {0, 1, 2, 6}); break;
        default: break;
    }
    if (NAD_Filter_No_Entry()) fill(f, 1);
}

void Set_NAD_EC5_ShownRules() {
    int(&f)[9] = NAD_EC5_Shown;
    fill(f, 1);
    if (NAD_Filter_State().rule_list) {
        for (int p = 0; p < 9; ++p) f[p] = NAD_Rule_Visible(5, p);
        return;
    }
    const int app = Select_NAD_Filter_of_Application();
    if (NAD_Filter_No_Entry()) return;
    if (app >= 73 && app <= 76) {
        fill(f, 0);
        f[7] = 1;
    } else if (app == 220 || app == 242) {
        for (int p = 0; p < 7; ++p) f[p] = 1;
        f[7] = 0;
        f[8] = app == 242 ? 1 : 0;
    }
}

void Set_NAD_EC9_ShownRules() {
    int(&f)[3] = NAD_EC9_Shown;
    fill(f, 0);
    if (NAD_Filter_State().rule_list) {
        for (int p = 0; p < 3; ++p) f[p] = NAD_Rule_Visible(9, p);
        return;
    }
    fill(f, 1);
}
