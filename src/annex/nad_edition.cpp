// Design-code edition switch: which edition of the older German concrete codes the family's programs
// use (names of standards, national EN 1992 defaults, material values).
#include "annex/nad_norm.h"

namespace {
int edition_index = 1;  // DIN 1045-1 (7.01) until a program says otherwise
}

int Set_Norm_Edition(int index) {
    edition_index = index;
    return edition_index;
}

int Get_Norm_Edition() { return edition_index; }
