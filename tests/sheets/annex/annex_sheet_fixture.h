// Fixture of the annex sheet tests: a full-screen sheet with one scrollable view area that the
// sheet under test fills, and the loop the annex editing programs run over it (every event of the
// area goes to Edit_SVA, and the sheet is built again after each one).
//
// Binding checks drive real input: a field is clicked on the screen, a value typed and Enter
// pressed; the value must then stand in the record at the field's own double.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

#ifndef ANNEX_SHEET_SCREEN_HEIGHT
#define ANNEX_SHEET_SCREEN_HEIGHT 3000
#endif

class AnnexSheetTest : public ::testing::Test {
protected:
    // Screen and view: tall enough that every section of a sheet shows without scrolling. A test
    // program of a taller sheet defines ANNEX_SHEET_SCREEN_HEIGHT before including this header (a
    // taller screen makes every redraw of the loop slower, so the others keep the default).
    static constexpr int kScreenW = 1280, kScreenH = ANNEX_SHEET_SCREEN_HEIGHT;
    static constexpr int kX1 = 20, kY1 = 20, kX2 = 440, kY2 = kScreenH - 40;
    static constexpr int kCodeArea = 100, kCodeOk = 1;
    // Height of the view while Expect_Every_Field_Bound types: a short view scrolled down the
    // content reaches a sheet of any height, and each redraw stays cheap.
    static constexpr int kTypingViewH = 500;

    zqhost::test::Session s{{.screen = {kScreenW, kScreenH}, .unattended = zqhost::Unattended::Fail}};
    int area = -1;
    std::function<void()> build;  // calls the sheet's builder on `area`

    void SetUp() override {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, kScreenW - 1, kScreenH - 1, 0, 0, "", 120, 1);
        Add_Single_Button_to_PS(kScreenW - 100, 40, 1, kCodeOk, nullptr, SYMBOLIC_OK_RASTER, 0);
        area = Define_Scrollable_View_Area(kX1, kY1, kX2, kY2, 1, 1);
        const int escape = Add_Escape_Area_to_PS(kX1, kY1, kX2 - SVA_SLIDER_WIDTH,
                                                 kY2 - SVA_SLIDER_WIDTH, 1, kCodeArea);
        Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    }
    void TearDown() override { Undefine_All_SVAs(); }

    // The items of the area as the last build left them, of one kind (0: all).
    std::vector<SvaItem *> Items(int kind = 0) const {
        std::vector<SvaItem *> out;
        for (SvaItem *it = SVA_Slot(area)->first; it; it = it->next)
            if (kind == 0 || it->kind == kind) out.push_back(it);
        return out;
    }

    // Screen position of a content point (the view is not scrolled in these tests).
    static int SX(int x) { return kX1 + x; }
    static int SY(int y) { return kY1 + y; }
    // Scrolls the view to content y (as far as the content reaches) and builds the sheet there.
    void Scroll_To(int y) {
        ScrollViewArea *slot = SVA_Slot(area);
        slot->scroll_y = y;
        Set_Scrollable_Area_PS(slot->handle, slot->scroll_x, y);
        build();
    }
    // Screen y of a content point at the area's scroll origin now.
    int Scrolled_SY(int y) const {
        int ox = 0, oy = 0;
        Inquire_SVA_Scroll(area, &ox, &oy);
        return SY(y - oy);
    }

    // Queues the input that types `text` into the number field `field`: a click into it, the old
    // text selected, the new one typed, Enter (with enter). A field of a read-only sheet opens no
    // edit, and Enter there is the dialog's OK, which ends the sheet: typing aimed at it has none.
    void Queue_Typing(const SvaItem *field, const std::string &text, bool enter = true) {
        s.click(SX(field->x1 + 10), Scrolled_SY(field->y1) - 4).idle();
        s.key({KEY_CTRL_A}).type(text);
        if (enter) s.key(KEY_ENTER);
    }
    // Queues a click on the glyph of a check or radio button.
    void Queue_Toggle(const SvaItem *button) {
        s.click(SX(button->x1 - 14), Scrolled_SY(button->y1) - 4).idle();
    }

    // Builds the sheet, shows it and runs the loop over the queued input; the OK button, queued
    // last, ends it.
    void Run() {
        Activate_Prop_Sheet();
        build();
        s.click_element(zqhost::Elem::Ok);
        for (;;) {
            if (Edit_Prop_Sheet() != kCodeArea) break;
            Edit_SVA(area);
            build();
        }
    }

    // Whether p points at a double inside the record.
    template <class Record>
    static bool Inside(const Record &record, const double *p) {
        const auto *lo = reinterpret_cast<const char *>(&record);
        const auto *at = reinterpret_cast<const char *>(p);
        return at >= lo && at + sizeof(double) <= lo + sizeof(Record);
    }

    // Every number field of the sheet as built now takes a value of its own through the keyboard,
    // and that value must arrive in the record at the field's double. Fields whose activity switch
    // is off are left out (they are checked to refuse input elsewhere). Answers the fields typed.
    template <class Record>
    int Expect_Every_Field_Bound(Record &record) {
        build();
        struct Field {
            double *value;
            int x, y;
        };
        std::vector<Field> fields;
        for (SvaItem *it : Items(SVA_FLOAT))
            if (!it->active || *it->active) fields.push_back({it->value, it->x1, it->y1});
        std::vector<double> typed;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_TRUE(Inside(record, fields[i].value))
                << "field at (" << fields[i].x << ", " << fields[i].y << ") points outside the record";
            // Values 1.01, 1.02, …: distinct, and printable in every format the sheets use.
            typed.push_back(1.0 + 0.01 * static_cast<double>(i + 1));
        }
        // The fields are typed in item order, window by window: the view is scrolled so that a
        // run of consecutive fields stands inside it. Enter moves the edit on to the next field,
        // which the kit would scroll into view; within a window that field is visible already, so
        // the view stays put until the window's last field.
        ScrollViewArea *slot = SVA_Slot(area);
        const int view_x2 = slot->x2, view_y2 = slot->y2;
        Reshape_SVA(area, kX1, kY1, view_x2, kY1 + kTypingViewH);
        constexpr int kMargin = 20;
        for (std::size_t i = 0; i < fields.size();) {
            Scroll_To(std::max(0, fields[i].y - kMargin));
            int ox = 0, oy = 0;
            Inquire_SVA_Scroll(area, &ox, &oy);
            std::size_t j = i;
            for (; j < fields.size(); ++j) {
                const int at = fields[j].y - oy;
                if (at < kMargin || at > kTypingViewH - kMargin) break;
                SvaItem where{};
                where.x1 = fields[j].x;
                where.y1 = fields[j].y;
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", typed[j]);
                Queue_Typing(&where, text);
            }
            if (j == i) {
                ADD_FAILURE() << "field at (" << fields[i].x << ", " << fields[i].y << ") cannot be scrolled into view";
                ++j;
            }
            Run();
            i = j;
        }
        Reshape_SVA(area, kX1, kY1, view_x2, view_y2);
        Scroll_To(0);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_NEAR(*fields[i].value, typed[i], 1e-9)
                << "field " << i << " at (" << fields[i].x << ", " << fields[i].y
                << ") did not reach its double in the record";
        return static_cast<int>(fields.size());
    }

    // Lowest content y of the items (the sheet's extent as built).
    int Bottom() const {
        int y = 0;
        for (const SvaItem *it : Items()) y = std::max(y, it->y1);
        return y;
    }
};
