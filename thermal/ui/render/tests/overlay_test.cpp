// The markers drawn over the view's picture, checked by their pixels on the small project of the
// render fixture (column lines at pixels 24, 44, 64, 84, 104; row lines at 24, 44, 64, 84).
#include <QFontMetrics>
#include <QPainter>

#include "thermal/model/KelDoc.h"
#include "thermal/ui/render/tests/render_fixture.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/ui/render/view_overlays.h"

namespace {

class OverlayTest : public RenderTest {
protected:
    // The picture of the project, its pixel arrays brought up to date.
    QImage Picture() { return renderer.RenderImage(); }
    ViewMapping Mapping() const { return ViewMapping::Current(renderer.Width(), renderer.Height()); }
    template <typename Draw> QImage Over(const QImage& base, Draw draw) {
        QImage out = base;
        QPainter p(&out);
        draw(p);
        return out;
    }
    // Pixels of colour c in the rectangle from (x1, y1) to (x2, y2), a line of the image's axes.
    static int Count(const QImage& i, int x1, int y1, int x2, int y2, QColor c) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += At(i, x, y) == c;
        return n;
    }
};

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

TEST_F(OverlayTest, DragLineRunsThroughTheRulerAndThroughTheGridOnlyWhenAsked) {
    struct Case {
        bool column;
        int style;
        bool fullGrid, dragging;
        QColor colour;
    } cases[] = {
        {true, kDragLineSolid, false, false, Qt::black}, {true, kDragLineSolid, true, false, Qt::black},
        {true, kDragLineBlue, false, true, kBlue},       {true, kDragLineXor, false, false, kRed},
        {false, kDragLineSolid, false, false, Qt::black}, {false, kDragLineBlue, true, false, kBlue},
        {false, kDragLineXor, false, true, kRed},
    };
    for (const Case& c : cases) {
        g_showFullGrid = c.fullGrid ? 1 : 0;
        const QImage base = Picture();
        const bool through = c.fullGrid || c.dragging;
        // pixel 54: the middle of the second column (row: of the second row), white in the cells
        const QImage i = Over(base, [&](QPainter& p) {
            if (c.column)
                DrawColumnDragLine(p, project.doc, Mapping(), 54, c.style, c.dragging);
            else
                DrawRowDragLine(p, project.doc, Mapping(), 54, c.style, c.dragging);
        });
        const auto at = [&](const QImage& image, int k) { return c.column ? At(image, 54, k) : At(image, k, 54); };
        const auto changed = [&](int from, int to) {
            int n = 0;
            for (int k = from; k <= to; ++k) n += at(i, k) != at(base, k);
            return n;
        };
        const auto coloured = [&](int from, int to) {
            int n = 0;
            for (int k = from; k <= to; ++k) n += at(i, k) == c.colour;
            return n;
        };
        const auto foreign = [&](int from, int to) {
            int n = 0;
            for (int k = from; k <= to; ++k) n += at(i, k) != at(base, k) && at(i, k) != c.colour;
            return n;
        };
        const std::string what = std::to_string(c.column) + " style " + std::to_string(c.style);
        EXPECT_GT(changed(6, 22), 0) << what << ": in the ruler";
        EXPECT_EQ(changed(0, 5), 0) << what;
        // to the project's last line of the other axis: row line 84, column line 104
        const int last = c.column ? 84 : 104;
        if (through) {
            EXPECT_GT(coloured(30, last - 1), 0) << what << ": through the grid";
            EXPECT_EQ(foreign(30, last - 1), 0) << what;
        } else {
            EXPECT_EQ(changed(25, last - 1), 0) << what << ": the ruler only";
        }
        EXPECT_EQ(changed(last + 2, c.column ? 199 : 299), 0) << what << ": never past the last line";
    }
    g_showFullGrid = 0;
    // Drawn twice the not-XOR line is gone; at or left of the ruler nothing is drawn.
    const QImage base = Picture();
    const QImage twice = Over(base, [&](QPainter& p) {
        DrawColumnDragLine(p, project.doc, Mapping(), 54, kDragLineXor, true);
        DrawColumnDragLine(p, project.doc, Mapping(), 54, kDragLineXor, true);
    });
    EXPECT_EQ(twice, base);
    const QImage none = Over(base, [&](QPainter& p) {
        DrawColumnDragLine(p, project.doc, Mapping(), 24, kDragLineSolid, true);
        DrawRowDragLine(p, project.doc, Mapping(), 10, kDragLineSolid, true);
    });
    EXPECT_EQ(none, base);
}

