/*
 * Puts Qt windows in front of the dialog logic classes. A window's constructor fills the controls
 * from its logic object, and accept() hands the user's choice back before exec() returns; a
 * cancelled window hands back no choice. ExchangeDialogRunner picks the window by the runtime type
 * of the dialog and turns the Qt result into IDOK or IDCANCEL. The windows keep only a reference,
 * so the logic object must outlive them.
 */
#include "thermal/files/qt/exchange_dialogs.h"

#include "thermal/files/section_command.h"

#include "thermal/model/qt/QtLocalisation.h"

#include "platform/winpath.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace files_qt {

QStringList NameFilters(const std::string& filter)
{
    QStringList teile = QString::fromStdString(filter).split('|');
    QStringList filter_;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString text = teile[i], muster = teile[i + 1];
        if (text.isEmpty() && muster.isEmpty()) break;
        filter_ << (text.contains('(') ? text : text + " (" + QString(muster).replace(';', ' ') + ")");
    }
    return filter_;
}

QImage ToImage(const CPixelBitmap& bitmap)
{
    QImage bild(bitmap.m_Breite, bitmap.m_Hoehe, QImage::Format_RGB32);
    // GetPixel delivers red in the high colour byte, as Qt does, so only the top byte is added:
    // 0xFF0000 becomes 0xFFFF0000, opaque red.
    for (int y = 0; y < bitmap.m_Hoehe; ++y)
        for (int x = 0; x < bitmap.m_Breite; ++x) bild.setPixel(x, y, 0xFF000000u | bitmap.GetPixel(x, y));
    return bild;
}

LayerDialog::LayerDialog(CLAYER& logic, QWidget* parent) : QDialog(parent), m_Logic(logic)
{
    setWindowTitle("Auswahl LAYER");
    m_pListe = new QListWidget(this);
    m_pListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pListe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (std::size_t i = 0; i < logic.m_Namen.size(); ++i) {
        auto* eintrag = new QListWidgetItem(QString::fromStdString(logic.m_Namen[i]), m_pListe);
        // The item must already be in the list, since an item without a list cannot be selected. A
        // layer without a stored flag starts unselected.
        eintrag->setSelected(i < logic.m_Ausgewaehlt.size() && logic.m_Ausgewaehlt[i]);
    }
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pListe);
    layout->addWidget(ok, 0, Qt::AlignRight);
    TranslateDialog(this);
}

void LayerDialog::accept()
{
    // Sizing the flags by the names first gives one flag per layer, even when the logic came with
    // fewer.
    m_Logic.m_Ausgewaehlt.assign(m_Logic.m_Namen.size(), false);
    for (int i = 0; i < m_pListe->count() && i < static_cast<int>(m_Logic.m_Ausgewaehlt.size()); ++i)
        m_Logic.m_Ausgewaehlt[static_cast<std::size_t>(i)] = m_pListe->item(i)->isSelected();
    QDialog::accept();
}

FileChooserDialog::FileChooserDialog(CFileChooser& logic, QWidget* parent) : QFileDialog(parent), m_Logic(logic)
{
    // Comes before the other settings because Qt's own widgets, and the grid layout that
    // BmpFileDialog extends, exist only without the native dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(logic.m_bOeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only opening can demand an existing file; saving uses AnyFile so that a new name may be
    // typed.
    setFileMode(logic.m_bOeffnen && logic.m_bMussExistieren ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !logic.m_bUeberschreibenFragen);
    setNameFilters(NameFilters(logic.m_Filter));
    if (!logic.m_StandardEndung.empty()) setDefaultSuffix(QString::fromStdString(logic.m_StandardEndung));
    if (!logic.m_Titel.empty()) setWindowTitle(QString::fromStdString(logic.m_Titel));
    if (!logic.m_InitialOrdner.empty())
        setDirectory(QString::fromStdString(platform::resolvePath(logic.m_InitialOrdner)));
    // Follows setDirectory so that a bare file name is looked up in the initial folder.
    if (!logic.m_Dateiname.empty()) selectFile(QString::fromStdString(logic.m_Dateiname));
}

