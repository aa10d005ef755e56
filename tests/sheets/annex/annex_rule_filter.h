// Display filter for the annex sheet tests: the sheets run as a program of the environment whose
// filter file gives rule strings for EN 1990 and EN 1995 (a '0' hides the rule at its position).
#pragma once

#include <stdlib.h>

#include <string>

#include "../../annex/annex_test_env.h"
#include "annex/nad_filter.h"

class AnnexRuleFilter {
public:
    // ec0, ec5: rule strings such as "10" (first rule shown, second hidden).
    void Show(const std::string &ec0, const std::string &ec5) {
        NAD_Filter_Reset_For_Tests();
        env_.Use("EXEC", "EXEC");
        env_.Write("EXEC/PROG/APP900.DEF", "#NADS -1\n" + ec0 + " 0 0 0 0 " + ec5 + " 0 0 0 0\n");
        setenv("ZQHOST_APPNO", "900", 1);
        Scan_NAD_Applications();
        Select_NAD_Filter_of_Application();
    }
    ~AnnexRuleFilter() { NAD_Filter_Reset_For_Tests(); }

private:
    annex_test::TempEnvironment env_;
};
