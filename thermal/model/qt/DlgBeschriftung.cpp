/*
 * Runs the two dialogs for hand-placed labels: one composes a single label's text, colour and
 * font, the other lists the document's labels and edits or deletes them. Callers set the public
 * members of the label dialog, run exec(), and read the members back once it returns Accepted; the
 * widgets are filled at the start of exec() and read in accept(). The list dialog changes the
 * document at once, so it has nothing to undo. Its row numbers serve directly as label indices,
 * which every list operation has to preserve.
 */
#include "thermal/model/qt/DlgBeschriftung.h"

#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/model/qt/QtLogFont.h"

#include "platform/numbers.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

// Strips blanks and tabs at both ends; text of nothing but these gives an empty string, since
// there is no first character to start from.
std::string trimmed(const std::string& t)
{
    auto b = t.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(" \t") - b + 1);
}

} // namespace

// Red sits in the low byte, so 0x0000FF is red and 0xFF0000 blue. Any other button number, such as
// -1 for no choice, yields the fallback.
int LabelColourOfButton(int button, int fallback)
{
    switch (button) {
    case 0: return 0;
    case 1: return 0x0000FF;
    case 2: return 0xFF0000;
    default: return fallback;
    }
}

// A colour outside the three gives -1, so no button is ticked. Passed back through
// LabelColourOfButton with the old colour as fallback, it survives an edit unchanged.
int LabelButtonOfColour(int colour)
{
    switch (colour) {
    case 0: return 0;
    case 0x0000FF: return 1;
    case 0xFF0000: return 2;
    default: return -1;
    }
}

// The font is copied, so the caller's LOGFONT need not outlive the call; null selects Arial. A
// partial pressure below 1 is taken as 0, for example 0.4.
CDlgBeschriftung::CDlgBeschriftung(double temperatur, double partialdruck, const std::string& name,
                                   const LOGFONT* font, QWidget* parent)
    : QDialog(parent), m_LogFont(font ? *font : DefaultLogFont("Arial")), m_Temperatur(temperatur),
      m_Partialdruck(partialdruck < 1 ? 0 : partialdruck), m_Name(name)
{
    setWindowTitle("Manuelle Beschriftung einfuegen");
    m_pText = new QLineEdit;
    m_pName = new QLineEdit;
    m_pName->setReadOnly(true);
    m_pVerbindung = new QCheckBox("Verbindungslinie");
    m_pNameBox = new QCheckBox("Name");
    m_pTransparent = new QCheckBox("Transparent");
    m_pFarbe[0] = new QRadioButton("Schwarz");
    m_pFarbe[1] = new QRadioButton("Rot");
    m_pFarbe[2] = new QRadioButton("Blau");
    m_pTemperatur = new QCheckBox("Temperatur");
    m_pTempAnzeige = new QLineEdit;
    m_pTempAnzeige->setReadOnly(true);
    m_pPartialdruck = new QCheckBox("Partialdruck");
    m_pDruckAnzeige = new QLineEdit;
    m_pDruckAnzeige->setReadOnly(true);
    m_pPa = new QLabel("Pa");

    auto* inhalt = new QGroupBox("Inhalt");
    auto* inhaltLayout = new QVBoxLayout(inhalt);
    // The casts give the braced list one common element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_pTemperatur), static_cast<QWidget*>(m_pNameBox),
                       static_cast<QWidget*>(m_pPartialdruck)})
        inhaltLayout->addWidget(w);
    auto* werte = new QGroupBox("Aktuelle Zellenwerte");
    auto* werteLayout = new QGridLayout(werte);
    werteLayout->addWidget(m_pTempAnzeige, 0, 0);
    werteLayout->addWidget(new QLabel("°C"), 0, 1);
    werteLayout->addWidget(m_pName, 1, 0, 1, 2);
    werteLayout->addWidget(m_pDruckAnzeige, 2, 0);
    werteLayout->addWidget(m_pPa, 2, 1);

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* schrift = new QPushButton("Schriftart...");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Text:"), 0, 0);
    layout->addWidget(m_pText, 0, 1, 1, 3);
    layout->addWidget(inhalt, 1, 0, 1, 2);
    layout->addWidget(werte, 1, 2, 1, 2);
    layout->addWidget(m_pTransparent, 2, 0);
    layout->addWidget(m_pVerbindung, 2, 1);
    for (int k = 0; k < 3; ++k) layout->addWidget(m_pFarbe[k], 3, k);
    layout->addWidget(schrift, 4, 0);
    layout->addWidget(ok, 4, 2);
    layout->addWidget(cancel, 4, 3);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &CDlgBeschriftung::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(schrift, &QPushButton::clicked, this, &CDlgBeschriftung::OnSchriftart);
    // clicked, unlike toggled, is not emitted by setChecked, so filling the boxes in
    // DoDataExchange does not run Compose and alter the label text.
    connect(m_pTemperatur, &QCheckBox::clicked, this, &CDlgBeschriftung::OnTemperatur);
    connect(m_pNameBox, &QCheckBox::clicked, this, &CDlgBeschriftung::OnName);
    connect(m_pPartialdruck, &QCheckBox::clicked, this, &CDlgBeschriftung::OnPartialdruck);
}

