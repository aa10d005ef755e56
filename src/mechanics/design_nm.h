// Design of a section for bending with axial force (EN 1992-1-1, 6.1): the entry point of the
// nonlinear section solver. Finds the strain plane of the ultimate limit state and the bar areas
// with which the section carries factor·N and factor·M.
// N kN (tension positive), M kNm about z_ref (positive when it compresses the top edge), depths m,
// areas m², strains plain numbers.
#pragma once

#include "mechanics/design_result.h"
#include "mechanics/section.h"

// Reinforcement modes of Design_Section_NM.
enum {
    kDesignTwoLayers = 0,      // two independent bar layers
    kDesignSymmetric = 1,      // equal areas in both layers
    kDesignCircleBars = 2,     // 32 equal bars on a circle
    kDesignTwoCircleBars = 3,  // 32 bars on the outer circle, k on the inner one
};

// Result codes of Design_Section_NM.
enum {
    kDesignFound = 0,
    kDesignTwoLayerFallback = -1,   // mode 1: the two-layer design was taken
    kDesignDomainCandidate = -2,    // mode 1: the best candidate of the strain-domain strategy
    kDesignWithoutFurtherBars = -3, // mode 0: designed without the section's further bars
    kDesignMinimumIncomplete = -4,  // the minimum-reinforcement step found no ultimate plane
    kDesignNotFound = 1,            // also for a section or actions the solver cannot take
    kDesignInnerCircleFull = 2,     // mode 3: the inner circle would need more than 32 bars
    kDesignFactorShort = 3,         // mode 0: the design reached a smaller factor than required
};

// |factor| < 1e-5 selects the strain-dependent factor (1.75 ... 2.1). Any mode other than 1, 2, 3
// is mode 0. In modes 2 and 3 the section's bar circles are written. The result is written
// completely on every return: the design, or the failure values for a positive code other than 3.
// Not re-entrant on one thread: the solver keeps its working state in module storage, one per
// thread, so designs on different threads run side by side.
int Design_Section_NM(SectionRecord* section, double N, double M, double factor, int mode,
                      DesignResult* result);

// Raises the design bars to the minimum reinforcement ratio of the section when they fall short.
// 0 nothing changed or the raised bars reach their ultimate plane; 1 the trial bars reach no
// ultimate plane or a zero load factor; otherwise the code of Ultimate_Strain_Plane.
int Apply_Minimum_Reinforcement(const SectionRecord* section, double areas[], const double depths[],
                                int top_index, int bottom_index, int count, double N, double M,
                                int mode, double factor, DesignResult* result);