TEST_F(OverlayTest, RangeMarksAreStrokeTrianglesPointingIntoTheSpan) {
    const QImage base = Picture();
    for (bool column : {true, false}) {
        const QImage i = Over(base, [&](QPainter& p) {
            if (column)
                DrawColumnRangeMarks(p, 44, 104);
            else
                DrawRowRangeMarks(p, 44, 84);
        });
        const int end = column ? 104 : 84;
        // (along the axis, across the ruler)
        const auto red = [&](int a, int b) { return column ? At(i, a, b) == kRed : At(i, b, a) == kRed; };
        // after the first line: tall at its base, a point at its tip, nothing at the line itself
        EXPECT_TRUE(red(46, 15) && red(46, 20)) << column;
        EXPECT_TRUE(red(49, 17) && red(49, 18)) << column;
        EXPECT_FALSE(red(49, 15) || red(49, 20)) << column;
        EXPECT_FALSE(red(44, 18) || red(41, 18)) << column;
        // before the second: the mirror image
        EXPECT_TRUE(red(end - 1, 15) && red(end - 1, 20)) << column;
        EXPECT_TRUE(red(end - 4, 17)) << column;
        EXPECT_FALSE(red(end - 4, 15)) << column;
        EXPECT_FALSE(red(end + 2, 18)) << column;
        // nothing outside the ruler's band
        EXPECT_FALSE(red(46, 12) || red(46, 24)) << column;
    }
    // without a second line, only the first triangle
    const QImage one = Over(base, [&](QPainter& p) { DrawColumnRangeMarks(p, 44, -1); });
    EXPECT_GT(Count(one, 40, 10, 60, 23, kRed), 0);
    EXPECT_EQ(Count(one, 61, 0, 299, 23, kRed), 0);
}

TEST_F(OverlayTest, CrosshairGoesThroughTheFirstSelectedCellToTheLastVisibleLines) {
    project.doc.m_SelSpalten.Add(1);
    project.doc.m_SelZeilen.Add(1);
    project.doc.m_SelSpalten.Add(3);
    project.doc.m_SelZeilen.Add(2);
    const QImage base = Picture();
    const QImage i = Over(base, [&](QPainter& p) { DrawSelectionCrosshair(p, project.doc); });
    // the first cell's top-left corner is (44, 44)
    EXPECT_EQ(At(i, 44, 26), kRed);
    EXPECT_EQ(At(i, 44, 80), kRed);
    EXPECT_EQ(Count(i, 43, 86, 45, 199, kRed), 0);
    EXPECT_EQ(Count(i, 43, 0, 45, 23, kRed), 0);
    EXPECT_EQ(At(i, 26, 44), kGreen);
    EXPECT_EQ(At(i, 100, 44), kGreen);
    EXPECT_EQ(Count(i, 106, 43, 299, 45, kGreen), 0);
    // not through the second selected cell (corner (84, 64)), whose frame is drawn in the picture
    EXPECT_EQ(At(i, 84, 30), At(base, 84, 30));
    EXPECT_EQ(At(i, 30, 64), At(base, 30, 64));
    project.doc.m_SelSpalten.RemoveAll();
    project.doc.m_SelZeilen.RemoveAll();
    EXPECT_EQ(Over(Picture(), [&](QPainter& p) { DrawSelectionCrosshair(p, project.doc); }), Picture());
}

TEST_F(OverlayTest, MarkerLineReachesAHundredPixelsEachSideOfTheGridPoint) {
    // grid point (column line 2, row line 1) at pixel (64, 44)
    EXPECT_EQ(MarkerLine(project.doc, Mapping(), 2, 1, 1), QLine(64, 0, 64, 144));
    EXPECT_EQ(MarkerLine(project.doc, Mapping(), 2, 1, 0), QLine(0, 44, 164, 44));
    g_zoomPercent = 5; // 1 mm = 20 pixels: column line 2 at 424, row line 1 at 224
    renderer.SetClientSize(900, 600);
    EXPECT_EQ(MarkerLine(project.doc, Mapping(), 2, 1, 1), QLine(424, 124, 424, 324));
    EXPECT_TRUE(MarkerLine(project.doc, Mapping(), 9, 1, 1).isNull()) << "a line beyond the grid";
    g_zoomPercent = 50;
    renderer.SetClientSize(60, 200); // column line 2 beyond the window
    EXPECT_TRUE(MarkerLine(project.doc, Mapping(), 2, 1, 1).isNull());
    renderer.SetClientSize(300, 200);
    const QImage i = Over(Picture(), [&](QPainter& p) { DrawMarkerLine(p, MarkerLine(project.doc, Mapping(), 2, 1, 1)); });
    EXPECT_EQ(At(i, 64, 140), kRed);
    EXPECT_EQ(Count(i, 63, 146, 65, 199, kRed), 0);
}

TEST_F(OverlayTest, LabelBoxIsMeasuredInTheInscriptionFaceOfTheLabelsHeight) {
    const LOGFONT f = CKelDoc::CreateBeschriftungFont(13);
    EXPECT_EQ(f.lfHeight, -13);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfCharSet, 0);          // ANSI
    EXPECT_EQ(f.lfPitchAndFamily, 0x11); // roman family, fixed pitch
    EXPECT_STREQ(f.lfFaceName, "Times New Roman");
    const int w = QFontMetrics(FontFromLogFont(f)).averageCharWidth();
    ASSERT_GT(w, 0);
    const CRect box = GetLabelTextBox(100, 50, 4, 13);
    EXPECT_EQ(box, (CRect{98, 48, 100 + 7 * w, 73}));
    // the label's own face and weight do not change its box
    LOGFONT bold = DefaultLogFont("Courier New");
    bold.lfHeight = -13;
    bold.lfWeight = 700;
    bold.lfItalic = 1;
    project.doc.m_Texte.AddText(1, 1, 1000, 1000, 1, 1, "Tür!", 0, &bold, 0, 0, 0.0, "");
    EXPECT_EQ(LabelTextBox(*project.doc.m_Texte.GetAt(0), 100, 50), box);
}

} // namespace
