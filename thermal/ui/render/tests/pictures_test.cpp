#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <cstdlib>
#include <filesystem>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Material.h"
#include "thermal/model/tests/support/temp_folder.h"
#include "thermal/ui/render/surface_marks.h"
#include "thermal/ui/render/tests/render_fixture.h"
#include "thermal/ui/render/view_pictures.h"

namespace {

QSize BmpSize(const std::string& path) {
    QImageReader r(QString::fromStdString(path), "BMP");
    return r.size();
}

TEST_F(RenderTest, TheFourResultPicturesAreBitmapsOfTheDrawingArea) {
    TempFolder dir;
    CViewPictures pictures(project.doc, renderer);
    g_showMaterialFields = 1;
    pictures.SaveResultPictures(1, dir.Path() + "wand.f2d");
    // The grid ends at pixel 24 + 4 * 20 = 104 and 24 + 3 * 20 = 84.
    for (const char* prefix : {"M_", "I_", "T_", "W_"}) {
        const std::string path = dir.Path() + prefix + "wand.bmp";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(BmpSize(path), QSize(80, 60)) << prefix;
    }
    EXPECT_EQ(g_showMaterialFields, 1);
    EXPECT_EQ(g_showHeatFluxFields, 0);
    EXPECT_EQ(g_showIsotherms, 0);
    const QImage t(QString::fromStdString(dir.Path() + "T_wand.bmp"));
    EXPECT_EQ(QColor(t.pixel(10, 10)), ToQColor(project.doc.GetSkalaFarbe(
                                           (20.0 - g_TprojektMin) / (g_TprojektMax - g_TprojektMin), 1)));
}

TEST_F(RenderTest, ViewPictureIsCutAtTheClientEdgeAndDivided) {
    // 1000 x 700 client, grid ending at 800 and 900: 776 x 676, halved 388 x 338.
    testing_support::Project big({}, {});
    for (int k = 1; k <= 776; ++k)
        big.doc.m_SpaltenKoord.AddSortiert(k * 100);
    for (int k = 1; k <= 876; ++k)
        big.doc.m_ZeilenKoord.AddSortiert(k * 100);
    g_zoomPercent = 100;
    CViewRenderer r(big.doc);
    r.SetClientSize(1000, 700);
    CViewPictures pictures(big.doc, r);
    EXPECT_EQ(pictures.ViewPicture(1).size(), QSize(776, 676));
    EXPECT_EQ(pictures.ViewPicture(2).size(), QSize(388, 338));
}

// A smaller picture keeps the one-pixel lines: every vertical outline of the drawing still has its
// dark column in the picture, whichever pixel of a block it fell on.
TEST_F(RenderTest, ReducedPictureKeepsTheOutlines) {
    g_showMaterialFields = 1;
    g_showOutline = 1;
    const COLORREF saved = g_Farbe_umrandung;
    g_Farbe_umrandung = RGB(0, 0, 0);
    renderer.RenderImage();
    const auto lines = renderer.Items("outline");
    ASSERT_FALSE(lines.empty());
    CViewPictures pictures(project.doc, renderer);
    for (const unsigned d : {2u, 3u}) {
        const QImage picture = pictures.ViewPicture(d);
        for (const DrawItem& l : lines) {
            if (l.line.x1() != l.line.x2()) continue;
            const int x = (l.line.x1() - 24) / static_cast<int>(d);
            const int y = ((l.line.y1() + l.line.y2()) / 2 - 24) / static_cast<int>(d);
            if (x < 0 || x >= picture.width() || y < 0 || y >= picture.height()) continue;
            EXPECT_EQ(QColor(picture.pixel(x, y)), QColor(Qt::black))
                << "divisor " << d << " at x " << l.line.x1();
        }
    }
    g_Farbe_umrandung = saved;
}

TEST_F(RenderTest, SelectionIsLeftWithItsFirstCell) {
    TempFolder dir;
    CViewPictures pictures(project.doc, renderer);
    for (int k = 0; k < 3; ++k) {
        project.doc.m_SelSpalten.Add(static_cast<uint16_t>(k));
        project.doc.m_SelZeilen.Add(1);
    }
    pictures.SaveViewAsBmp(1, dir.Path() + "v.bmp");
    EXPECT_EQ(project.doc.m_SelSpalten.Values(), (std::vector<uint16_t>{0}));
    EXPECT_EQ(project.doc.m_SelZeilen.Values(), (std::vector<uint16_t>{1}));
}

TEST_F(RenderTest, ScalePictureAndMirroring) {
    g_showTemperatureFields = 1;
    renderer.SetClientSize(900, 600);
    CViewPictures pictures(project.doc, renderer);
    const QImage scale = pictures.ScalePicture(1);
    ASSERT_EQ(scale.size(), QSize(85, 237));
    // The ramp stands 60 to 80 pixels into the picture (W - 25 - (W - 85)); its bottom band is the minimum.
    EXPECT_EQ(QColor(scale.pixel(70, 600 / 2 + 100 - 4 - (600 / 2 - 112))),
              ToQColor(project.doc.GetSkalaFarbe(0, 1)));
    EXPECT_EQ(pictures.ScalePicture(2).size(), QSize(42, 118));
    EXPECT_TRUE(MirrorBitmap(scale, 4).isNull());
    EXPECT_EQ(MirrorBitmap(scale, 0), scale);
    EXPECT_EQ(MirrorBitmap(MirrorBitmap(scale, 2), 2), scale);
}

TEST_F(RenderTest, ClipboardGetsTheDrawingArea) {
    CViewPictures pictures(project.doc, renderer);
    g_showMaterialFields = 1;
    ASSERT_TRUE(pictures.CopyViewToClipboard(false));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(80, 60));
    TempFolder dir;
    EXPECT_EQ(pictures.CopyBmpFileToClipboard(dir.Path() + "missing.bmp"), 0);
    pictures.SaveViewAsBmp(2, dir.Path() + "half.bmp");
    EXPECT_EQ(pictures.CopyBmpFileToClipboard(dir.Path() + "half.bmp"), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
}

TEST_F(RenderTest, PrintAtOneToOneMeasuresTrueOnPaper) {
    g_showMaterialFields = 1;
    g_Drucken_mass1zu1 = 1;
    g_printHochformat = 1;
    g_Drucken_projekt_links = 1; // mm, 10 print pixels each at 1:1
    g_Drucken_projekt_oben = 0;
    CViewPrinter printer(project.doc, renderer);
    const int dpi = 254; // 10 pixels per mm
    const QImage page = printer.PrintToImage(1280, 1024, dpi);
    EXPECT_EQ(page.size(), QSize(2100, 2970));
    // 1 mm per pixel: cell column c starts (24 + 10 + 10 c) mm right of the drawing's corner,
    // which lies inside the page's margin.
    const QPoint at = (QPointF(printer.LastLayout().drawing.topLeft()) * printer.LastScale()).toPoint();
    EXPECT_NEAR(at.x(), 100, 2); // 10 mm
    EXPECT_NEAR(at.y(), 100, 2);
    EXPECT_EQ(QColor(page.pixel(at.x() + (24 + 10 + 5) * 10, at.y() + (24 + 5) * 10)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(page.pixel(at.x() + (24 + 10 + 15) * 10, at.y() + (24 + 5) * 10)), QColor(0, 160, 0));
    EXPECT_EQ(QColor(page.pixel(at.x() + 50, at.y() + 500)), QColor(Qt::white)); // no rulers
    EXPECT_EQ(g_zoomPercent, 50);                              // the screen scale comes back
    EXPECT_EQ(g_printing, 0);
    EXPECT_EQ(g_DruckRandX, 0);
    g_Drucken_mass1zu1 = 0;
    g_Drucken_projekt_links = 0;
}

TEST_F(RenderTest, PrintToPdfWritesAnA4Page) {
    TempFolder dir;
    g_showMaterialFields = 1;
    g_printHochformat = 0;
    CViewPrinter printer(project.doc, renderer);
    const std::string path = dir.Path() + "druck.pdf";
    ASSERT_TRUE(printer.PrintToPdf(path, 1280, 1024));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const int at = bytes.indexOf("/MediaBox [");
    ASSERT_GE(at, 0);
    const QList<QByteArray> box =
        bytes.mid(at + 11, bytes.indexOf(']', at) - at - 11).simplified().split(' ');
    ASSERT_EQ(box.size(), 4);
    EXPECT_NEAR(box[2].toDouble(), 842, 0.5); // A4 landscape in points
    EXPECT_NEAR(box[3].toDouble(), 595, 0.5);
    // The same page as an image: WYSIWYG at 164 screen pixels per inch, inside the margin.
    const QImage page = printer.PrintToImage(1280, 1024, 164);
    const QPoint corner = printer.LastLayout().drawing.topLeft();
    EXPECT_EQ(corner, QPoint(64, 64)); // 10 mm
    EXPECT_EQ(QColor(page.pixel(corner.x() + Left(0) + 10, corner.y() + Top(0) + 10)), QColor(200, 0, 0));
    g_printHochformat = 1;
}

TEST_F(RenderTest, SurfaceMarksSearchTheWholeGrid) {
    // Inside air at 20 left of a wall, outside air at 0 on the right; the view shows only the
    // right half, yet the marks are found.
    testing_support::Project p({10, 10, 10, 10}, {10, 10});
    const int in = p.Air("Luft, innen", 0.13, 20.0), wall = p.Solid("Wand", 1.0),
              out = p.Air("Luft, außen", 0.04, 0.0);
    p.Paint(0, 0, 1, 0, in);
    p.Paint(0, 1, 1, 2, wall);
    p.Paint(0, 3, 1, 3, out);
    g_CellTemperature[0][1] = 15.0;
    g_CellTemperature[1][1] = 17.0;
    g_firstColumn = 2;
    g_viewOriginX = p.doc.m_SpaltenKoord.GetKoordAt(2);
    ASSERT_TRUE(FindSurfaceTemperatures(p.doc).found);
    const SurfaceMarksChange first = MinMaxSurfaceTemperature(p.doc);
    EXPECT_TRUE(first.placed);
    EXPECT_FALSE(first.redrawAll);
    ASSERT_EQ(p.doc.m_Texte.GetSize(), 2);
    EXPECT_EQ(p.doc.m_Texte.GetTextString(0), "Tmin;15.00°C, f(0.13)=0.75");
    EXPECT_EQ(p.doc.m_Texte.GetTextString(1), "Tmax;17.00°C");
    EXPECT_EQ(p.doc.m_Texte.GetTextSpalte(0), 1);
    EXPECT_EQ(p.doc.m_Texte.GetTextZeile(0), 0);
    // A user label stays; running twice replaces the marks.
    p.doc.m_Texte.AddText(0, 0, 0, 0, 0, 0, "Tür", 0, nullptr, 0, 0, 0.0, "");
    EXPECT_TRUE(MinMaxSurfaceTemperature(p.doc).redrawAll);
    EXPECT_EQ(p.doc.m_Texte.GetSize(), 3);
    EXPECT_EQ(RemoveSurfaceMarks(p.doc), 2);
    EXPECT_EQ(p.doc.m_Texte.GetTextString(0), "Tür");
    // The command toggles: marks on, then off again, the user label kept.
    OnMinMaxOberflaechentemperatur(p.doc);
    EXPECT_EQ(p.doc.m_Texte.GetSize(), 3);
    EXPECT_EQ(p.doc.GetAnzeigeMinMaxOFT(), 1);
    EXPECT_TRUE(OnMinMaxOberflaechentemperatur(p.doc).redrawAll);
    EXPECT_EQ(p.doc.m_Texte.GetSize(), 1);
    EXPECT_EQ(p.doc.GetAnzeigeMinMaxOFT(), 0);
    // Only one held temperature: no factor.
    for (int r = 0; r < 2; ++r)
        g_CellMaterial[r][3] = wall;
    MinMaxSurfaceTemperature(p.doc);
    EXPECT_EQ(p.doc.m_Texte.GetTextString(1), "Tmin;15.00°C");
    g_firstColumn = 0;
    g_viewOriginX = 0;
    (void)out;
}

TEST_F(RenderTest, SurfaceMarkFactorIsTakenAtTheTminItsLabelShows) {
    // Inside air at 1 °C, outside at 0 °C: f has as many decimals as Tmin, so 0.7449 °C, shown as
    // 0.74 °C, gives f = 0.74 and not the 0.75 of Tmin rounded to 3 decimals.
    testing_support::Project p({10, 10, 10}, {10});
    const int in = p.Air("Luft, innen", 0.13, 1.0), wall = p.Solid("Wand", 1.0), out = p.Air("Luft, außen", 0.04, 0.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 1, wall);
    p.Paint(0, 2, 0, 2, out);
    g_CellTemperature[0][1] = 0.7449;
    MinMaxSurfaceTemperature(p.doc);
    ASSERT_EQ(p.doc.m_Texte.GetSize(), 2);
    EXPECT_EQ(p.doc.m_Texte.GetTextString(0), "Tmin;0.74°C, f(0.13)=0.74");
}

// Golden picture of the small project with the bundled font; regenerate with
// TARNIX_WRITE_GOLDEN=1 after a deliberate change.
TEST_F(RenderTest, GoldenPicture) {
    g_showTemperatureFields = 1;
    g_showIsotherms = 1;
    g_showIsothermLabels = 1;
    g_showOutline = 1;
    g_showScale = 1;
    g_showMaterialNames = 1;
    g_showGridDistances = 1;
    g_tempFlag = 1;
    g_isoFlag = 0;
    g_TisoMin = 10;
    g_TisoMax = 20;
    g_TisoSchritt = 2.5;
    g_breite_iso = 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g_CellTemperature[r][c] = 20.0 - 4.0 * c - r;
    renderer.SetClientSize(320, 420);
    const QImage picture = renderer.RenderImage().convertToFormat(QImage::Format_RGB32);
    const QString golden = QStringLiteral(TEST_DATA_DIR "/golden_view.png");
    if (std::getenv("TARNIX_WRITE_GOLDEN")) {
        ASSERT_TRUE(picture.save(golden));
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), picture.size());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor a(picture.pixel(x, y)), b(expected.pixel(x, y));
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                96)
                ++differing;
        }
    }
    // Text antialiasing may differ between font engines; the drawing itself may not.
    EXPECT_LE(differing, picture.width() * picture.height() / 200);
}

} // namespace
