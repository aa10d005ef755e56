// Message output: routing by mode (host note, console, discarded), the leading "^x" pairs, the
// output switch, the 500-character cut, and the message's own block given back.
#include <string>

#include <gtest/gtest.h>

#include "extras/message.h"
#include "itools/memory.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

TEST(MessagePrintf, HostNoteInTheInitialState) {
    zqhost::test::Session s;
    EXPECT_EQ(Message_Printf("^b^2Grafik: Maßstab %d zu klein"_cp, 50), 31);
    ASSERT_EQ(s.boxes().size(), 1u);
    ASSERT_EQ(s.boxes()[0].lines.size(), 1u);
    EXPECT_EQ(s.boxes()[0].lines[0], "Grafik: Maßstab 50 zu klein"_cp);   // pairs skipped
}

TEST(MessagePrintf, ConsoleAndDiscard) {
    zqhost::test::Session s;
    EXPECT_EQ(Set_Message_Mode(MESSAGE_MODE_CONSOLE), MESSAGE_MODE_CONSOLE);
    testing::internal::CaptureStdout();
    Message_Printf("^bFEHLER: %s!", "Datei");
    Message_Printf("%s", "100%");   // a percent sign in an argument is not read again
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FEHLER: Datei!\n100%\n");

    Set_Message_Mode(MESSAGE_MODE_DISCARD);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Message_Printf("weg"), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(s.boxes().empty());
    Set_Message_Mode(MESSAGE_MODE_NOTE);
}

TEST(MessagePrintf, NothingWhenOffOrEmpty) {
    zqhost::test::Session s;
    Message_Output_Off();
    EXPECT_EQ(Message_Printf("Speicher nicht aussreichend!"), 0);
    Message_Output_On();
    const char *empty = "";
    EXPECT_EQ(Message_Printf(empty), 0);
    EXPECT_EQ(Message_Printf(nullptr), 0);
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_EQ(Message_Printf("%s", ""), 0);   // formats to nothing, but is emitted
    EXPECT_EQ(s.boxes().size(), 1u);
}

TEST(MessagePrintf, CutAfter500CharactersAndBlockGivenBack) {
    Set_Message_Mode(MESSAGE_MODE_CONSOLE);
    Mem_Reset_Block_Count();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Message_Printf("%s", std::string(800, 'm').c_str()), 500);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(500, 'm') + "\n");
    EXPECT_EQ(Mem_Block_Count(), 0);
    Set_Message_Mode(MESSAGE_MODE_NOTE);
}

}  // namespace
