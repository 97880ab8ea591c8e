/*
 * Puts a modeless window over a CEditorZKW, which it owns and which does the actual editing. Most
 * actions take the same path: Read copies the input fields into the editor, a handler runs, and
 * Sync copies the editor's state back to the widgets. Widgets are found by numeric id in m_Edits,
 * m_Checks and m_Buttons, so they must be created before the first Sync. m_bSync marks a running
 * Sync, so that signals raised by the refresh are not taken for user input. The editor can also
 * ask for a refresh itself through m_Changed.
 */
#include "thermal/catalogue/qt/script_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "thermal/catalogue/qt/classification_window.h"
#include "thermal/model/qt/QtLocalisation.h"

namespace catalogue_qt {

namespace {

// The literals hold umlauts, so they are decoded as UTF-8.
QString Text(const char* t) {
    return QString::fromUtf8(t);
}

// The editing buttons that the test state disables.
constexpr int kEditing[] = {672, 674, 673, 675, 682, 683, 684, 685, 686, 687, 693, 691, 692, 694, 695, 696, 677, 678, 680, 681};

// Text fields of the editor and their edits.
struct EditFeld {
    int id;
    // A pointer to member, so that Read and Sync can walk one table instead of naming each field
    // twice.
    std::string CEditorZKW::*feld;
};
// Each id here needs a matching Edit call in the constructor, or Read and Sync have no widget to
// work on.
constexpr EditFeld kEditFelder[] = {{688, &CEditorZKW::m_MaterialText}, {604, &CEditorZKW::m_DickeZ},
                                    {601, &CEditorZKW::m_Formel},       {603, &CEditorZKW::m_ObjektDatei},
                                    {599, &CEditorZKW::m_SplitMM},      {602, &CEditorZKW::m_Winkel},
                                    {605, &CEditorZKW::m_UWert},        {600, &CEditorZKW::m_Zeile}};
struct CheckFeld {
    int id;
    int CEditorZKW::*feld;
};
// Box 690 is left out: its state reaches the editor through OnAufzeichnen, and Sync sets it
// separately.
constexpr CheckFeld kCheckFelder[] = {{724, &CEditorZKW::m_BereichLinksOben},
                                      {727, &CEditorZKW::m_FixerUWert},
                                      {725, &CEditorZKW::m_LaengeAdiabat},
                                      {726, &CEditorZKW::m_LaengeLuft}};

// Where the window stands over its parent's client area: 700,1 dialog units of "MS Shell Dlg" 8
// (a dialog unit is a quarter of 6 pixels across and an eighth of 13 pixels down), beside the view.
constexpr QPoint kOrt{700 * 6 / 4, (1 * 13 + 4) / 8};

} // namespace

ScriptEditorWindow::ScriptEditorWindow(CKelDoc* doc, QWidget* parent)
    : QDialog(parent), m_pEditor(std::make_unique<CEditorZKW>(doc)) {
    // The window deletes itself once closed, so it must be created with new, and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(Text("Detail-Editor")); // the window's name; it has no caption bar
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    // kOrt works out to (1050, 2): 4200 / 4 across, and 17 / 8 down, where the + 4 rounds 1.625
    // up. With the parent's client area at (100, 50) on screen, the window goes to (1150, 52);
    // without a parent kOrt itself is the screen position.
    move(parent ? parent->mapToGlobal(QPoint(0, 0)) + kOrt : kOrt);
    auto* spalten = new QGridLayout(this);

    auto* geometrie = new QGroupBox(Text("Material und Geometrie"), this);
    auto* g = new QGridLayout(geometrie);
    g->addWidget(Button(675, "&Material übernehmen", &CEditorZKW::OnMaterialUebernehmen), 0, 0);
    g->addWidget(Edit(688), 0, 1);
    g->addWidget(Button(689, "Materialzeile unten einfügen", &CEditorZKW::OnMaterialzeileUnten), 1, 0);
    g->addWidget(Edit(604, true), 1, 1);
    g->addWidget(Button(684, "Breite ändern GANZE &SPALTE", &CEditorZKW::OnBreiteSpalte), 2, 0);
    g->addWidget(Button(700, "Breite ändern BEREICH SPALTE", &CEditorZKW::OnBreiteBereich), 2, 1);
    g->addWidget(Button(685, "Höhe änder&n GANZE ZEILE", &CEditorZKW::OnHoeheZeile), 3, 0);
    g->addWidget(Button(701, "Höhe ändern BEREICH ZEILE", &CEditorZKW::OnHoeheBereich), 3, 1);
    g->addWidget(new QLabel(Text("Formel"), geometrie), 4, 0);
    g->addWidget(Edit(601), 4, 1);
    g->addWidget(Check(724, "Bereich links(Breite) / oben (Höhe)"), 5, 0, 1, 2);
    g->addWidget(Button(702, "Objekt einfügen", &CEditorZKW::OnObjektEinfuegen), 6, 0);
    // This row has no parent yet; addLayout below hands it and its widgets over to the group box.
    auto* datei = new QHBoxLayout;
    datei->addWidget(Edit(603));
    datei->addWidget(Button(720, "...", &CEditorZKW::OnObjektDatei));
    g->addLayout(datei, 6, 1);
    spalten->addWidget(geometrie, 0, 0);

    auto* bereiche = new QGroupBox(Text("Bereiche"), this);
    auto* b = new QGridLayout(bereiche);
    m_Bereich = new QLabel(bereiche);
    m_Bereich->setObjectName("697");
    b->addWidget(m_Bereich, 0, 0, 1, 2);
    b->addWidget(Button(683, "&Bereich splitten", &CEditorZKW::OnBereichSplitten), 1, 0);
    auto* mm = new QHBoxLayout;
    mm->addWidget(Edit(599, true));
    mm->addWidget(new QLabel(Text("mm"), bereiche));
    b->addLayout(mm, 1, 1);
    b->addWidget(Button(686, "Bereich für B&ild", &CEditorZKW::OnBereichBild), 2, 0);
    b->addWidget(Button(687, "Bereich für &fRsi", &CEditorZKW::OnBereichFrsi), 2, 1);
    b->addWidget(Button(694, "Stelle U-Wert", &CEditorZKW::OnStelleUWert), 3, 0);
    auto* winkel = new QHBoxLayout;
    winkel->addWidget(new QLabel(Text("Winkel °"), bereiche));
    winkel->addWidget(Edit(602));
    b->addLayout(winkel, 3, 1);
    b->addWidget(Check(727, "Fixer U-Wert"), 4, 0);
    b->addWidget(Edit(605), 4, 1);
    b->addWidget(Button(695, "Länge U-Wert", &CEditorZKW::OnLaengeUWert), 5, 0);
    b->addWidget(Check(725, "Länge bis Adiabat"), 5, 1);
    b->addWidget(Check(726, "Länge bis Luft"), 6, 1);
    b->addWidget(Button(696, "Bereich Qges", &CEditorZKW::OnBereichQges), 7, 0);
    b->addWidget(Button(698, "Material Qges", &CEditorZKW::OnMaterialQges), 7, 1);
    spalten->addWidget(bereiche, 1, 0);

    auto* dateien = new QGroupBox(Text("Laden/Speichern"), this);
    auto* d = new QGridLayout(dateien);
    // Passing true installs the classification runner while the handler runs; 680, 681 and 693 are
    // the buttons that use it.
    d->addWidget(Button(680, "&Neu", &CEditorZKW::OnNeu, true), 0, 0);
    d->addWidget(Button(681, "Neu &aus Datei", &CEditorZKW::OnNeuAusDatei, true), 0, 1);
    d->addWidget(Button(677, "&Öffnen", &CEditorZKW::OnOeffnen), 1, 0);
    d->addWidget(Button(693, "&Dateiname", &CEditorZKW::OnDateiname, true), 1, 1);
    d->addWidget(Button(678, "&Speichern", &CEditorZKW::OnSpeichern), 2, 0);
    m_Isotherme = new QRadioButton(Text("Isotherme"), dateien);
    m_Isotherme->setObjectName("691");
    m_Waermebruecke = new QRadioButton(Text("Wärmebrücke"), dateien);
    m_Waermebruecke->setObjectName("692");
    // The radio buttons do not come from Button(), so they are registered by hand; Sync looks them
    // up through kEditing to enable or disable them.
    m_Buttons[691] = m_Isotherme;
    m_Buttons[692] = m_Waermebruecke;
    // clicked is not emitted by setChecked, so this needs no m_bSync check, unlike the list and
    // box 690.
    connect(m_Isotherme, &QRadioButton::clicked, this, [this] {
        Read();
        m_pEditor->OnIsotherme();
        Sync();
    });
    connect(m_Waermebruecke, &QRadioButton::clicked, this, [this] {
        Read();
        m_pEditor->OnWaermebruecke();
        Sync();
    });
    d->addWidget(m_Isotherme, 3, 0);
    d->addWidget(m_Waermebruecke, 3, 1);
    spalten->addWidget(dateien, 2, 0);

    auto* skript = new QGroupBox(Text("Datei.def"), this);
    auto* s = new QGridLayout(skript);
    s->addWidget(Edit(600), 0, 0, 1, 4);
    s->addWidget(Button(672, "&Ändern", &CEditorZKW::OnAendern), 1, 0);
    s->addWidget(Button(674, "&Einfügen", &CEditorZKW::OnEinfuegen), 1, 1);
    s->addWidget(Button(716, "&Trenner", &CEditorZKW::OnTrenner), 1, 2);
    s->addWidget(Button(673, "&Zeile löschen", &CEditorZKW::OnZeileLoeschen), 1, 3);
    s->addWidget(Button(682, "Alles L&öschen", &CEditorZKW::OnAllesLoeschen), 2, 0);
    s->addWidget(Button(717, "auf", &CEditorZKW::OnAuf), 2, 1);
    s->addWidget(Button(718, "ab", &CEditorZKW::OnAb), 2, 2);
    s->addWidget(Button(719, "X", &CEditorZKW::OnAuswahlAufheben), 2, 3);
    m_Liste = new QListWidget(skript);
    m_Liste->setObjectName("671");
    m_Liste->setMinimumSize(360, 300);
    // clear and setCurrentRow in Sync emit this signal too. Without the check, each refresh would
    // call OnSelChange and start another Sync inside the first.
    connect(m_Liste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (m_bSync) return;
        Read();
        m_pEditor->OnSelChange(zeile);
        Sync();
    });
    s->addWidget(m_Liste, 3, 0, 1, 4);
    s->addWidget(Button(699, "def aktualisieren (WB)", &CEditorZKW::OnDefAktualisieren), 4, 0, 1, 2);
    s->addWidget(Button(676, "&Testen", &CEditorZKW::OnTesten), 5, 0);
    s->addWidget(Button(597, "&Wiederherstellen", &CEditorZKW::OnWiederherstellen), 5, 1);
    QCheckBox* aufzeichnen = Check(690, "Aufzeichnen");
    // toggled also fires when Sync sets the box, so the check keeps a refresh from being passed on
    // as a user's switch.
    connect(aufzeichnen, &QCheckBox::toggled, this, [this](bool an) {
        if (m_bSync) return;
        m_pEditor->OnAufzeichnen(an);
    });
    s->addWidget(aufzeichnen, 5, 2);
    auto* schliessen = new QPushButton(Text("&Schliessen"), skript);
    schliessen->setObjectName("679");
    // Connected to close directly, so there is no Read or Sync here; the editor hears of it in
    // closeEvent.
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    s->addWidget(schliessen, 5, 3);
    // Spans rows 0 to 2, so the script group stands beside the three groups of the left column.
    spalten->addWidget(skript, 0, 1, 3, 1);