void FileChooserDialog::accept()
{
    // The base class may return without closing, for instance when a folder was entered or the
    // overwrite question was declined. The path is therefore taken only once the result is
    // Accepted.
    QFileDialog::accept();
    const QStringList gewaehlt = selectedFiles();
    if (result() == QDialog::Accepted && !gewaehlt.isEmpty()) m_Logic.m_Pfad = gewaehlt.first().toStdString();
}

BmpFileDialog::BmpFileDialog(CBmpFileDialog& logic, QWidget* parent) : FileChooserDialog(logic, parent), m_Bmp(logic)
{
    setLabelText(QFileDialog::Accept, QString::fromStdString(logic.OkText()));
    m_pVorschau = new QLabel(this);
    m_pVorschau->setObjectName("Vorschau");
    m_pVorschau->setMinimumSize(200, 200);
    m_pVorschau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pVorschau->setContentsMargins(5, 10, 0, 0);
    m_pVorschau->setAutoFillBackground(true);
    QPalette weiss = m_pVorschau->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    m_pVorschau->setPalette(weiss);
    // The label goes into a new column to the right and spans the existing rows. If the layout
    // were not a grid, it would remain a child without a place in the layout.
    if (auto* raster = qobject_cast<QGridLayout*>(layout()))
        raster->addWidget(m_pVorschau, 0, raster->columnCount(), raster->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &BmpFileDialog::OnFileNameChange);
}

void BmpFileDialog::OnFileNameChange(const QString& datei)
{
    const QFileInfo info(datei);
    // currentChanged delivers a full path, while a bare name is completed with the folder the
    // dialog shows.
    const QString ordner = info.isAbsolute() ? info.absolutePath() : directory().absolutePath();
    if (!m_Bmp.OnFileNameChange(ordner.toStdString(), info.fileName().toStdString())) {
        // Clearing keeps the picture of the previously selected project from staying beside one
        // that has none.
        m_pVorschau->clear();
        return;
    }
    int w = 0, h = 0;
    // scaled() stretches to exactly w by h, so the proportions must already be right here: 900 by
    // 400 gives 180 by 80.
    CBmpFileDialog::VorschauGroesse(m_Bmp.m_Vorschau->m_Breite, m_Bmp.m_Vorschau->m_Hoehe, w, h);
    m_pVorschau->setPixmap(QPixmap::fromImage(ToImage(*m_Bmp.m_Vorschau).scaled(w, h)));
}

int ExchangeDialogRunner::Run(CModelDialog& dialog)
{
    if (auto* layer = dynamic_cast<CLAYER*>(&dialog)) {
        LayerDialog dlg(*layer, m_Parent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    // Must be tested before CFileChooser: a CBmpFileDialog is one too and would otherwise open
    // without its preview.
    if (auto* bmp = dynamic_cast<CBmpFileDialog*>(&dialog)) {
        BmpFileDialog dlg(*bmp, m_Parent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    if (auto* datei = dynamic_cast<CFileChooser*>(&dialog)) {
        FileChooserDialog dlg(*datei, m_Parent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    // This logic class is no CFileChooser, so a temporary one carries its settings into the window
    // and the chosen path back.
    if (auto* ausschnitt = dynamic_cast<CAusschnittDialog*>(&dialog)) {
        // the section is saved through the platform's save dialog, which asks before it replaces a file
        CFileChooser datei(false, ausschnitt->m_StandardEndung, "", ausschnitt->m_Filter, dialog.GetTemplateId());
        datei.m_Titel = ausschnitt->m_Titel;
        datei.m_bUeberschreibenFragen = true;
        FileChooserDialog dlg(datei, m_Parent);
        // An accepted dialog without a path counts as cancelled, so IDOK guarantees a file name in
        // m_Pfad.
        if (dlg.exec() != QDialog::Accepted || datei.m_Pfad.empty()) return IDCANCEL;
        ausschnitt->m_Pfad = datei.m_Pfad;
        return IDOK;
    }
    // Without a fallback an unknown dialog behaves as if the user had cancelled it.
    return m_Fallback ? m_Fallback->Run(dialog) : IDCANCEL;
}

} // namespace files_qt
