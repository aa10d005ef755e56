// Active annex set: the one set of a run, the list of sets, activation and the record getters.
#include "annex/nad_set.h"

#include <cstring>

#include "annex/nad_scan.h"

namespace {

NadSet active_set = {-1, -1, -1, "", {}, {}, {}, {}, {}, {}, {}};
NadList nad_list = {};

// EC defaults, no file.
void reset_set(NadSet *set) {
    set->flag_index = kNadFlagEC;
    set->user_set = 0;
    set->rules_indicator = 0;
    NAD_Copy_Text(set->name, sizeof set->name, "EC-Standard");
    Init_NAD_EC2(&set->ec2);
}

NadSet *ready_set() {
    if (active_set.flag_index < 0) reset_set(&active_set);
    return &active_set;
}

}  // namespace

NadEC0Params *Get_NAD_EC0_Params() { return &ready_set()->ec0; }
NadEC1Tables *Get_NAD_EC1_Tables() { return &ready_set()->ec1; }
NadEC2Params *Get_NAD_EC2_Params() { return &ready_set()->ec2; }
NadEC3Params *Get_NAD_EC3_Params() { return &ready_set()->ec3; }
NadEC5Params *Get_NAD_EC5_Params() { return &ready_set()->ec5; }
NadEC6Params *Get_NAD_EC6_Params() { return &ready_set()->ec6; }
NadEC9Params *Get_NAD_EC9_Params() { return &ready_set()->ec9; }
int Get_NAD_RulesFlag() { return ready_set()->rules_indicator; }
const NadList *Get_NAD_List() { return &nad_list; }
