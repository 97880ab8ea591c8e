// The evaluation windows over their logic classes, and the runner of the modal ones.

#include "thermal/evaluation/qt/evaluation_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/word_report.h"
#include "thermal/model/Constants.h"
#include "thermal/model/qt/QtLocalisation.h"

using materials_qt::FromUtf8;

namespace {

// Builds the evaluation windows in Qt and connects them to logic classes that do the calculating.
// Each window creates its widgets through the Add helpers of the base class, which bind them by
// control id to a DialogControls object shared with the logic. Push() carries the widgets' state
// into that object and Pull() carries it back, so a handler that works on user input calls Push()
// first. Constructors add the widgets, then let the logic fill the controls, pull, and translate
// at the end. The modeless windows own their logic, while the modal ones refer to the caller's
// dialog object and are run by EvaluationDialogRunner.
QString Id(int id) {
    return QString::number(id);
}

// COLORREF keeps red in the lowest byte, whereas QRgb keeps blue there. Red is 0x0000FF and would
// come out blue if the number were passed to Qt directly.
QColor Farbe(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// ---- the base ----

CEvaluationWindow::CEvaluationWindow(materials::DialogControls& controls, QWidget* parent)
    : QDialog(parent), m_Controls(controls) {
    // The fields go into a grid of label, value and unit, filled downwards with m_Row as the next
    // free row. The buttons share one row beneath it.
    auto* outer = new QVBoxLayout(this);
    m_Grid = new QGridLayout;
    outer->addLayout(m_Grid);
    m_Buttons = new QHBoxLayout;
    outer->addLayout(m_Buttons);
}

void CEvaluationWindow::Pull() {
    m_Binding.Pull(m_Controls, this);
}

void CEvaluationWindow::Push() {
    m_Binding.Push(m_Controls);
}

// A null unit leaves the third column empty. The object name and the binding both use the id, so
// it has to be unique within the window.
QLineEdit* CEvaluationWindow::AddEdit(int id, const char* label, const char* unit, bool readOnly) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Id(id));
    edit->setReadOnly(readOnly);
    m_Grid->addWidget(new QLabel(QString::fromUtf8(label), this), m_Row, 0);
    m_Grid->addWidget(edit, m_Row, 1);
    if (unit) m_Grid->addWidget(new QLabel(QString::fromUtf8(unit), this), m_Row, 2);
    ++m_Row;
    m_Binding.Bind(id, edit);
    // a red result goes when the field is edited
    connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setStyleSheet(QString()); });
    return edit;
}

// A null label leaves the first column empty, for values that carry their own caption in the text.
QLabel* CEvaluationWindow::AddStatic(int id, const char* label, const char* unit) {
    auto* value = new QLabel(this);
    value->setObjectName(Id(id));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (label) m_Grid->addWidget(new QLabel(QString::fromUtf8(label), this), m_Row, 0);
    m_Grid->addWidget(value, m_Row, 1);
    if (unit) m_Grid->addWidget(new QLabel(QString::fromUtf8(unit), this), m_Row, 2);
    ++m_Row;
    m_Binding.Bind(id, value);
    return value;
}

// All radios get the window as parent, and Qt makes radios with the same parent exclude each
// other. A second independent choice in one window would need its own QButtonGroup.
QRadioButton* CEvaluationWindow::AddRadio(int id, const char* text) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), this);
    radio->setObjectName(Id(id));
    m_Grid->addWidget(radio, m_Row++, 0, 1, 3);
    m_Binding.Bind(id, radio);
    return radio;
}

QCheckBox* CEvaluationWindow::AddCheck(int id, const char* text) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(Id(id));
    m_Grid->addWidget(box, m_Row++, 0, 1, 3);
    m_Binding.Bind(id, box);
    return box;
}

void CEvaluationWindow::AddHeading(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    m_Grid->addWidget(l, m_Row++, 0, 1, 3);
}

QPushButton* CEvaluationWindow::AddButton(int id, const char* text, std::function<void()> onClick) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(Id(id));
    // Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus.
    // With this off, Enter goes to the button on which the caller sets setDefault.
    b->setAutoDefault(false);
    m_Buttons->addWidget(b);
    // An empty function leaves the button without action. The wrapper drops the checked flag that
    // clicked() sends along.
    if (onClick) connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    m_Binding.Bind(id, b);
    return b;
}

