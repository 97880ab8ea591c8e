// The exchange dialogs' windows: the layer list keeps the document's order and hands back the
// selection; the project file dialog previews the picture beside the selected project.
#include "thermal/files/qt/exchange_dialogs.h"

#include "thermal/files/tests/project_fixture.h"
#include "platform/testing/qt/dialog_script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace tarnix::files::testing;

namespace {

// Creates the application on the first call and reuses it afterwards, as a process may have only
// one. QApplication keeps referring to argc and argv, hence the statics.
void app()
{
    static int argc = 1;
    static char name[] = "files_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class ExchangeDialogs : public ProjectTest {
protected:
    void SetUp() override
    {
        // Comes first because no widget may be built before the application exists.
        app();
        ProjectTest::SetUp();
    }
};

} // namespace

TEST_F(ExchangeDialogs, LayerListHandsBackTheSelectionOrKeepsEverythingOnEscape)
{
    for (const char* name : {"RAHMEN ", "GLAS ", "DICHTUNG "}) doc->m_LayerNamen.AddLayer(name);
    CLAYER logik(doc.get());
    logik.OnInitDialog();
    {
        files_qt::LayerDialog dlg(logik);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Auswahl LAYER");
        ASSERT_EQ(dlg.m_pListe->count(), 3);
        // The trailing blank belongs to the stored layer name and must survive the list.
        EXPECT_EQ(dlg.m_pListe->item(2)->text().toStdString(), "DICHTUNG ");
        EXPECT_TRUE(dlg.m_pListe->item(0)->isSelected());
        // Adds the third entry to the preselected first one; "GLAS " stays unselected and is the
        // layer that OnOK drops.
        dlg.m_pListe->item(2)->setSelected(true);
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    logik.OnOK();
    ASSERT_EQ(doc->m_LayerNamen.GetAnzahl(), 2);
    EXPECT_EQ(doc->m_LayerNamen.GetLayer(1), "DICHTUNG ");

    // Esc through the runner: IDCANCEL, and the import keeps every layer.
    files_qt::ExchangeDialogRunner runner(nullptr);
    CLAYER zweite(doc.get());
    zweite.OnInitDialog();
    // Has to be arranged before Run, which blocks in exec() until the key closes the window.
    dialog_script::WhenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(runner.Run(zweite), IDCANCEL);
    // Still the two layers from the first half: Esc never reaches LayerDialog::accept(), and OnOK
    // is not called.
    EXPECT_EQ(doc->m_LayerNamen.GetAnzahl(), 2);
}

TEST_F(ExchangeDialogs, ProjectFileDialogPreviewsThePictureBesideTheProject)
{
    CBitmapDIB dib;
    dib.m_Bitmap.m_Breite = 900;
    dib.m_Bitmap.m_Hoehe = 400;
    dib.m_Bitmap.m_Pixel.assign(900 * 400, 0xFF0000);
    ASSERT_EQ(dib.SaveAsBmp(dir + "detail.bmp"), 1);
    // One byte is enough as project content, since the preview depends on the picture beside the
    // file.
    writeBytes(dir + "detail.f2d", "x");
    writeBytes(dir + "ohne.f2d", "x");

    CBmpFileDialog logik(true, "", "", "Tarnix-Dateien (*.f2d)|*.f2d|Tarnix-Dateien (*.w2d)|*.w2d||");
    logik.m_bMussExistieren = true;
    logik.m_InitialOrdner = dir;
    files_qt::BmpFileDialog dlg(logik);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Datei einfuegen");
    EXPECT_EQ(dlg.nameFilters(), (QStringList{"Tarnix-Dateien (*.f2d)", "Tarnix-Dateien (*.w2d)"}));
    dlg.OnFileNameChange(QString::fromStdString(dir + "detail.f2d"));
    ASSERT_FALSE(dlg.m_pVorschau->pixmap().isNull());
    // The larger side sets the scale: 900 / 5 = 180, so the height becomes 400 / 5 = 80.
    EXPECT_EQ(dlg.m_pVorschau->pixmap().size(), QSize(180, 80));
    EXPECT_EQ(dlg.m_pVorschau->pixmap().toImage().pixel(10, 10), 0xFFFF0000u);
    // Selected right after a project with a picture, so this also shows that the old preview is
    // removed.
    dlg.OnFileNameChange(QString::fromStdString(dir + "ohne.f2d"));
    EXPECT_TRUE(dlg.m_pVorschau->pixmap().isNull());

    // The file must really exist here, because m_bMussExistieren puts the dialog into ExistingFile
    // mode and accept() would otherwise not close it.
    dlg.selectFile(QString::fromStdString(dir + "detail.f2d"));
    dlg.accept();
    EXPECT_EQ(logik.m_Pfad, dir + "detail.f2d");
}

TEST(ExchangeFilters, FrameworkFiltersBecomeQtFilters)
{
    // The two cases take the two ways through NameFilters: a text that brings its own parentheses,
    // and one whose pattern is appended with the semicolons turned into blanks.
    EXPECT_EQ(files_qt::NameFilters("DXF-Dateien (*.dxf)|*.dxf||"), QStringList{"DXF-Dateien (*.dxf)"});
    EXPECT_EQ(files_qt::NameFilters("Bilder|*.bmp;*.dib||"), QStringList{"Bilder (*.bmp *.dib)"});
}
