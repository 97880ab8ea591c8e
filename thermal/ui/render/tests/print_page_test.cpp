// The printed page of a calculated project, written as a PDF and rendered back by poppler: the
// drawing, the info block, the material list and the legend each keep to an area of their own,
// and every area lies inside the page's margin.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegion>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/tests/support/temp_folder.h"
#include "thermal/ui/render/tests/render_fixture.h"
#include "thermal/ui/render/view_pictures.h"

namespace {

constexpr int kPdfDpi = 300, kPageDpi = 100;

class PrintPageTest : public RenderTest {
protected:
    PrintPageTest() {
        // inside air on the left, the two solids, outside air on the right; calculated
        inside = project.Air("Luft, innen", 0.13, 20.0);
        project.Paint(0, 0, 2, 0, inside);
        testing_support::TestMonitor monitor;
        g_pKontrolle = &monitor;
        project.doc.RechneMaterialFlaechen();
        StartRechnung(&project.doc, 0);
        testing_support::RunHeat();
        g_pKontrolle = nullptr;
        project.doc.SetPathName("/projekte/Wand.f2d");
        g_InfoZeilen[0] = "Bauvorhaben Musterstrasse 1";
        g_showOutline = 1;
        g_showScale = 1;
        for (int* f : {&g_Drucken_masstab, &g_Drucken_datei, &g_Drucken_datum, &g_Drucken_zeit,
                       &g_Drucken_info, &g_Drucken_materialien, &g_Drucken_skala})
            *f = 1;
        renderer.SetClientSize(1024, 768);
    }
    ~PrintPageTest() override {
        g_InfoZeilen[0].clear();
        g_printHochformat = 1;
    }

    // The page as poppler draws it at kPageDpi; the layout in the same pixels.
    QImage Page(CViewPrinter& printer, QRect (&areas)[4]) {
        const std::string pdf = dir.Path() + "seite.pdf";
        EXPECT_TRUE(printer.PrintToPdf(pdf, 1024, 768, kPdfDpi));
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm",
                       {"-r", QString::number(kPageDpi), "-png", "-singlefile", QString::fromStdString(pdf),
                        QString::fromStdString(dir.Path() + "seite")});
        EXPECT_TRUE(pdftoppm.waitForFinished(60000)) << "pdftoppm (poppler-utils) runs";
        EXPECT_EQ(pdftoppm.exitCode(), 0);
        const double k = printer.LastScale() * kPageDpi / kPdfDpi;
        const PrintPageLayout& l = printer.LastLayout();
        const QRect logical[4] = {l.drawing, l.info, l.materials, l.legend};
        for (int i = 0; i < 4; ++i)
            areas[i] = QRect(QPoint(int(logical[i].left() * k), int(logical[i].top() * k)),
                             QPoint(int((logical[i].right() + 1) * k), int((logical[i].bottom() + 1) * k)));
        return QImage(QString::fromStdString(dir.Path() + "seite.png")).convertToFormat(QImage::Format_RGB32);
    }

    static bool Ink(QRgb c) { return qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235; }
    // Pixels that differ between two pages, or carry ink on one, outside the allowed region.
    static int InkOutside(const QImage& page, const QRegion& allowed) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (Ink(page.pixel(x, y)) && !allowed.contains(QPoint(x, y))) ++n;
        return n;
    }
    static int InkInside(const QImage& page, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Ink(page.pixel(x, y));
        return n;
    }
    static int Differences(const QImage& a, const QImage& b, const QRegion& allowed) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && !allowed.contains(QPoint(x, y))) ++n;
        return n;
    }

    TempFolder dir;
    int inside = 0;
};

TEST_F(PrintPageTest, DrawingInfoMaterialsAndLegendKeepToTheirOwnAreasInsideTheMargin) {
    for (const int portrait : {1, 0}) {
        for (const bool temperature : {true, false}) {
            SCOPED_TRACE(std::string(portrait ? "portrait" : "landscape") +
                         (temperature ? ", temperature field" : ", materials"));
            g_printHochformat = portrait;
            g_showMaterialFields = temperature ? 0 : 1;
            g_showTemperatureFields = temperature ? 1 : 0;
            g_showIsotherms = temperature ? 1 : 0;
            g_showIsothermLabels = temperature ? 1 : 0;
            CViewPrinter printer(project.doc, renderer);
            QRect a[4];
            const QImage page = Page(printer, a);
            ASSERT_FALSE(page.isNull());
            const int margin = int(kPrintMarginMM / 25.4 * kPageDpi) - 1;
            const QRect inner = page.rect().adjusted(margin, margin, -margin, -margin);
            QRegion all;
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(inner.contains(a[i])) << i;
                for (int j = i + 1; j < 4; ++j)
                    EXPECT_FALSE(a[i].intersects(a[j])) << i << " " << j;
                all += a[i].adjusted(-1, -1, 1, 1);
            }
            // nothing is printed beside the four areas, and each carries what it shows
            EXPECT_EQ(InkOutside(page, all), 0);
            EXPECT_GT(InkInside(page, a[0]), 1000);               // the drawing
            EXPECT_GT(InkInside(page, a[1]), 100);                // scale bar, file, date, time, info line
            EXPECT_EQ(InkInside(page, a[2]) > 100, !temperature); // materials beside material fields
            EXPECT_EQ(InkInside(page, a[3]) > 100, temperature);  // the legend beside a result field

            // each block draws into its own area only: leaving it out changes nothing elsewhere
            struct Part {
                int area;
                std::vector<int*> flags;
            };
            const Part parts[] = {
                {1,
                 {&g_Drucken_masstab, &g_Drucken_datei, &g_Drucken_datum, &g_Drucken_zeit, &g_Drucken_info}},
                {temperature ? 3 : 2, {temperature ? &g_Drucken_skala : &g_Drucken_materialien}}};
            for (const Part& part : parts) {
                for (int* f : part.flags)
                    *f = 0;
                QRect b[4];
                const QImage without = Page(printer, b);
                for (int* f : part.flags)
                    *f = 1;
                EXPECT_GT(Differences(page, without, QRegion()), 0) << part.area;
                EXPECT_EQ(Differences(page, without, a[part.area].adjusted(-1, -1, 1, 1)), 0) << part.area;
            }
        }
    }
    g_showIsotherms = g_showIsothermLabels = g_showTemperatureFields = 0;
}

} // namespace
