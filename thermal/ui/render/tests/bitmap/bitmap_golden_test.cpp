// "tarnix2 -bitmap" on a small detail written by the project writer against the golden picture (drawn with
// the bundled font; text antialiasing may differ a little between font engines). Regenerate on purpose with
// TARNIX_WRITE_GOLDEN=1.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"

namespace fs = std::filesystem;

namespace {

// 30 x 20 cells of 5 mm: inside air, a wall of two materials with a label, outside air; with
// `temperatures` the detail is saved showing a temperature field that falls from left to right.
void WriteDetail(const fs::path& work, const std::string& path, bool temperatures = false) {
    SetProgrammPfad(work.string());
    SetProfilePath((work / "tarnix2.ini").string());
    AllocateCellMatrices();
    g_maxGridLines = 1000;
    CKelDoc doc;
    doc.OnNewDocument();
    for (int i = 1; i <= 30; ++i)
        doc.m_SpaltenKoord.AddSortiert(i * 500);
    for (int i = 1; i <= 20; ++i)
        doc.m_ZeilenKoord.AddSortiert(i * 500);
    const MATWERT air{0.13, 2}, airT{20.0, 1}, solid{0.8, 1}, var{10.0, 2}, none{0.0, 1}, ins{0.04, 1};
    g_ProjectMaterials.AddMaterial("Luft, innen", "", "", &air, &airT, &none, RGB(230, 230, 255), 1, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    g_ProjectMaterials.AddMaterial("Mauerwerk", "", "", &solid, &var, &none, RGB(200, 80, 40), 2, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 1, 5);
    g_ProjectMaterials.AddMaterial("Daemmung", "", "", &ins, &var, &none, RGB(250, 220, 0), 3, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 1, 7);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c)
            g_CellMaterial[r][c] = c < 8 ? 1 : c < 18 ? 2 : c < 24 ? 3 : 1;
    for (int r = 0; r < 20; ++r)
        g_CellMaterial[r][26] = r < 10 ? 2 : 3;
    LOGFONT font = DefaultLogFont("Arial");
    font.lfHeight = -14;
    doc.m_Texte.AddText(12, 5, 6000, 1500, 0, 1, "Wand 240 mm", static_cast<int>(RGB(0, 0, 255)), &font, 0, 0,
                        0.0, "");
    g_zoomPercent = 25;
    g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
    if (temperatures) {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 30; ++c) g_CellTemperature[r][c] = 20.0 - c;
        g_showMaterialFields = 0;
        g_showTemperatureFields = 1;
        g_tempFlag = 1;
        g_zoomPercent = 10; // 1500 x 1000 pixels: more than the picture's view holds
    }
    ASSERT_TRUE(doc.OnSaveDocument(path));
    g_showMaterialFields = 1;
    g_showTemperatureFields = 0;
}

// The picture as "tarnix2 -bitmap" draws it in a folder of its own.
QImage BitmapOf(const std::string& tag, bool temperatures) {
    const fs::path dir = fs::temp_directory_path() / ("tarnix2_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_symlink(TARNIX2_PATH, dir / "tarnix2");
    WriteDetail(dir, (dir / "detail.f2d").string(), temperatures);
    const std::string command = "cd '" + dir.string() + "' && HOME='" + (dir / "home").string() +
                                "' XDG_CONFIG_HOME='" + (dir / "home").string() +
                                "/.config' QT_QPA_PLATFORM=offscreen ./tarnix2 -bitmap detail.f2d out.bmp";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const QImage picture =
        QImage(QString::fromStdString((dir / "out.bmp").string())).convertToFormat(QImage::Format_RGB32);
    fs::remove_all(dir);
    return picture;
}

// What the saved view shows: its field, and the whole project when the saved zoom would cut it
// off in the picture's view.
TEST(BitmapMode, DrawsTheSavedFieldAndTheWholeProject) {
    const QImage picture = BitmapOf("field", true);
    ASSERT_FALSE(picture.isNull());
    // fitted: 30 x 20 cells in the 1000 x 744 drawing area, halved, keep their 3 : 2
    EXPECT_LT(picture.width(), 500);
    EXPECT_NEAR(double(picture.width()) / picture.height(), 1.5, 0.05);
    // the wall's cells carry the temperature ramp, not the material colours
    const QColor left(picture.pixel(picture.width() / 10, picture.height() / 2)),
        middle(picture.pixel(picture.width() / 2, picture.height() / 2));
    EXPECT_NE(left, QColor(230, 230, 255));
    EXPECT_NE(middle, QColor(200, 80, 40));
    EXPECT_NE(left, middle);
}

TEST(BitmapMode, DetailMatchesTheGoldenPicture) {
    const QImage picture = BitmapOf("golden", false);
    ASSERT_FALSE(picture.isNull());
    const QString golden = QStringLiteral(TEST_DATA_DIR "/golden_bitmap_detail.png");
    if (std::getenv("TARNIX_WRITE_GOLDEN")) ASSERT_TRUE(picture.save(golden));
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), picture.size());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor a(picture.pixel(x, y)), b(expected.pixel(x, y));
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                96)
                ++differing;
        }
    EXPECT_LE(differing, picture.width() * picture.height() / 200);
}

} // namespace
