/*
 * Checks the hatch rows through HatchPixelWhite: plain entries, unknown ids, the bit order and the
 * repeat every 8 pixels.
 */
#include "thermal/materials/hatches/hatch_patterns.h"

#include <gtest/gtest.h>

using namespace hatches;

TEST(HatchPatterns, PlainEntriesAndUnknownIds)
{
    // entries 0 and 2 are plain white, entry 1 solid black
    for (int entry : {0, 2}) {
        auto rows = HatchBitmapRows(kHatchResourceIds[entry]);
        ASSERT_TRUE(rows);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_TRUE(HatchPixelWhite(*rows, x, y));
    }
    auto black = HatchBitmapRows(kHatchResourceIds[1]);
    ASSERT_TRUE(black);
    EXPECT_FALSE(HatchPixelWhite(*black, 3, 5));
    // 215 lies between the ids 214 and 216 of the table but is not one of them.
    EXPECT_FALSE(HatchBitmapRows(215));
    EXPECT_FALSE(HatchBitmapRows(0));
    for (int id : kHatchResourceIds)
        EXPECT_TRUE(HatchBitmapRows(id)) << id;
}

TEST(HatchPatterns, BitSevenIsLeftmostAndPatternRepeats)
{
    // entry 20 (id 216), row 3 is 0x03: six black pixels then two white
    auto rows = HatchBitmapRows(216);
    ASSERT_TRUE(rows);
    for (int x = 0; x < 6; ++x)
        EXPECT_FALSE(HatchPixelWhite(*rows, x, 3));
    EXPECT_TRUE(HatchPixelWhite(*rows, 6, 3));
    EXPECT_TRUE(HatchPixelWhite(*rows, 7, 3));
    // 14 and 11 wrap to 6 and 3; so must -2 and -5, which the plain % operator would leave
    // negative.
    EXPECT_EQ(HatchPixelWhite(*rows, 14, 11), HatchPixelWhite(*rows, 6, 3));
    EXPECT_EQ(HatchPixelWhite(*rows, -2, -5), HatchPixelWhite(*rows, 6, 3));
}
