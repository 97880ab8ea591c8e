// The settings dialog's controls, laid out as designed, and their handlers.
#include "sectionview/qt/form_settings.h"

#include "langupdate/multilang/qt/qtformstrings.h"
#include "sectionview/qt/form_main.h"
#include "sectionview/qt/view_dialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds the settings dialog with fixed positions, replaces its texts from the language file, then
// lets FitTexts widen whatever those texts outgrow. The handlers pass each choice to m_logic and
// call ShowPanels where a colour or the background kind changed, so the panels are redrawn from
// the edited values. Ok and cancel both end in done(), and only an accepted result reaches Commit.
// The object names given here must stay as they are, since the language file finds the controls by
// them.
template <class W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

constexpr int kGap = 6; // between a text and the control after it

// A label as wide and as high as its text, around the middle of its designed place.
void fitLabel(QLabel* l, int minWidth) {
    // The label only grows, never shrinks. A taller face is spread evenly above and below: at 17
    // pixels instead of 13, y 21 becomes 19. The extra pixel in the width keeps the last glyph
    // from being cut.
    const QFontMetrics m = l->fontMetrics();
    const int w = std::max({l->width(), minWidth, m.horizontalAdvance(l->text()) + 1});
    const int h = std::max(l->height(), m.height());
    l->setGeometry(l->x(), l->y() - (h - l->height()) / 2, w, h);
}

void fitButton(QWidget* b) { b->resize(std::max(b->width(), b->sizeHint().width()), b->height()); }

// Moves `w` right so that it starts after `before`.
void placeAfter(QWidget* w, const QWidget* before) {
    // right() is the last pixel inside, hence the 1. Label2 at x 15 and 153 wide ends at 167, so
    // the edit may start at 174 and stays at its designed 180; a label 200 wide pushes it to 221.
    w->move(std::max(w->x(), before->geometry().right() + 1 + kGap), w->y());
}

int rightOfChildren(const QWidget* box) {
    int right = 0;
    // Hidden children count too, so a second colour panel that is hidden now has its room when the
    // gradient is chosen later.
    for (const QWidget* c : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, c->geometry().right() + 1);
    return right;
}

} // namespace

void ColorPanel::ShowColor(uint32_t color) {
    // Without this a child widget does not fill itself with its palette's Window colour, and the
    // panel would look like the group around it.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, orvane::colorFromSetting(color));
    setPalette(p);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QFrame::mousePressEvent(event);
}