    for (QLineEdit* e : {m_Edits[601], m_Edits[602], m_Edits[603], m_Edits[605]})
        e->setAlignment(Qt::AlignRight);
    // May be called in the middle of a handler. Read has already run by then, so a refresh at that
    // point does not lose what the user typed before the click.
    m_pEditor->m_Changed = [this] {
        if (!m_bSync) Sync();
    };
    Sync();
    TranslateDialog(this);
}

ScriptEditorWindow::~ScriptEditorWindow() {
    // The callback captures this window, and m_pEditor is destroyed only after this body; cleared
    // here, it cannot call Sync on a half-destroyed window.
    m_pEditor->m_Changed = nullptr;
}

void ScriptEditorWindow::closeEvent(QCloseEvent* event) {
    m_pEditor->OnSchliessen();
    // not the dialog's own close, which would reject and so close again
    QWidget::closeEvent(event);
}

// Creates a button whose click runs Read, the handler and Sync in that order. Without Read the
// handler would work on old field values, and without Sync its results would not show. The object
// name is the id as text.
QAbstractButton* ScriptEditorWindow::Button(int id, const char* text, void (CEditorZKW::*handler)(),
                                            bool klassifizierung) {
    auto* b = new QPushButton(Text(text), this);
    b->setObjectName(QString::number(id));
    // In a QDialog, push buttons are auto-default, so Enter in a text field would otherwise click
    // one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, handler, klassifizierung] {
        Read();
        if (klassifizierung) {
            // Lives only for this handler call; the earlier runner is back before Sync.
            WithClassificationRunner runner(this);
            (m_pEditor.get()->*handler)();
        } else {
            (m_pEditor.get()->*handler)();
        }
        Sync();
    });
    m_Buttons[id] = b;
    return b;
}