// Works on line edits only; for another kind of control nothing happens. The text goes to the
// widget and not to m_Controls, so it has to be called after Pull().
void CEvaluationWindow::ShowRed(int id, const std::string& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
        edit->setText(FromUtf8(text));
        // setText() does not emit textEdited, so the colour set here stays until the user types in
        // the field.
        edit->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    }
}

namespace {
// The "Vorlage" buttons of the group "Word Export".
std::function<void()> VorlageOeffnen(const char* vorlage) {
    // The pointer is captured, not the text, so the string must stay valid as long as the button
    // exists.
    return [vorlage] { evaluation::OpenWordTemplate(vorlage); };
}
} // namespace

// ---- 188 ----

CUFPSIWindow::CUFPSIWindow(std::unique_ptr<CUFPSI> logic, QWidget* parent)
    : CEvaluationWindow(logic->m_Controls, parent), m_Logic(std::move(logic)) {
    // The base class takes the reference to m_Controls before the logic is moved into m_Logic. It
    // stays valid, because the move passes on the pointer and leaves the object where it is.
    setModal(false);
    // Closing deletes the window together with its logic, so it must be created with new, and a
    // holder of the pointer has to drop it in m_OnClose.
    setAttribute(Qt::WA_DeleteOnClose);
    AddEdit(CUFPSI::kDT, "Temperaturdifferenz :", "K");
    AddStatic(CUFPSI::kWaermestrom, "Waermestrom :");
    AddStatic(CUFPSI::kBilanz, "");
    AddStatic(CUFPSI::kL2D, "L2D:");
    AddStatic(CUFPSI::kMittlererU, "Mittlerer U-Wert :");
    AddStatic(CUFPSI::kLetzterU, "Zuletzt gemessener U-Wert:");
    AddEdit(CUFPSI::kB1, "b1", "m");
    AddEdit(CUFPSI::kB2, "b2", "m");
    AddRadio(CUFPSI::kRadioUObenLinks, "U oben/links");
    AddEdit(CUFPSI::kU1, "U1", "W/m²K");
    AddRadio(CUFPSI::kRadioUUntenRechts, "U unten/rechts");
    AddEdit(CUFPSI::kU2, "U2", "W/m²K");
    AddRadio(CUFPSI::kRadioPsi, "Linearer Waermedurchgangskoeffizient");
    AddEdit(CUFPSI::kPsi, "Psi", "W/mK");
    // Wraps a handler of the logic class: the fields are read, the handler runs, and the changed
    // controls are shown. The button kUebernehmen uses the same wrapper.
    auto radio = [this](void (CUFPSI::*handler)()) {
        return [this, handler] {
            Push();
            (*m_Logic.*handler)();
            Pull();
        };
    };
    // clicked is emitted for the user's action and not when code sets the check mark, so Pull()
    // inside the handler does not call the handler again.
    connect(static_cast<QRadioButton*>(Control(CUFPSI::kRadioUObenLinks)), &QRadioButton::clicked, this,
            radio(&CUFPSI::OnRadioUObenLinks));
    connect(static_cast<QRadioButton*>(Control(CUFPSI::kRadioUUntenRechts)), &QRadioButton::clicked, this,
            radio(&CUFPSI::OnRadioUUntenRechts));
    connect(static_cast<QRadioButton*>(Control(CUFPSI::kRadioPsi)), &QRadioButton::clicked, this,
            radio(&CUFPSI::OnRadioPsi));
    AddButton(CUFPSI::kUebernehmen, "&Uebernehmen", radio(&CUFPSI::OnUebernehmen));
    AddButton(CUFPSI::kBerechnen, "&Berechnen", [this] { OnBerechnen(); })->setDefault(true);
    // group "Word Export": a report button and the template beside it
    auto bericht = [this](const char* vorlage) {
        // After a successful export the field named by m_RotesFeld is shown in red; 0 means that
        // there is none.
        return [this, vorlage] {
            Push();
            if (evaluation::WordExportUfPsi(*m_Logic, vorlage) && m_Logic->m_RotesFeld)
                ShowRed(m_Logic->m_RotesFeld, m_Logic->m_RoterText);
        };
    };
    AddButton(CUFPSI::kWordUf, "&Uf", bericht(g_strWordExportUf));
    AddButton(CUFPSI::kVorlageUf, "Vorlage", VorlageOeffnen(g_strWordExportUf));
    AddButton(CUFPSI::kWordPsi10077, "Psi (EN 10077)", bericht(g_strWordExportPsi10077));
    AddButton(CUFPSI::kVorlagePsi10077, "Vorlage", VorlageOeffnen(g_strWordExportPsi10077));
    AddButton(CUFPSI::kWordPsi, "Psi", bericht(g_strWordExportPsi));
    AddButton(CUFPSI::kVorlagePsi, "Vorlage", VorlageOeffnen(g_strWordExportPsi));
    // close() leads through closeEvent(), where the open flag is reset and the owner informed.
    AddButton(IDOK, "&Schließen", [this] { close(); });
    // The logic sets texts and states in m_Controls, and Pull() can show them only because all
    // widgets are bound by now.
    m_Logic->OnInitDialog();
    Pull();
    TranslateDialog(this);
}