// The dialog has no Qt parent: the owner is only remembered and does not delete it, so whoever
// creates the dialog must also end its life.
TFormSettings::TFormSettings(QWidget* owner, ViewSettings* target, int language)
    : QDialog(nullptr), m_owner(owner), m_logic(target) {
    setObjectName("TFormSettings");
    setWindowTitle("Settings");
    setFixedSize(304, 231);

    GroupBox1 = make<QGroupBox>(this, "GroupBox1", 10, 5, 286, 48);
    GroupBox1->setTitle("Animation");
    Label2 = make<QLabel>(GroupBox1, "Label2", 15, 21, 153, 13);
    Label2->setText("Zeit für einen Autorotate Umlauf:");
    EditTime360 = make<QLineEdit>(GroupBox1, "EditTime360", 180, 16, 51, 21);
    Label3 = make<QLabel>(GroupBox1, "Label3", 240, 21, 20, 13);
    Label3->setText("sec.");

    GroupBox2 = make<QGroupBox>(this, "GroupBox2", 10, 58, 286, 76);
    GroupBox2->setTitle("Hintergrund:");
    RadioButtonMono = make<QRadioButton>(GroupBox2, "RadioButtonMono", 25, 24, 81, 17);
    RadioButtonMono->setText("Einfarbig");
    RadioButtonGradient = make<QRadioButton>(GroupBox2, "RadioButtonGradient", 25, 44, 81, 17);
    RadioButtonGradient->setText("Gradient");
    Label4 = make<QLabel>(GroupBox2, "Label4", 164, 25, 39, 13);
    Label4->setText("Farbe 1:");
    Panel1 = make<ColorPanel>(GroupBox2, "Panel1", 224, 24, 50, 16);
    Label5 = make<QLabel>(GroupBox2, "Label5", 164, 45, 39, 13);
    Label5->setText("Farbe 2:");
    Panel2 = make<ColorPanel>(GroupBox2, "Panel2", 224, 44, 50, 16);
    for (ColorPanel* p : {Panel1, Panel2})
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    GroupBox3 = make<QGroupBox>(this, "GroupBox3", 12, 140, 285, 53);
    GroupBox3->setTitle("Performance");
    CheckBoxUseHardware = make<QCheckBox>(GroupBox3, "CheckBoxUseHardware", 12, 20, 197, 17);
    CheckBoxUseHardware->setText("Hardwarebeschleunigung");

    Button2 = make<QPushButton>(this, "Button2", 140, 203, 75, 21);
    Button2->setText("Ok");
    Button2->setDefault(true);
    Button1 = make<QPushButton>(this, "Button1", 220, 203, 75, 21);
    Button1->setText("Abbrechen");

    // The handlers hang on clicked, which Qt emits for a user's click or click() but not for
    // setChecked, so filling in the start values does not run them.
    CheckBoxUseHardware->setChecked(m_logic.Edit().useHardware);
    (m_logic.IsMono() ? RadioButtonMono : RadioButtonGradient)->setChecked(true);
    ShowPanels();

    m_langfile.setData(language, ViewLanguageFile());
    // This must come before FitTexts, which measures the texts the controls hold at that moment.
    m_langfile.readFormStrings(this, m_langfile.getLanguage(), "");
    FitTexts();
    EditTime360->setText(QString::number(m_logic.Edit().timeinsecfor360));

    connect(Panel1, &ColorPanel::clicked, this, &TFormSettings::Panel1Click);
    connect(Panel2, &ColorPanel::clicked, this, &TFormSettings::Panel2Click);
    connect(RadioButtonMono, &QRadioButton::clicked, this, &TFormSettings::RadioButtonMonoClick);
    connect(RadioButtonGradient, &QRadioButton::clicked, this, &TFormSettings::RadioButtonGradientClick);
    connect(CheckBoxUseHardware, &QCheckBox::clicked, this, &TFormSettings::CheckBoxUseHardwareClick);
    // accept and reject both run through the overridden done(), so the check of the seconds also
    // covers the Enter key, and Escape leaves without a commit.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSettings::~TFormSettings() = default;

// The designed sizes fit a narrow face; with the faces of this desktop (and the texts of the
// language file) each text is measured, the controls after it move right, and the groups and the
// dialog widen where a row needs the room.
void TFormSettings::FitTexts() {
    fitLabel(Label2, 0);
    // Each row is worked from left to right, because every control is placed by the final right
    // edge of the one before it.
    placeAfter(EditTime360, Label2);
    placeAfter(Label3, EditTime360);
    fitLabel(Label3, 0);

    // Both colour labels get the width of the longer text, so the two panels stay in one column.
    const int colourLabels = std::max(Label4->fontMetrics().horizontalAdvance(Label4->text()),
                                      Label5->fontMetrics().horizontalAdvance(Label5->text())) + 1;
    for (QLabel* l : {Label4, Label5})
        fitLabel(l, colourLabels);
    placeAfter(Panel1, Label4);
    placeAfter(Panel2, Label5);
    for (QWidget* b : {static_cast<QWidget*>(RadioButtonMono), static_cast<QWidget*>(RadioButtonGradient),
                       static_cast<QWidget*>(CheckBoxUseHardware), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Button2)})
        fitButton(b);

    int boxWidth = GroupBox1->width();
    for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3})
        boxWidth = std::max({boxWidth, rightOfChildren(g) + 10,
                             g->fontMetrics().horizontalAdvance(g->title()) + 16});
    // each group widens by as much as the first, so that their designed differences stay
    const int grow = boxWidth - GroupBox1->width();
    for (QGroupBox* g : {GroupBox1, GroupBox2, GroupBox3})
        g->resize(g->width() + grow, g->height());
    // With the designed group this gives 295 + 9 = 304, the designed width. If the groups grow by
    // 20 the dialog becomes 324 wide; its height does not change.
    const int width = std::max(304, GroupBox1->geometry().right() + 9);
    // the buttons stay at the right edge, 5 pixels apart
    Button1->move(width - 9 - Button1->width(), Button1->y());
    Button2->move(Button1->x() - 5 - Button2->width(), Button2->y());
    setFixedSize(width, height());
}

void TFormSettings::ShowPanels() {
    Panel1->ShowColor(m_logic.Edit().colorA);
    Panel2->ShowColor(m_logic.Edit().colorB);
    Panel2->setVisible(m_logic.SecondColorVisible());
}

void TFormSettings::Panel1Click() {
    // An empty result means that nothing was picked. The test is for presence, not value, so black
    // (0) is a valid choice.
    if (const auto c = orvane::chooseColor(this, m_logic.Edit().colorA)) {
        m_logic.SetColor1(*c);
        // Both panels are redrawn, since with a single background colour the pick ends up in the
        // second colour as well.
        ShowPanels();
    }
}

void TFormSettings::Panel2Click() {
    if (const auto c = orvane::chooseColor(this, m_logic.Edit().colorB)) {
        m_logic.SetColor2(*c);
        ShowPanels();
    }
}

void TFormSettings::RadioButtonMonoClick() {
    // A click has already checked the button, but a direct call of this handler has not.
    RadioButtonMono->setChecked(true);
    m_logic.ChooseMono();
    ShowPanels();
}

void TFormSettings::RadioButtonGradientClick() {
    RadioButtonGradient->setChecked(true);
    m_logic.ChooseGradient();
    ShowPanels();
}

void TFormSettings::CheckBoxUseHardwareClick() {
    m_logic.SetUseHardware(CheckBoxUseHardware->isChecked());
}

void TFormSettings::done(int result) {
    if (result == QDialog::Accepted) {
        // Returning before QDialog::done keeps the dialog open and its result unchanged, and
        // nothing has been committed yet.
        if (!m_logic.AcceptSeconds(EditTime360->text().toStdString())) {
            orvane::showMessage(this, QString::fromStdString(m_langfile.getString("1")), QMessageBox::NoIcon);
            EditTime360->setFocus();
            return;
        }
        m_logic.Commit();
    }
    QDialog::done(result);
}