QLineEdit* ScriptEditorWindow::Edit(int id, bool nurZiffern) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    // The pattern also accepts an empty field, so handlers can receive "". It limits typing only:
    // setText in Sync bypasses validators.
    if (nurZiffern) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    m_Edits[id] = e;
    return e;
}

QCheckBox* ScriptEditorWindow::Check(int id, const char* text) {
    auto* c = new QCheckBox(Text(text), this);
    c->setObjectName(QString::number(id));
    m_Checks[id] = c;
    return c;
}

// Takes over all fields in the tables, whichever button was clicked, as plain text without
// conversion. Boxes become 1 or 0.
void ScriptEditorWindow::Read() {
    for (const EditFeld& f : kEditFelder)
        m_pEditor.get()->*f.feld = m_Edits[f.id]->text().toStdString();
    for (const CheckFeld& f : kCheckFelder)
        m_pEditor.get()->*f.feld = m_Checks[f.id]->isChecked() ? 1 : 0;
}

// Copies the editor's state to the widgets and never the other way, so text not yet taken over by
// Read is replaced.
void ScriptEditorWindow::Sync() {
    m_bSync = true;
    CEditorZKW& e = *m_pEditor;
    // setText moves the cursor to the end and drops the undo history, so a field already showing
    // the same text, say "24" on both sides, is left alone.
    for (const EditFeld& f : kEditFelder)
        if (m_Edits[f.id]->text().toStdString() != e.*f.feld) m_Edits[f.id]->setText(QString::fromStdString(e.*f.feld));
    for (const CheckFeld& f : kCheckFelder)
        m_Checks[f.id]->setChecked(e.*f.feld != 0);
    m_Checks[690]->setChecked(e.m_Aufzeichnen != 0);
    // A checked radio button in an exclusive pair ignores setChecked(false); it goes off when the
    // other is checked. With m_Isotherme at 0, the next line therefore does the switch.
    m_Isotherme->setChecked(e.m_Isotherme != 0);
    m_Waermebruecke->setChecked(e.m_Isotherme == 0);
    m_Bereich->setText(QString::fromStdString(e.m_BereichText));
    m_Liste->clear();
    for (const std::string& z : e.m_Liste)
        m_Liste->addItem(QString::fromStdString(z));
    // Must follow the refill, since clear drops the current row; -1 leaves no row current.
    m_Liste->setCurrentRow(e.m_Auswahl);
    for (int id : kEditing)
        m_Buttons[id]->setEnabled(e.m_bEditing);
    // These three follow flags of their own and are not in kEditing, so they can be enabled while
    // the editing buttons are off.
    m_Buttons[699]->setEnabled(e.m_bDefAktualisieren);
    m_Buttons[676]->setEnabled(e.m_bTesten);
    m_Buttons[597]->setEnabled(e.m_bWiederherstellen);
    m_bSync = false;
}

} // namespace catalogue_qt