CUFPSIWindow::~CUFPSIWindow() = default;

// The result reaches the window through ShowRed() alone; the other fields keep what the user
// typed.
void CUFPSIWindow::OnBerechnen() {
    Push();
    if (m_Logic->OnBerechnen() && m_Logic->m_RotesFeld) ShowRed(m_Logic->m_RotesFeld, m_Logic->m_RoterText);
}

void CUFPSIWindow::closeEvent(QCloseEvent* event) {
    // Every way of closing passes here, so the flag that marks the window as open is cleared by
    // the button and by the title bar alike. m_OnClose runs while the window still exists.
    g_UfPsiDialogOffen = 0;
    if (m_OnClose) m_OnClose();
    QDialog::closeEvent(event);
}

// ---- 325 ----

CUfpsi_autoWindow::CUfpsi_autoWindow(std::unique_ptr<CUfpsi_auto> logic, QWidget* parent)
    : CEvaluationWindow(logic->m_Controls, parent), m_Logic(std::move(logic)) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    AddStatic(CUfpsi_auto::kDT, "Temperaturdifferenz", "K");
    AddEdit(CUfpsi_auto::kB1, "Länge Paneel/Glas1", "m");
    AddEdit(CUfpsi_auto::kB2, "Länge Paneel/Glas2", "m");
    AddStatic(CUfpsi_auto::kLGesamt, "Länge Gesamt", "m");
    AddStatic(CUfpsi_auto::kBf, "Länge Rahmen", "m");
    AddHeading("System mit Paneel");
    AddStatic(CUfpsi_auto::kQPaneel, "Waermestrom", "W/m");
    AddStatic(CUfpsi_auto::kL2DPaneel, "L2D");
    AddEdit(CUfpsi_auto::kUp1, "U-Wert Paneel1", "W/m²K");
    AddEdit(CUfpsi_auto::kUp2, "U-Wert Paneel2", "W/m²K");
    AddEdit(CUfpsi_auto::kUf, "Uf", "W/m²K");
    // The box serves as a title row: the glass fields follow in the grid below it and are not its
    // children. It is bound like a field, so the logic can control it too.
    auto* glas = new QGroupBox(QStringLiteral("System mit Glas"), this);
    glas->setObjectName(Id(CUfpsi_auto::kGruppeGlas));
    m_Grid->addWidget(glas, m_Row++, 0, 1, 3);
    m_Binding.Bind(CUfpsi_auto::kGruppeGlas, glas);
    AddStatic(CUfpsi_auto::kQGlas, "Waermestrom", "W/m");
    AddStatic(CUfpsi_auto::kL2DGlas, "L2D");
    AddEdit(CUfpsi_auto::kUg1, "U-Wert Glas1", "W/m²K");
    AddEdit(CUfpsi_auto::kUg2, "U-Wert Glas2", "W/m²K");
    AddEdit(CUfpsi_auto::kPsi, "Psi", "W/mK");
    AddButton(CUfpsi_auto::kBerechnen, "&Berechnen", [this] { OnBerechnen(); })->setDefault(true);
    // The second argument tells the export which report is meant, 0 for Uf and 1 for Psi. Pull()
    // afterwards shows whatever the export changed in the controls.
    auto bericht = [this](const char* vorlage, int art) {
        return [this, vorlage, art] {
            Push();
            evaluation::WordExportUfPsiAuto(*m_Logic, vorlage, art);
            Pull();
        };
    };
    AddButton(CUfpsi_auto::kWordUf, "&Uf", bericht(g_strWordExportUfauto, 0));
    AddButton(CUfpsi_auto::kVorlageUf, "Vorlage", VorlageOeffnen(g_strWordExportUfauto));
    AddButton(CUfpsi_auto::kWordPsi, "Psi", bericht(g_strWordExportPsiauto, 1));
    AddButton(CUfpsi_auto::kVorlagePsi, "Vorlage", VorlageOeffnen(g_strWordExportPsiauto));
    AddButton(IDCANCEL, "&Schliessen", [this] { close(); });
    // This has to run before the test below, since it decides whether the glass fields are
    // visible.
    m_Logic->OnInitDialog();
    // the glass part of a Uf run: its labels go with its fields
    if (!m_Controls.Get(CUfpsi_auto::kUg1).visible)
        for (int id : {CUfpsi_auto::kQGlas, CUfpsi_auto::kL2DGlas, CUfpsi_auto::kUg1, CUfpsi_auto::kUg2, CUfpsi_auto::kPsi})
            for (int k = 0; k < m_Grid->count(); ++k) {
                // The labels and units are not bound to an id, so Pull() cannot reach them. The
                // field's grid position gives its row, and all three columns of that row are
                // hidden. Hiding does not remove items from the layout, so the index k stays
                // valid.
                int r, c, rs, cs;
                m_Grid->getItemPosition(k, &r, &c, &rs, &cs);
                const QLayoutItem* item = m_Grid->itemAt(k);
                if (item->widget() == Control(id))
                    for (int j = 0; j < 3; ++j)
                        if (QLayoutItem* n = m_Grid->itemAtPosition(r, j); n && n->widget()) n->widget()->hide();
            }
    Pull();
    TranslateDialog(this);
}

