#include <gtest/gtest.h>

#include "thermal/model/GridLines.h"

TEST(GridLines, Placeholder) { CGridLineArray a; EXPECT_EQ(a.GetSize(), 0); }
