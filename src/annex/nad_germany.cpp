// Cached German-annex copy of the EN 1992 record: the values of the shipped set "Deutschland",
// loaded once per run for the materials code, whatever set is active.
#include "annex/nad_file.h"

namespace {
NadSet german_set;  // a complete set (static: it is large); only its EN 1992 record is handed out
bool german_loaded = false;
}  // namespace

void Init_NAD_EC2_Germany(NadEC2Params *rec) {
    if (!rec) return;
    if (!german_loaded) {
        Init_NAD_EC2(rec);
        Init_NAD_EC2(&german_set.ec2);
        // Missing or unreadable, or without an "#EC2" section: the EC values stay.
        Load_NAD_File(0, kNadNameGermany, &german_set);
        german_loaded = true;
    }
    Copy_NAD_EC2_Fields(rec, &german_set.ec2);
}