CUfpsi_autoWindow::~CUfpsi_autoWindow() = default;

// Inputs and results share the same controls, so they are pushed before and pulled after the
// calculation.
void CUfpsi_autoWindow::OnBerechnen() {
    Push();
    m_Logic->OnBerechnen();
    Pull();
}

void CUfpsi_autoWindow::closeEvent(QCloseEvent* event) {
    // Clears the open flag of this window, as the Uf/Psi window does with its own.
    g_UfPsiAutoOffen = 0;
    if (m_OnClose) m_OnClose();
    QDialog::closeEvent(event);
}

// ---- 109 / 303 ----

CZELLEINFOWindow::CZELLEINFOWindow(std::unique_ptr<CZELLEINFO> logic, QWidget* parent)
    : CEvaluationWindow(logic->m_Controls, parent), m_Logic(std::move(logic)) {
    setModal(false);
    // no close box: only the view's toggle command closes it
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    const bool feuchte = m_Logic->m_bFeuchte;
    AddEdit(CZELLEINFO::kGruppe, "", nullptr, true);
    AddEdit(CZELLEINFO::kName, "", nullptr, true);
    AddEdit(CZELLEINFO::kT, "T", "°C", true);
    AddEdit(CZELLEINFO::kQ, "Q", "W/m", true);
    AddEdit(CZELLEINFO::kQx, "qx", "W/m²", true);
    AddEdit(CZELLEINFO::kQy, "qy", "W/m²", true);
    // Adds a row in which the caption and the unit are bound controls as well, so the logic can
    // change all three. AddEdit binds only the value, which is why it cannot be used here.
    auto row = [this](int caption, int value, int unit) {
        auto* c = new QLabel(QStringLiteral("X"), this);
        c->setObjectName(Id(caption));
        auto* v = new QLineEdit(this);
        v->setObjectName(Id(value));
        v->setReadOnly(true);
        auto* u = new QLabel(QStringLiteral("W"), this);
        u->setObjectName(Id(unit));
        m_Grid->addWidget(c, m_Row, 0);
        m_Grid->addWidget(v, m_Row, 1);
        m_Grid->addWidget(u, m_Row++, 2);
        m_Binding.Bind(caption, c);
        m_Binding.Bind(value, v);
        m_Binding.Bind(unit, u);
    };
    row(CZELLEINFO::kCaptionX, CZELLEINFO::kLx, CZELLEINFO::kUnitX);
    row(CZELLEINFO::kCaptionY, CZELLEINFO::kLy, CZELLEINFO::kUnitY);
    AddEdit(CZELLEINFO::kHohlraum, "Hohlraum", nullptr, true);
    // The moisture rows exist only when m_bFeuchte was set at construction; a later change of that
    // flag does not add them.
    if (feuchte) {
        AddHeading("Feuchte");
        AddEdit(CZELLEINFO::kPi, "Pi", "Pa", true);
        AddEdit(CZELLEINFO::kPsat, "Psat", "Pa", true);
        AddEdit(CZELLEINFO::kPhi, "", "%", true);
        AddEdit(CZELLEINFO::kG, "", nullptr, true); // hidden: the vapour flow
        AddEdit(CZELLEINFO::kMue, "Mue", "[ - ]", true);
        AddEdit(CZELLEINFO::kTauwasser, "Tauwasser [g/(d*m²*mm)]", nullptr, true);
    }
    // Filling comes before translating, so that the first texts are in place when the dialog is
    // translated.
    Refresh();
    TranslateDialog(this);
}

