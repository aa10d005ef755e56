// The section-force import log shown in the info sheet of the inquiry dialog.
#include <algorithm>
#include <filesystem>
#include <string>

#include "beton_ec2/aussparung/import_log.h"
#include "model_fixture.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/sva.h"

namespace {

using model_test::ModelTest;

class LoadImport : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Init_Screen_Colors();
        session_.set_env("ZQHOST_FIXED_TIME", "2026-01-05 09:30");
    }
};

// The log in the info sheet of the inquiry dialog: title, then its lines.
TEST_F(LoadImport, TheLogInTheInquiryDialog) {
    Write("POS1_03.EXP", "KVE-Export-Bauteil: TR01 (letzte Aktion: Berechnung)\nKontrollpunkt: x = 2,50 m\n"
                         "Import erfolgreich: 05.01.26 09:30\n----------------------\n");
    const int lines = Count_Import_Info_Lines();
    // The screenshot stays beside the test for a person to look at (TEMP goes with the test).
    const std::string out = std::filesystem::current_path() / "load_imports_out";
    session_.set_env("ZQHOST_OUT", out.c_str());
    session_.script("expect-text \"Schnittgrößenimport: Informationen zum exportierenden Bauteil:\"\n"
                    "expect-text \"Kontrollpunkt: x = 2,50 m\"\n"
                    "expect-text \"Import erfolgreich: 05.01.26 09:30\"\n"
                    "screenshot import_info\n");
    session_.click_element(zqhost::Elem::Break);
    Inquiry_Dialog(-1, 700, std::max(544, 18 * lines + 44), nullptr, nullptr, Draw_Import_Info);
    EXPECT_TRUE(session_.failures().empty());
    EXPECT_TRUE(session_.queue_empty());
}

}  // namespace
