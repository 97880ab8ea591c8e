#include "outside/qvgeom/qvbase.h"
#include "outside/qvgeom/qvsystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(QvSystem, NormalAngleStaysWithinOneTurn) {
    struct Case {
        double in, out;
    } cases[] = {
        {0.0, 0.0},
        {kPi, kPi},
        {2 * kPi, 0.0},
        {-kPi / 2, 1.5 * kPi},
        {7 * kPi, kPi},
        {-1e-17, 0.0},
        {-4 * kPi + 0.25, 0.25},
        {std::numeric_limits<double>::infinity(), 0.0},
        {std::nan(""), 0.0},
    };
    for (const Case& c : cases) {
        const double a = QV_GetNormalAngle(c.in);
        EXPECT_NEAR(a, c.out, 1e-12) << c.in;
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * kPi);
    }
}

struct RecordingDevice : QV_C_Device {
    bool StretchBitmap(const QV_Bitmap& b, int x, int y, int w, int h) override {
        seen = &b;
        rect[0] = x, rect[1] = y, rect[2] = w, rect[3] = h;
        return true;
    }
    const QV_Bitmap* seen = nullptr;
    int rect[4] = {};
};

TEST(QvSystem, DibStretchesTheWholeBitmapAndRefusesBrokenOnes) {
    QV_Bitmap bitmap;
    bitmap.width = 101;
    bitmap.height = 2;
    bitmap.stride = QV_Bitmap::StrideFor(101);
    EXPECT_EQ(bitmap.stride, 304);
    bitmap.bits.assign(static_cast<std::size_t>(bitmap.stride) * 2, 0);
    bitmap.bits[0] = 1, bitmap.bits[1] = 2, bitmap.bits[2] = 3; // bottom-left pixel, BGR
    uint8_t r, g, b;
    bitmap.GetPixel(0, 1, r, g, b);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 1);

    QV_C_Dib dib(bitmap);
    EXPECT_EQ(dib.GetWidth(), 101);
    EXPECT_EQ(dib.GetHeight(), 2);
    RecordingDevice device;
    EXPECT_TRUE(dib.StretchBlt(device, 0, 0, 4800, 3600, 0));
    EXPECT_EQ(device.seen, &bitmap);
    EXPECT_EQ(device.rect[2], 4800);
    EXPECT_EQ(device.rect[3], 3600);

    EXPECT_FALSE(dib.StretchBlt(device, 0, 0, 0, 10, 0));
    bitmap.bits.resize(10);
    EXPECT_FALSE(dib.StretchBlt(device, 0, 0, 10, 10, 0));
}

TEST(QvSystem, HeapBlocksLiveUntilFreed) {
    QV_C_HeapMan heap;
    double* a = heap.AllocDoubles(3);
    a[2] = 7.0;
    for (int i = 0; i < 1000; ++i)
        heap.AllocDoubles(3);
    EXPECT_EQ(a[2], 7.0); // not moved by later blocks
    EXPECT_EQ(heap.GetBlockCount(), 1001u);
    heap.FreeAll();
    EXPECT_EQ(heap.GetBlockCount(), 0u);
}

} // namespace