void CDlgBeschriftung::DoDataExchange(bool speichern)
{
    if (speichern) {
        m_strText = s(m_pText->text());
        m_strName = s(m_pName->text());
        m_bVerbindungslinie = m_pVerbindung->isChecked();
        m_bName = m_pNameBox->isChecked();
        m_bTransparent = m_pTransparent->isChecked();
        // Stays -1 when no colour button is ticked, which tells the caller to keep the previous
        // colour.
        m_nFarbe = -1;
        for (int k = 0; k < 3; ++k)
            if (m_pFarbe[k]->isChecked()) m_nFarbe = k;
        m_bTemperatur = m_pTemperatur->isChecked();
        // The number is taken from the displayed text, not from m_Temperatur, so it carries the
        // display's rounding; text that does not parse counts as 0.
        m_dTemperaturAnzeige = platform::parseDouble(s(m_pTempAnzeige->text())).value_or(0.0);
        m_bPartialdruck = m_pPartialdruck->isChecked();
        m_dPartialdruckAnzeige = platform::parseDouble(s(m_pDruckAnzeige->text())).value_or(0.0);
        return;
    }
    m_pText->setText(q(m_strText));
    m_pName->setText(q(m_strName));
    m_pVerbindung->setChecked(m_bVerbindungslinie);
    m_pNameBox->setChecked(m_bName);
    m_pTransparent->setChecked(m_bTransparent);
    for (int k = 0; k < 3; ++k) {
        // Qt does not let the ticked button of an exclusive group be unticked. Lifting the
        // exclusivity for the moment makes it possible to show no choice at all when m_nFarbe is
        // -1.
        m_pFarbe[k]->setAutoExclusive(false);
        m_pFarbe[k]->setChecked(m_nFarbe == k);
        m_pFarbe[k]->setAutoExclusive(true);
    }
    m_pTemperatur->setChecked(m_bTemperatur);
    m_pTempAnzeige->setText(q(platform::formatC("%g", m_dTemperaturAnzeige)));
    m_pPartialdruck->setChecked(m_bPartialdruck);
    m_pDruckAnzeige->setText(q(platform::formatC("%g", m_dPartialdruckAnzeige)));
}

