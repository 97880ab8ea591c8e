// The view's settings in the registry store, the settings dialog's rules, the auto-rotation step
// and the JPEG encoder.
#include "sectionview/view/jpeg_file.h"
#include "sectionview/view/settings_edit.h"
#include "sectionview/view/view_settings.h"

#include "platform/registry.h"
#include "sectionview/view/tests/jpeg_decode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

class RegistryFile : public ::testing::Test {
protected:
    RegistryFile() {
        dir = std::filesystem::temp_directory_path() / ("view_settings_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        setenv("TARNIX_REGISTRY_FILE", (dir / "registry").c_str(), 1);
    }
    ~RegistryFile() override {
        unsetenv("TARNIX_REGISTRY_FILE");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    const std::string key = MakeSettingsKeyPath();
};

TEST_F(RegistryFile, DefaultsWithoutKeyAndNothingWritten) {
    EXPECT_EQ(key, "\\Software\\solvanq\\Fenolux 2.0\\orvane3d\\settings");
    const ViewSettings s = ReadViewSettings(key);
    EXPECT_EQ(s.colorA, 0xFFFFFFu);
    EXPECT_EQ(s.colorB, 0xFFFFFFu);
    EXPECT_EQ(s.timeinsecfor360, 20);
    EXPECT_TRUE(s.useHardware);
    EXPECT_FALSE(std::filesystem::exists(dir / "registry"));
}

TEST_F(RegistryFile, SecondsOutOfRangeBecomeTwentyAndWritesRoundTrip) {
    platform::RegistryStore store;
    for (uint32_t stored : {0u, 1001u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(store.setDWord(key, "timeinsecfor360", stored));
        EXPECT_EQ(ReadViewSettings(key).timeinsecfor360, 20) << stored;
    }
    ASSERT_TRUE(store.setString(key, "colorA", "red")); // not a DWORD
    EXPECT_EQ(ReadViewSettings(key).colorA, 0xFFFFFFu);

    WriteViewSettings(key, ViewSettings{0x123456, 0x654321, 1000, false});
    const ViewSettings s = ReadViewSettings(key);
    EXPECT_EQ(s.colorA, 0x123456u);
    EXPECT_EQ(s.colorB, 0x654321u);
    EXPECT_EQ(s.timeinsecfor360, 1000);
    EXPECT_FALSE(s.useHardware);
    EXPECT_EQ(store.getDWord("software\\SOLVANQ\\fenolux 2.0\\orvane3d\\settings", "useHardware"), 0u);
}

TEST(SettingsEdit, MonoAndGradient) {
    ViewSettings target{0x111111, 0x111111, 20, true};
    CSettingsEdit mono(&target);
    EXPECT_TRUE(mono.IsMono());
    EXPECT_FALSE(mono.SecondColorVisible());
    mono.SetColor1(0x00FF00);
    mono.Commit();
    EXPECT_EQ(target.colorA, 0x00FF00u);
    EXPECT_EQ(target.colorB, 0x00FF00u);

    target = {0x111111, 0x222222, 20, true};
    CSettingsEdit edit(&target);
    EXPECT_FALSE(edit.IsMono());
    edit.ChooseMono();
    EXPECT_EQ(edit.Edit().colorB, 0x111111u);
    edit.ChooseGradient(); // colour 2 as it was when the dialog opened
    EXPECT_EQ(edit.Edit().colorB, 0x222222u);
    edit.SetUseHardware(false);
    EXPECT_EQ(target.useHardware, true); // nothing before OK
    edit.Commit();
    EXPECT_EQ(target.colorB, 0x222222u);
    EXPECT_FALSE(target.useHardware);
}

TEST(SettingsEdit, SecondsPerTurn) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"1", true, 1},  {"1000", true, 1000}, {" 35 ", true, 35},
                 {"0", false, 0}, {"1001", false, 0},   {"abc", false, 0},
                 {"", false, 0},  {"12x", false, 0},    {"99999999999999999999", false, 0},
                 {"-5", false, 0}};
    for (const Case& c : cases) {
        ViewSettings target;
        CSettingsEdit edit(&target);
        EXPECT_EQ(edit.AcceptSeconds(c.text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(edit.Edit().timeinsecfor360, c.value);
        }
    }
}

TEST(Stopwatch, StepFollowsTheElapsedTime) {
    EXPECT_NEAR(RotationStepFor(10.0f, 20), 0.18, 1e-9);
    EXPECT_NEAR(RotationStepFor(1000.0f, 1), 360.0, 1e-9);
    Stopwatch w;
    EXPECT_TRUE(w.usesCounter);
    EXPECT_GE(w.ElapsedMs(), 0.0L);
}

TEST(JpegFile, TopRowFirstInRgbAndFailuresThrow) {
    QV_Bitmap b;
    b.width = 33;
    b.height = 20;
    b.stride = QV_Bitmap::StrideFor(b.width);
    b.bits.assign(static_cast<std::size_t>(b.stride) * b.height, 0);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            uint8_t* p = b.bits.data() + static_cast<std::size_t>(y) * b.stride + 3 * x;
            if (y < 10)
                p[0] = 255; // bottom half blue (rows are stored bottom first)
            else
                p[2] = 255; // top half red
        }
    int w = 0, h = 0;
    const auto rgb = decodeJpeg(EncodeJpeg(b), w, h);
    ASSERT_EQ(w, 33);
    ASSERT_EQ(h, 20);
    EXPECT_GT(rgb[0], 200); // top-left red
    EXPECT_LT(rgb[2], 50);
    const std::size_t last = (static_cast<std::size_t>(h - 1) * w) * 3;
    EXPECT_LT(rgb[last], 50); // bottom-left blue
    EXPECT_GT(rgb[last + 2], 200);

    EXPECT_THROW(WriteJpegFile(b, "/nonexistent-folder/x.jpg"), std::runtime_error);
    QV_Bitmap empty;
    EXPECT_THROW(EncodeJpeg(empty), JpegError);
}

} // namespace
