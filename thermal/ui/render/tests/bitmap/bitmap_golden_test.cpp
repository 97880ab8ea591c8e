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

// 30 x 20 cells of 5 mm: inside air, a wall of two materials with a label, outside air.
void WriteDetail(const fs::path& work, const std::string& path) {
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
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

TEST(BitmapMode, DetailMatchesTheGoldenPicture) {
    const fs::path dir = fs::temp_directory_path() / ("tarnix2_golden_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_symlink(TARNIX2_PATH, dir / "tarnix2");
    WriteDetail(dir, (dir / "detail.f2d").string());
    const std::string command = "cd '" + dir.string() + "' && HOME='" + (dir / "home").string() +
                                "' XDG_CONFIG_HOME='" + (dir / "home").string() +
                                "/.config' QT_QPA_PLATFORM=offscreen ./tarnix2 -bitmap detail.f2d out.bmp";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage picture =
        QImage(QString::fromStdString((dir / "out.bmp").string())).convertToFormat(QImage::Format_RGB32);
    fs::remove_all(dir);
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