// DoDataExchange has to come first: the title depends on the text it fills in, and the values it
// writes into the displays are replaced below. A label that already has text gets the title for
// changing instead of inserting.
bool CDlgBeschriftung::OnInitDialog()
{
    DoDataExchange(false);
    if (!m_pText->text().isEmpty()) setWindowTitle(q(TranslateCompound("Manuelle Beschriftung Aendern")));
    // An empty name means there are no cell values to show, so the displays are blanked. Otherwise
    // 21.456 appears as "21.46" padded on the right to seven characters, and 1234 is padded on the
    // left to eight.
    if (!m_Name.empty()) {
        m_pTempAnzeige->setText(q(platform::formatC("%-7.2f", m_Temperatur)));
        m_pName->setText(q(m_Name));
        m_pDruckAnzeige->setText(q(platform::formatC("%8.0f", m_Partialdruck)));
    } else {
        m_pTempAnzeige->clear();
        m_pName->clear();
        m_pDruckAnzeige->clear();
    }
    const bool feuchte = g_moistureEdition != 0;
    m_pDruckAnzeige->setVisible(feuchte);
    m_pPartialdruck->setVisible(feuchte);
    m_pPa->setVisible(feuchte);
    TranslateDialog(this);
    return true;
}

// Gives the right result for padding at the end: "21.46  " has five non-blank characters and
// becomes "21.46". Leading blanks would count towards the cut, so the pressure display goes
// through trimmed() instead.
std::string CDlgBeschriftung::OhneLeerzeichen(const std::string& text)
{
    const auto n = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
    return text.substr(0, n);
}

// Adds the part behind a ";" or takes its first occurrence out. A part found anywhere in the text
// counts as present and is not added twice; an empty part changes nothing. Unticking "Wand" in
// "21.46°C;Wand" drops the separator before it as well and leaves "21.46°C".
void CDlgBeschriftung::Compose(bool checked, const std::string& part)
{
    std::string t = s(m_pText->text());
    const auto p = t.find(part);
    if (checked) {
        if (p == std::string::npos) t = t.empty() ? part : t + ";" + part;
    } else if (p != std::string::npos) {
        std::string head = t.substr(0, p);
        // The test of p comes first because back() must not be called on an empty string.
        if (p > 0 && head.back() == ';') head.pop_back();
        t = head + t.substr(p + part.size());
    }
    m_pText->setText(q(t));
    m_pText->setFocus();
}

void CDlgBeschriftung::OnTemperatur()
{
    Compose(m_pTemperatur->isChecked(), OhneLeerzeichen(s(m_pTempAnzeige->text())) + "°C");
}

void CDlgBeschriftung::OnName() { Compose(m_pNameBox->isChecked(), m_Name); }

void CDlgBeschriftung::OnPartialdruck()
{
    Compose(m_pPartialdruck->isChecked(), trimmed(s(m_pDruckAnzeige->text())) + "Pa");
}

// Cancelling the font choice leaves m_LogFont as it was.
void CDlgBeschriftung::OnSchriftart()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontFromLogFont(m_LogFont), this);
    if (ok) m_LogFont = LogFontFromFont(chosen, m_LogFont, logicalDpiY());
}

// The members are stored before the dialog closes, as the caller reads them after exec(). Cancel
// skips this step and leaves them as the caller set them.
void CDlgBeschriftung::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}

// The widgets are filled here and not in the constructor, because callers set the members in
// between.
int CDlgBeschriftung::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// The document is only referenced, not owned, and must outlive the dialog. A double click on a row
// does the same as the change button.
CBESCHRIFTUNGLOESCHEN::CBESCHRIFTUNGLOESCHEN(QWidget* parent, CKelDoc* doc) : QDialog(parent), m_pDoc(doc)
{
    setWindowTitle("Manuelle Beschriftung bearbeiten");
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_pListe = new QListWidget;
    auto* ok = new QPushButton("&OK");
    auto* aendern = new QPushButton("&Aendern");
    auto* loeschen = new QPushButton("&Loeschen");
    auto* alle = new QPushButton("&Alle Loeschen");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, aendern, loeschen, alle}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pListe);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(aendern, &QPushButton::clicked, this, &CBESCHRIFTUNGLOESCHEN::OnAendern);
    connect(loeschen, &QPushButton::clicked, this, &CBESCHRIFTUNGLOESCHEN::OnLoeschen);
    connect(alle, &QPushButton::clicked, this, &CBESCHRIFTUNGLOESCHEN::OnAlleLoeschen);
    connect(m_pListe, &QListWidget::itemDoubleClicked, this, &CBESCHRIFTUNGLOESCHEN::OnAendern);
}

