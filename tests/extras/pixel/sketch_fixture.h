// A session recording the pixel calls of a fresh sketch module (identity transform, width 1).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/pixel/sketch.h"
#include "zqhost/test_api.h"

namespace sketch_test {

using Calls = std::vector<std::string>;

struct SketchFixture : ::testing::Test {
    zqhost::test::Session s{{.screen = {320, 200}}};
    SketchFixture() {
        Sketch_Reset_For_Tests();
        s.record_pixel_calls();
    }
    // The calls since the last look.
    Calls calls() {
        Calls c = s.pixel_calls();
        s.clear_pixel_calls();
        return c;
    }
};

}  // namespace sketch_test