// The texts the logic fills are translated there; the labels were translated once.
void CZELLEINFOWindow::Refresh() {
    // Runs the initialisation again to take up the current state, so it may be called as often as
    // needed. No Push() is necessary, because every edit in this window is read-only.
    m_Logic->OnInitDialog();
    Pull();
}

// ---- 194 ----

CRAHMENKWERTWindow::CRAHMENKWERTWindow(std::unique_ptr<CRAHMENKWERT> logic, QWidget* parent)
    : CEvaluationWindow(logic->m_Controls, parent), m_Logic(std::move(logic)) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // OnExport() asks for the path through this function object, so it can be replaced to supply a
    // path without the file dialog. A cancelled dialog returns an empty string.
    m_AskFile = [this] {
        const QString f = QFileDialog::getSaveFileName(this, QString(), QStringLiteral(".txt"),
                                                       QStringLiteral("U-Value (*.txt);;Alle Dateien (*.*)"));
        return f.toStdString();
    };
    using K = CRAHMENKWERT;
    AddEdit(K::kQges, "Qges", "W/m");
    AddEdit(K::kProjekt, "Projekt:", nullptr);
    AddHeading("Panel");
    AddEdit(K::kUp, "u-value", "W/m²K");
    AddEdit(K::kTLi, "Temperatur (Luft innen)", "°C");
    AddEdit(K::kTLa, "Temperatur (Luft außen)", "°C");
    AddEdit(K::kLp, "LAenge", "mm");
    AddHeading("Profil");
    // The three temperatures come first and then the three lengths, so the entries of one section
    // stand three rows apart and are matched by their order.
    for (int id : {K::kTi1, K::kTi2, K::kTi3}) AddEdit(id, "Temperatur (innen)", "°C");
    for (int id : {K::kLi1, K::kLi2, K::kLi3}) AddEdit(id, "LAenge (innen)", "mm");
    for (int id : {K::kTa1, K::kTa2, K::kTa3}) AddEdit(id, "Temperatur (außen)", "°C");
    for (int id : {K::kLa1, K::kLa2, K::kLa3}) AddEdit(id, "LAenge (außen)", "mm");
    AddEdit(K::kLR, "LAenge", "mm");
    AddEdit(K::kAi, "Abwicklung (innen)", "mm");
    AddEdit(K::kRsi, "Widerstand", "m²K/W");
    AddEdit(K::kAa, "Abwicklung (außen)", "mm");
    AddEdit(K::kRse, "Widerstand", "m²K/W");
    AddStatic(K::kDTL, "deltaT:");
    AddHeading("Ergebnisse");
    // The results are read-only edits, filled by Pull() after the calculation.
    AddEdit(K::kQR, "Q(Profil)", nullptr, true);
    AddEdit(K::kDTR, "deltaT(Profil)", nullptr, true);
    AddEdit(K::kLambdaR, "1/Lambda", nullptr, true);
    AddEdit(K::kKR, "u-value", nullptr, true);
    AddButton(K::kBerechnen, "&Berechnen", [this] { OnBerechnen(); })->setDefault(true);
    AddButton(K::kExport, "&Export", [this] { OnExport(); });
    AddButton(IDOK, "&Schließen", [this] { OnSchliessen(); });
    // Loads the stored values into the controls once all fields are bound.
    m_Logic->OnInitDialog();
    Pull();
    TranslateDialog(this);
}

// Pull() also runs when the logic returns false; the message has then already been shown.
void CRAHMENKWERTWindow::OnBerechnen() {
    Push();
    m_Logic->OnBerechnen();
    Pull();
}

void CRAHMENKWERTWindow::OnExport() {
    // The path is asked for before the fields are read, so cancelling leaves the controls
    // untouched. An unset m_AskFile counts as cancelled.
    const std::string pfad = m_AskFile ? m_AskFile() : std::string();
    if (pfad.empty()) return;
    // The report is made from the controls, so the latest input must be in them first.
    Push();
    m_Logic->OnExport(pfad);
}

void CRAHMENKWERTWindow::OnSchliessen() {
    Push();
    // The window stays open when a field is not a number, so the input can be corrected.
    if (m_Logic->OnOK()) close();
}

