// Test fixture of the print-list writers: a scratch print-list stream whose bytes a test reads back
// (the shared Capture under the name these tests use), the golden files of the test's folder and the
// escaped view of bytes.
#pragma once

#include "support/test_support.h"

using OliCapture = zq_test::Capture;
using zq_test::Golden;
using zq_test::Shown;
