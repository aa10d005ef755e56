// Fixture of the print-list text tests: every test starts with the writers as a run finds them.
// The writers keep the state of the list being written from call to call (an open block or a begun
// line, headings, margins, position slots, footnotes, zero trimming, the mark switches and the
// error-mark flag), so in one test process a test would otherwise continue the list of the test
// before it.
#pragma once

#include <gtest/gtest.h>

#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/user_comment.h"
#include "printlist/verdict.h"

inline void Fresh_Print_List() {
    Oli_Reset_Writer_For_Tests();
    Oli_Reset_Text_Writer_For_Tests();
    ErrorMarkFlag = 0;
    OliLinePrefix = "";
    Oli_Set_Plain_Marks(0);
    Oli_Set_EC3_Condition_Pending(0);
    UserCommentWidth = 600;
}

class FreshPrintList : public ::testing::Test {
protected:
    void SetUp() override { Fresh_Print_List(); }
};