bool CBESCHRIFTUNGLOESCHEN::OnInitDialog()
{
    FillList(0);
    TranslateDialog(this);
    return true;
}

// Row i shows label i of the document. A selection outside the list, such as 0 for an empty one,
// is ignored.
void CBESCHRIFTUNGLOESCHEN::FillList(int auswahl)
{
    m_pListe->clear();
    for (int i = 0; i < m_pDoc->m_Texte.GetSize(); ++i) m_pListe->addItem(q(m_pDoc->m_Texte.GetTextString(i)));
    if (auswahl >= 0 && auswahl < m_pListe->count()) m_pListe->setCurrentRow(auswahl);
}

void CBESCHRIFTUNGLOESCHEN::OnLoeschen()
{
    // The index is kept before the row goes, because removing it and selecting row 0 both change
    // currentRow(), while DeleteText still needs the old number.
    const int i = m_pListe->currentRow();
    if (i < 0) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_pListe->takeItem(i);
    if (m_pListe->count() > 0) m_pListe->setCurrentRow(0);
    m_pDoc->m_Texte.DeleteText(i);
}

void CBESCHRIFTUNGLOESCHEN::OnAlleLoeschen()
{
    m_pListe->clear();
    m_pDoc->m_Texte.DeleteAllTexte();
}

// Copies the label into the edit dialog and writes the result back under the same index. Position,
// column and row are passed through from the old label, since the dialog cannot change them.
void CBESCHRIFTUNGLOESCHEN::OnAendern()
{
    const int i = m_pListe->currentRow();
    if (i < 0) return;
    const CTEXT& t = *m_pDoc->m_Texte.GetAt(i);
    CDlgBeschriftung dlg(t.m_Temperatur, 0, t.m_Name, &t.m_LogFont, nullptr);
    dlg.m_strText = t.m_Text;
    dlg.m_strName = t.m_Name;
    dlg.m_bTransparent = t.m_Transparent;
    dlg.m_bVerbindungslinie = t.m_Verbindungslinie;
    dlg.m_nFarbe = LabelButtonOfColour(t.m_Farbe);
    dlg.m_bTemperatur = t.m_TemperaturAnzeigen;
    dlg.m_bName = t.m_NameAnzeigen;
    // Any answer other than Accepted leaves the label untouched.
    if (m_RunEditDialog(dlg) != QDialog::Accepted) return;
    m_pDoc->m_Texte.ReplaceText(i, t.m_Spalte, t.m_Zeile, t.m_PosX, t.m_PosY, dlg.m_bTransparent,
                                dlg.m_bVerbindungslinie, dlg.m_strText, LabelColourOfButton(dlg.m_nFarbe, t.m_Farbe),
                                dlg.GetLogFont(), dlg.m_bTemperatur, dlg.m_bName, dlg.m_dTemperaturAnzeige,
                                dlg.m_strName);
    // The label's text may have changed, so the list is rebuilt with the same row selected.
    FillList(i);
}

int CBESCHRIFTUNGLOESCHEN::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// Without labels no dialog opens. Otherwise the views are refreshed whenever it closes, as edits
// and deletions have already reached the document by then.
void CKelDoc::OnBeschriftungBearbeiten()
{
    if (m_Texte.GetSize() == 0) return;
    CBESCHRIFTUNGLOESCHEN dlg(nullptr, this);
    dlg.exec();
    UpdateAllViews(nullptr, 1);
}