// ---- 309 ----

namespace {

// Paints the element list of the profile and knows nothing of its meaning. It holds a reference,
// so the profile object must outlive the widget.
class ProfilFlaeche : public QWidget {
public:
    ProfilFlaeche(CTemperaturverlauf& logic, QWidget* parent) : QWidget(parent), m_Logic(logic) {
        // The margins of the drawing are fixed in pixels, so the minimum size keeps the axes and
        // the value range from collapsing.
        setMinimumSize(700, 420);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The list is computed for the current size at each paint, so resizing needs no further
        // code. The call also rewrites the radio texts in m_Controls.
        for (const ProfilElement& e : m_Logic.ZeichneVerlauf(width(), height())) {
            switch (e.art) {
            // A QRect made from two points includes both corners, as the element's coordinates
            // intend.
            case ProfilElement::Flaeche: p.fillRect(QRect(QPoint(e.x1, e.y1), QPoint(e.x2, e.y2)), Farbe(e.farbe)); break;
            case ProfilElement::Rahmen:
                p.setPen(QPen(Farbe(e.farbe), 1));
                // Without this, a brush would fill the frame and cover what is already painted.
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(QPoint(e.x1, e.y1), QPoint(e.x2, e.y2)));
                break;
            case ProfilElement::Linie: {
                QPen pen(Farbe(e.farbe), e.breite);
                if (e.gepunktet) pen.setStyle(Qt::DotLine);
                // Comes second, so dashed wins if an element asks for both styles.
                if (e.gestrichelt) pen.setStyle(Qt::DashLine);
                p.setPen(pen);
                p.drawLine(e.x1, e.y1, e.x2, e.y2);
                break;
            }
            case ProfilElement::Text: {
                QFont f(QStringLiteral("Courier New"));
                f.setStyleHint(QFont::Monospace);
                f.setWeight(QFont::DemiBold);
                // Negative heights are character heights and positive ones cell heights, so they
                // are converted differently: -10 gives 12 pixels, 16 gives 13 and 14 gives 11.
                f.setPixelSize(e.schrifthoehe < 0 ? -e.schrifthoehe + 2 : e.schrifthoehe * 3 / 4 + 1);
                p.setFont(f);
                p.setPen(Farbe(e.farbe));
                // With a rectangle the point is the top left corner of the text; drawText with a
                // bare point would take it as the baseline. The generous size keeps long texts
                // from being cut.
                p.drawText(QRect(e.x1, e.y1, 2000, 100), Qt::AlignLeft | Qt::AlignTop, FromUtf8(e.text));
                break;
            }
            }
        }
    }

private:
    CTemperaturverlauf& m_Logic;
};

} // namespace

CTemperaturverlaufWindow::CTemperaturverlaufWindow(CTemperaturverlauf& logic, QWidget* parent)
    : CEvaluationWindow(logic.m_Controls, parent), m_Logic(logic) {
    AddStatic(CTemperaturverlauf::kUWert, nullptr);
    QCheckBox* skala = AddCheck(CTemperaturverlauf::kSkala, "Skala");
    QRadioButton* dicke = AddRadio(CTemperaturverlauf::kDicke, "Materialdicke : ");
    QRadioButton* sd = AddRadio(CTemperaturverlauf::kSd, "sd : ");
    m_Flaeche = new ProfilFlaeche(logic, this);
    m_Grid->addWidget(m_Flaeche, m_Row++, 0, 1, 3);
    AddButton(IDOK, "OK", [this] { accept(); })->setDefault(true);
    // Push() must come first, because the drawing reads the checked radio and the scale box from
    // m_Controls. repaint() paints at once, whereas update() would only queue it, and the texts
    // read in the next lines would still be the old ones.
    auto wechsel = [this, dicke, sd] {
        Push();
        m_Flaeche->repaint();
        dicke->setText(FromUtf8(m_Logic.m_Controls.Get(CTemperaturverlauf::kDicke).text));
        sd->setText(FromUtf8(m_Logic.m_Controls.Get(CTemperaturverlauf::kSd).text));
    };
    connect(skala, &QCheckBox::toggled, this, wechsel);
    // Switching the axis changes both radios, so the drawing is refreshed for each of the two
    // signals.
    connect(dicke, &QRadioButton::toggled, this, wechsel);
    connect(sd, &QRadioButton::toggled, this, wechsel);
    m_Logic.OnInitDialog();
    Pull();
    // the totals of both axes for the radio texts
    m_Logic.ZeichneVerlauf(700, 420);
    dicke->setText(FromUtf8(m_Logic.m_Controls.Get(CTemperaturverlauf::kDicke).text));
    sd->setText(FromUtf8(m_Logic.m_Controls.Get(CTemperaturverlauf::kSd).text));
    TranslateDialog(this);
}

