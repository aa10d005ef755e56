// Grade mappings of the material sheet: a current concrete grade or reinforcing steel to the nearest
// DIN 1045 (7.88) one, and back.
#include "beton/material.h"

int Map_Concrete_Grade(int to_old, int grade) {
    if (to_old) {
        if (grade <= 6) return 0;   // B15
        if (grade <= 8) return 1;   // B25
        if (grade == 9) return 2;   // B35
        if (grade <= 11) return 3;  // B45
        return 4;                   // B55
    }
    switch (grade) {
    case 0: return 5;   // B15 → C12/15
    case 1: return 7;   // B25 → C20/25
    case 2: return 9;   // B35 → C30/37
    case 3: return 10;  // B45 → C35/45
    default: return 12; // B55 and any other → C45/55
    }
}

int Map_Steel_Grade(int to_old, int steel) {
    if (to_old) return 2;       // BSt 500
    return steel == 2 ? 4 : 3;  // BSt 500 → B500B, the older steels → B500A
}
