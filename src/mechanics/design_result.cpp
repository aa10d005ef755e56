// Section design result and the working state of the section solver (one per thread).
#include "mechanics/design_result.h"

#include <cstring>

namespace {
// One per thread, so that designs run side by side; nothing of the solver is allocated per design.
thread_local SolverState solver_state;
}

SolverState* Solver_State() { return &solver_state; }

void DesignResult_Clear(DesignResult* r) { std::memset(r, 0, sizeof *r); }

void DesignResult_Set_Failure(DesignResult* r) {
    r->eps_top = r->eps_bottom = r->eps_bars_top = r->eps_bars_bottom = 0.0;
    r->z_compression = r->z_tension = -1.0;
    r->As_top = r->As_bottom = r->As_total = -1.0;
    r->safety_factor = 0.0;
}

