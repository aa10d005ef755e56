// Chord layers: the minimum axis spacing of a face, the distance of two layers, the axis distance
// of a face's bar group from the edge; and the line count of the section-force import log.
#include <gtest/gtest.h>

#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/model.h"
#include "model_fixture.h"

using namespace model_test;

namespace {

// Bar sizes of the list: 5 = ø12, 7 = ø16, 9 = ø25, 4 = ø10.
class ChordLayers : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        r_.c_vu = 2.0;
        r_.c_vo = 3.0;
        r_.c_vi = 1.5;
        nad_ = Get_NAD_EC2_Params();
    }
    // Layers of the lower chord's bottom face (bars, size).
    void Bottom_Layers(std::initializer_list<std::pair<int, int>> layers) {
        int j = 0;
        for (auto [bars, size] : layers) {
            r_.chord[CHORD_LOWER].bars[FACE_BOTTOM][j] = bars;
            r_.chord[CHORD_LOWER].bar_size[FACE_BOTTOM][j] = size;
            ++j;
        }
        r_.layer_count[CHORD_LOWER][FACE_BOTTOM] = j;
    }
    double Bottom(int section = SECTION_RECTANGLE) {
        return Chord_Bar_Axis_Distance(&r_, section, 0, FACE_BOTTOM, nad_);
    }
    ChosenReinforcement r_{};
    const NadEC2Params *nad_ = nullptr;
};

// Two layers of 3 ø16: clear distance max(k1 ø, 20 mm) = 20 mm, axis spacing 3.6 cm; the centroid
// lies half of it from the first layer: 2.0 + 0.8 + 1.8 = 4.6 cm.
TEST_F(ChordLayers, CentroidOfTheLayers) {
    struct Case {
        const char *what;
        double layer_distance;
        int section;
        double result;
    } cases[] = {
        {"minimum spacing", 0.0, SECTION_RECTANGLE, 4.6},
        {"0.005 counts as not given", 0.005, SECTION_RECTANGLE, 4.6},
        {"given distance 5 cm", 5.0, SECTION_RECTANGLE, 2.0 + 0.8 + 2.5},
        {"a slab has its first layer only", 5.0, SECTION_SLAB, 2.8},
    };
    Bottom_Layers({{3, 7}, {3, 7}});
    for (const Case &c : cases) {
        r_.layer_distance[CHORD_LOWER][FACE_BOTTOM] = c.layer_distance;
        EXPECT_NEAR(Bottom(c.section), c.result, 1e-9) << c.what;
    }
    // Unequal layers, 3 ø25 and 2 ø16 at 5 cm: centroid 4.02 · 5 / (14.73 + 4.02) = 1.07 cm from
    // the first layer; 2.0 + 1.25 + 1.07 = 4.32, rounded to 4.3 cm.
    Bottom_Layers({{3, 9}, {2, 7}});
    EXPECT_NEAR(Bottom(), 4.3, 1e-9);
}

// Stirrups count at every face, hangers at the outer faces only; the cover comes with them.
TEST_F(ChordLayers, StirrupsHangersAndCover) {
    Bottom_Layers({});
    EXPECT_EQ(Bottom(), 0.0);  // neither bars nor stirrups nor hangers
    r_.chord[CHORD_LOWER].stirrup_size = 4;  // ø10
    r_.chord[CHORD_LOWER].stirrup_legs = 2;
    r_.stirrup_spacing[CHORD_LOWER] = 20.0;
    EXPECT_NEAR(Bottom(), 1.0 + 2.0, 1e-9);
    r_.hanger_size[SIDE_RIGHT] = 5;  // ø12
    r_.hanger_legs[SIDE_RIGHT] = 2;
    r_.hanger_count[SIDE_RIGHT] = 3;
    r_.hanger_spacing[SIDE_RIGHT] = 5.0;
    EXPECT_NEAR(Bottom(), 1.2 + 2.0, 1e-9);
    // The inner face of the lower chord lies inside the stirrups only, with c_vi.
    EXPECT_NEAR(Chord_Bar_Axis_Distance(&r_, SECTION_RECTANGLE, 0, FACE_TOP, nad_), 1.0 + 1.5, 1e-9);
    // One leg, no spacing or no bar: no stirrup, no hanger.
    r_.hanger_count[SIDE_RIGHT] = 0;
    r_.chord[CHORD_LOWER].stirrup_legs = 1;
    EXPECT_EQ(Bottom(), 0.0);
    // The upper chord's top face takes c_vo.
    r_.chord[CHORD_UPPER].bars[FACE_TOP][0] = 2;
    r_.chord[CHORD_UPPER].bar_size[FACE_TOP][0] = 5;
    r_.layer_count[CHORD_UPPER][FACE_TOP] = 1;
    EXPECT_NEAR(Chord_Bar_Axis_Distance(&r_, SECTION_RECTANGLE, 1, FACE_TOP, nad_), 3.0 + 0.6, 1e-9);
}

TEST_F(ChordLayers, SpacingsOfAFace) {
    Bottom_Layers({{3, 7}, {2, 9}});
    // ø16: 1.6 + 2.0; ø25: 2.5 + 2.5.
    EXPECT_NEAR(Max_Min_Bar_Distance_of_Layer(&r_, 0, FACE_BOTTOM, nad_), 5.0, 1e-9);
    EXPECT_EQ(Max_Min_Bar_Distance_of_Layer(&r_, 0, FACE_TOP, nad_), 0.0);
    EXPECT_NEAR(Min_Bar_Distance(&r_, 0, 0, 0, FACE_BOTTOM, nad_), 3.6, 1e-9);
    r_.layer_distance[CHORD_LOWER][FACE_BOTTOM] = 4.5;
    EXPECT_EQ(Min_Bar_Distance(&r_, 0, 0, 1, FACE_BOTTOM, nad_), 4.5);
    // A layer count beyond the arrays reads only the arrays.
    r_.layer_count[CHORD_LOWER][FACE_BOTTOM] = 40;
    EXPECT_NEAR(Max_Min_Bar_Distance_of_Layer(&r_, 0, FACE_BOTTOM, nad_), 5.0, 1e-9);
}

class ImportLog : public ModelTest {};

TEST_F(ImportLog, LinesOfTheLog) {
    EXPECT_EQ(Count_Import_Info_Lines(), 0);
    const std::string record =
        "KVE-Export-Bauteil: Unterzug (letzte Aktion: Berechnung)\nKontrollpunkt: x = 3.5 m\n"
        "Import erfolgreich: 12.03.25 10:15\n----------------------\n";
    Write("POS1_03.EXP", record + record);
    EXPECT_EQ(Count_Import_Info_Lines(), 8);
    Write("POS1_03.EXP", std::string(450, 'x') + "\n");  // a long line counts per 199 characters
    EXPECT_EQ(Count_Import_Info_Lines(), 3);
    FILE *f = Open_Import_Info_File(0, 0);  // appending
    ASSERT_NE(f, nullptr);
    std::fputs("neu\n", f);
    std::fclose(f);
    EXPECT_EQ(Count_Import_Info_Lines(), 4);
    EXPECT_EQ(Open_Import_Info_File(1, 0), nullptr);  // removes the log
    EXPECT_EQ(Count_Import_Info_Lines(), 0);
    EXPECT_EQ(Open_Import_Info_File(0, 1), nullptr);
}

}  // namespace