// ---- 102 / 299 ----

CMATINFOWindow::CMATINFOWindow(CMATINFO& logic, QWidget* parent)
    : CEvaluationWindow(logic.m_Controls, parent), m_Logic(logic) {
    QRadioButton* nummern = AddRadio(CMATINFO::kNachNummern, "nach Nummern");
    QRadioButton* namen = AddRadio(CMATINFO::kNachNamen, "nach Namen");
    AddStatic(CMATINFO::kKopf, nullptr);
    m_Liste = new QListWidget(this);
    m_Liste->setObjectName(Id(CMATINFO::kListe));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    // The list entries are single strings, and equal character widths keep their columns aligned.
    m_Liste->setFont(mono);
    m_Liste->setMinimumWidth(720);
    m_Grid->addWidget(m_Liste, m_Row++, 0, 1, 3);
    AddButton(IDOK, m_Logic.m_bFeuchte ? "Schliessen" : "&Schließen", [this] { accept(); })->setDefault(true);
    connect(nummern, &QRadioButton::clicked, this, [this] {
        // The chosen order goes to the logic as a control id, so no Push() is needed. The logic's
        // m_Zeilen is then shown afresh.
        m_Logic.OnSortierung(CMATINFO::kNachNummern);
        FillList();
    });
    connect(namen, &QRadioButton::clicked, this, [this] {
        m_Logic.OnSortierung(CMATINFO::kNachNamen);
        FillList();
    });
    m_Logic.OnInitDialog();
    FillList();
    TranslateDialog(this);
}

void CMATINFOWindow::FillList() {
    Pull();
    // Without clearing, each change of the order would append the whole list again.
    m_Liste->clear();
    for (const std::string& z : m_Logic.m_Zeilen) {
        QString text = FromUtf8(z);
        // Each tab becomes four spaces whatever its position, so columns line up only where the
        // texts before the tab have equal lengths.
        text.replace('\t', QStringLiteral("    "));
        m_Liste->addItem(text);
    }
}

// ---- the small modal windows ----

namespace {

// Makes the building helpers of the base class public, so that the function below can assemble
// simple windows without a class for each.
class CSmallWindow : public CEvaluationWindow {
public:
    using CEvaluationWindow::AddButton;
    using CEvaluationWindow::AddEdit;
    using CEvaluationWindow::AddStatic;
    using CEvaluationWindow::CEvaluationWindow;
    using CEvaluationWindow::ShowRed;
};

} // namespace

// Tries the small dialog types in turn and returns a window that is filled but not yet translated,
// or null for any other type. The caller owns the window.
QDialog* CreateSmallEvaluationWindow(CModelDialog& dialog, QWidget* parent) {
    if (auto* k = dynamic_cast<CKWERT*>(&dialog)) {
        // The logic's texts are copied into a separate controls object made here. It must live as
        // long as the window, which keeps a reference to it.
        auto* controls = new materials::DialogControls;
        auto* w = new CSmallWindow(*controls, parent);
        w->setWindowTitle(QStringLiteral("u-value"));
        (*controls)[CKWERT::kWert].text = k->WertText();
        w->AddStatic(CKWERT::kWert, "u-value:", "W/m²K");
        w->AddButton(IDOK, "OK", [w] { w->accept(); })->setDefault(true);
        w->Pull();
        // destroyed is emitted from the QObject destructor, when the window's own part is already
        // gone, so nothing uses the controls after they are deleted.
        QObject::connect(w, &QObject::destroyed, [controls] { delete controls; });
        return w;
    }
    if (auto* f = dynamic_cast<Cfrsi*>(&dialog)) {
        auto* controls = new materials::DialogControls;
        auto* w = new CSmallWindow(*controls, parent);
        // The four values arrive as finished texts, so this window has neither input nor
        // calculation.
        w->setWindowTitle(QStringLiteral("f_Rsi"));
        (*controls)[Cfrsi::kTi].text = f->m_Ti;
        (*controls)[Cfrsi::kTe].text = f->m_Te;
        (*controls)[Cfrsi::kTsi].text = f->m_Tsi;
        (*controls)[Cfrsi::kFRsi].text = f->m_fRsi;
        w->AddStatic(Cfrsi::kTi, "T_i  = ");
        w->AddStatic(Cfrsi::kTe, "T_e  = ");
        w->AddStatic(Cfrsi::kTsi, "T_si = ");
        w->AddStatic(Cfrsi::kFRsi, "(T_si - T_e) / (T_i - T_e) = ");
        w->AddButton(IDOK, "OK", [w] { w->accept(); })->setDefault(true);
        w->Pull();
        QObject::connect(w, &QObject::destroyed, [controls] { delete controls; });
        return w;
    }
    if (auto* u = dynamic_cast<CFENSTERK*>(&dialog)) {
        // Uses the dialog's own controls, so the input stays in the dialog object after the window
        // is gone.
        auto* w = new CSmallWindow(u->m_Controls, parent);
        w->AddEdit(CFENSTERK::kA, "a", "mm");
        w->AddEdit(CFENSTERK::kB, "B", "mm");
        w->AddEdit(CFENSTERK::kH, "H", "mm");
        w->AddEdit(CFENSTERK::kUg, "Ug", "W/m²K");
        w->AddEdit(CFENSTERK::kUf, "Uf", "W/m²K");
        w->AddEdit(CFENSTERK::kPsi, "Psi", "W/mK");
        w->AddEdit(CFENSTERK::kGlasrand, "Glasrandlänge", "mm", true);
        w->AddEdit(CFENSTERK::kUw, "Uw", "W/m²K", true)->setAlignment(Qt::AlignRight);
        // The formula is passed as the label; the value beside it, bound to id 0, is not used for
        // a result.
        w->AddStatic(0, "Uw = (Af·Uf + Ag·Ug + l·Psi) / (Af + Ag)");
        w->AddButton(CFENSTERK::kBerechnen, "&Berechnen", [w, u] {
             w->Push();
             // After a failed calculation the fields stay as typed. Otherwise Pull() comes before
             // ShowRed(), so that it does not write over the red result.
             if (!u->OnBerechnen()) return;
             w->Pull();
             w->ShowRed(CFENSTERK::kUw, u->m_RoterText);
         })->setDefault(true);
        w->AddButton(IDOK, "&Schließen", [w] { w->accept(); });
        w->Pull();
        return w;
    }
    if (auto* p = dynamic_cast<CDlgPsiWert*>(&dialog)) {
        // The values shown come straight from the dialog's controls, which must be filled before
        // the window is created.
        auto* w = new CSmallWindow(p->m_Controls, parent);
        w->AddStatic(CDlgPsiWert::kQges, "Qges", "W/m");
        w->AddStatic(CDlgPsiWert::kDT, "dT", "°C");
        w->AddStatic(CDlgPsiWert::kU1, "U1", "W/m²K");
        w->AddStatic(CDlgPsiWert::kL1, "l1", "m");
        w->AddStatic(CDlgPsiWert::kU2, "U2", "W/m²K");
        w->AddStatic(CDlgPsiWert::kL2, "l2", "m");
        w->AddStatic(CDlgPsiWert::kPsi, "Psi", "W/mK");
        w->AddButton(IDOK, "OK", [w] { w->accept(); })->setDefault(true);
        w->Pull();
        return w;
    }
    // Null lets Run() pass the dialog on to the fallback runner.
    return nullptr;
}

// The profile and material windows translate themselves in their constructors, so only the small
// windows are translated here.
QDialog* EvaluationDialogRunner::CreateWindow(CModelDialog& dialog, QWidget* parent) {
    if (auto* v = dynamic_cast<CTemperaturverlauf*>(&dialog)) return new CTemperaturverlaufWindow(*v, parent);
    if (auto* m = dynamic_cast<CMATINFO*>(&dialog)) return new CMATINFOWindow(*m, parent);
    QDialog* w = CreateSmallEvaluationWindow(dialog, parent);
    if (w) TranslateDialog(w);
    return w;
}

int EvaluationDialogRunner::Run(CModelDialog& dialog) {
    // The window is deleted at the end of Run() even though it has a parent; Qt takes a deleted
    // child off its parent's list, so it is not deleted twice.
    std::unique_ptr<QDialog> w(CreateWindow(dialog, m_Parent));
    // An unknown dialog goes to the fallback runner, and without one it counts as cancelled.
    if (!w) return m_Fallback ? m_Fallback->Run(dialog) : IDCANCEL;
    // Only accept() yields IDOK; leaving with Escape or the close box yields IDCANCEL.
    return w->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
