// The imprint dialog: its design, its translation and version line, and its links.
#include "shell/qt/impressum.h"

#include "shell/qt/localization.h"

#include "shell/file_utils.h"
#include "shell/installation.h"

#include "platform/winpath.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Builds the imprint dialog with its German design texts, adapts it to the installation and turns
// clicks on plain labels and panels into actions. The constructor keeps a fixed order: create the
// widgets, install the event filter, translate, fill in maker address and version, hide what
// stayed empty, colour the text. Translation can replace texts and turns their colour black, so
// the later steps must follow it. Clicks arrive in eventFilter, which calls the click methods, and
// the two link methods fetch their address from the settings at that moment.
constexpr int kGrey = 0x666666; // 6710886, the same in both byte orders

// The imprint text of the design: what the suite is and under which terms it is used (the
// version line below the box gives the installed version). The language file may replace it
// line by line.
constexpr const char* kImprintText =
    "Fenolux 2.0 ist die Planungssuite der SOLVANQ für Fenster und Fassaden: die Projektverwaltung "
    "mit den Modulen Produkte, Schnittgenerierung, U-Wert- / Statikrechner, Wandanschluss und "
    "Ausschreibung, das Wärmebrückenprogramm Tarnix 2D mit der Automatisierung TarnixAuto, die "
    "3D-Schnittansicht und der Export von Leistungsverzeichnissen im GAEB-Format.\n"
    "\n"
    "Lizenz: Fenolux 2.0 ist urheberrechtlich geschützt. Die Nutzung ist im Rahmen der mit der "
    "SOLVANQ geschlossenen Lizenzvereinbarung erlaubt; Weitergabe und Vervielfältigung bedürfen "
    "ihrer Zustimmung.\n"
    "\n"
    "Die Suite verwendet Qt 6 unter der GNU LGPL 3 und die Schrift DejaVu unter ihrer freien Lizenz "
    "(TarnixAuto/fonts/LICENSE-DejaVu.txt) sowie weitere freie Bibliotheken unter ihren eigenen "
    "Lizenzen.";

// The font size is in pixels, like the fixed sizes of the dialog and its panels, so the text keeps
// its proportion to them whatever the screen's point scaling.
QLabel* label(QWidget* parent, const char* name, const QString& text, int pixels, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// A child widget does not fill its own background by default; without setAutoFillBackground the
// palette's colour would not show. QPalette derives the remaining colours from the one given.
QFrame* panel(QWidget* parent, const char* name, const QColor& colour) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setAutoFillBackground(true);
    p->setPalette(QPalette(colour));
    return p;
}

QFrame* line(QWidget* parent, const char* name) {
    QFrame* l = panel(parent, name, Qt::black);
    l->setFixedHeight(1);
    return l;
}

// Labels draw with WindowText and the text box with Text, so both roles are set. setColor without
// a group covers the disabled state as well, which memText needs because it is disabled. The other
// roles keep their colours.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

// Every widget gets a parent, so Qt deletes them with the dialog and the member pointers own
// nothing.
TImpressum::TImpressum(QWidget* owner, CLocalization* localization)
    : QDialog(owner), m_localization(localization) {
    setObjectName(QStringLiteral("Impressum"));
    setWindowTitle(QStringLiteral("Impressum"));
    setFixedSize(508, 683);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* column = new QVBoxLayout(this);

    pnlTop = panel(this, "pnlTop", Qt::white);
    pnlTop->setFixedHeight(81);
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(10, 10, 10, 0);
    Image1 = label(pnlTop, "Image1", QStringLiteral("SOLVANQ"), 20, true);
    Image1->setProperty("mlClassName", QStringLiteral("TImage"));
    const QPixmap logo(QString::fromStdString(platform::resolvePath(shellutil::GetModuleDir() + "logo.png")));
    // Setting a pixmap replaces the label's text, so the firm's name stays as the heading when the
    // logo cannot be loaded.
    if (!logo.isNull()) Image1->setPixmap(logo);
    Image1->setCursor(Qt::PointingHandCursor);
    top->addWidget(Image1);
    top->addWidget(line(pnlTop, "TntPanel5"));
    column->addWidget(pnlTop);

    pnlText = panel(this, "pnlText", Qt::white);
    pnlText->setFixedHeight(400);
    auto* text = new QHBoxLayout(pnlText);
    text->setContentsMargins(10, 10, 10, 10);
    QFrame* margin = panel(pnlText, "TntPanel3", Qt::white);
    margin->setFixedWidth(144);
    text->addWidget(margin);
    QFrame* body = panel(pnlText, "TntPanel2", Qt::white);
    auto* bodyColumn = new QVBoxLayout(body);
    QFrame* inner = panel(body, "TntPanel4", Qt::white);
    auto* innerColumn = new QVBoxLayout(inner);
    lblFirmName = label(inner, "lblFirmName", QStringLiteral("SOLVANQ"), 13, true);
    innerColumn->addWidget(lblFirmName);
    memText = new QPlainTextEdit(inner);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setReadOnly(true);
    // Read-only alone would still allow focus and text selection; disabling the box rules out
    // both.
    memText->setEnabled(false);
    memText->setFrameShape(QFrame::NoFrame);
    QFont memoFont(QStringLiteral("Arial"));
    memoFont.setPixelSize(11);
    memText->setFont(memoFont);
    memText->setPlainText(QString::fromUtf8(kImprintText));
    innerColumn->addWidget(memText);
    bodyColumn->addWidget(inner);
    bodyColumn->addWidget(line(body, "TntPanel1"));
    text->addWidget(body);
    column->addWidget(pnlText);

    lblCooperate = label(this, "lblCooperate", QStringLiteral("In Zusammenarbeit mit:"), 11);
    column->addWidget(lblCooperate);

    Panel4 = panel(this, "Panel4", Qt::white);
    Panel4->setFixedSize(487, 129);
    auto* maker = new QVBoxLayout(Panel4);
    maker->setSpacing(0);
    Image2 = label(Panel4, "Image2", QString(), 11);
    Image2->setProperty("mlClassName", QStringLiteral("TImage"));
    Image2->setCursor(Qt::PointingHandCursor);
    maker->addWidget(Image2);
    lblQuorva1 = label(Panel4, "lblQuorva1", QStringLiteral("Quorva Informatik"), 13, true);
    lblQuorva2 = label(Panel4, "lblQuorva2", QString(), 11);
    lblQuorva3 = label(Panel4, "lblQuorva3", QString(), 11);
    lblQuorva4 = label(Panel4, "lblQuorva4", QString(), 11);
    lblQuorva5 = label(Panel4, "lblQuorva5", QString(), 11);
    lblQuorva6 = label(Panel4, "lblQuorva6", QString(), 11);
    lblQuorva7 = label(Panel4, "lblQuorva7", QString(), 11);
    lblQuorva7->setCursor(Qt::PointingHandCursor);
    for (QLabel* l : {lblQuorva1, lblQuorva2, lblQuorva3, lblQuorva4, lblQuorva5, lblQuorva6, lblQuorva7})
        maker->addWidget(l);
    maker->addWidget(line(Panel4, "pnlFrame_S"));
    column->addWidget(Panel4);

    lblVersion = label(this, "lblVersion", QString(), 11);
    column->addWidget(lblVersion);
    pnlClose = panel(this, "pnlClose", Qt::white);
    auto* closeRow = new QHBoxLayout(pnlClose);
    closeRow->addWidget(label(pnlClose, "lblClose", QString::fromUtf8("Schließen"), 11, true));
    pnlClose->setCursor(Qt::PointingHandCursor);
    column->addWidget(pnlClose);
    cbUpdateAtProgStart =
        new QCheckBox(QStringLiteral("bei Programmstart automatisch nach Updates suchen"), this);
    cbUpdateAtProgStart->setObjectName(QStringLiteral("cbUpdateAtProgStart"));
    column->addWidget(cbUpdateAtProgStart);
    column->addStretch(1);

    // Frames and labels have no clicked signal, so the dialog watches their events itself. This
    // comes after all four widgets exist, because eventFilter compares against these members. The
    // casts give the list a single element type.
    for (QObject* o : {static_cast<QObject*>(pnlClose), static_cast<QObject*>(Image1),
                       static_cast<QObject*>(Image2), static_cast<QObject*>(lblQuorva7)})
        o->installEventFilter(this);
    // The caption covers part of the panel and receives the mouse events there first. Watching it
    // too, together with the parent test in eventFilter, makes a click on the word close the
    // dialog.
    for (QLabel* l : pnlClose->findChildren<QLabel*>())
        l->installEventFilter(this);

    // The walk reaches only widgets that already exist, so a widget created after this call would
    // stay untranslated. Without a language file object the design texts remain.
    if (m_localization) m_localization->translateForm(this, false);

    // A text supplied by the translation wins; the address from the settings only fills an empty
    // label.
    if (lblQuorva7->text().isEmpty())
        lblQuorva7->setText(QString::fromStdString(shellinst::ReadWebAddresses().makerHomepage));

    std::string id, date;
    shellinst::ReadVersionInfo(id, date);
    // Must be set before the visibility loop below, which decides by the label's text whether the
    // line appears.
    lblVersion->setText(QString::fromStdString(shellinst::VersionLine(id, date)));

    // A line the installation gives no content (a contact line, the maker's logo, the version
    // without a version file) is left out rather than shown empty.
    for (QLabel* l : {Image2, lblQuorva1, lblQuorva2, lblQuorva3, lblQuorva4, lblQuorva5, lblQuorva6,
                      lblQuorva7, lblVersion})
        l->setVisible(!l->text().trimmed().isEmpty() || !l->pixmap().isNull());
    // A text of nothing but white space counts as empty. A hidden widget takes no room in its
    // layout, so the rest moves up.
    memText->setVisible(!memText->toPlainText().trimmed().isEmpty());

    // Runs after translateForm, whose font reset would turn these texts black again. The low byte
    // is taken as red; with 0x66 in each byte the result is (102, 102, 102).
    for (QWidget* w : {static_cast<QWidget*>(lblFirmName), static_cast<QWidget*>(memText),
                       static_cast<QWidget*>(lblCooperate), static_cast<QWidget*>(lblQuorva1),
                       static_cast<QWidget*>(lblQuorva2), static_cast<QWidget*>(lblQuorva3),
                       static_cast<QWidget*>(lblQuorva4), static_cast<QWidget*>(lblQuorva5),
                       static_cast<QWidget*>(lblQuorva6), static_cast<QWidget*>(lblVersion)})
        setTextColour(w, QColor(kGrey & 0xFF, (kGrey >> 8) & 0xFF, (kGrey >> 16) & 0xFF));
    // The link gets its own colour and is therefore missing from the grey list above.
    setTextColour(lblQuorva7, Qt::blue);
    setTextColour(cbUpdateAtProgStart, Qt::gray);
}

// done() hides the dialog and ends a running exec() with Accepted. It does not by itself delete
// the object, so the owner can still read the state of cbUpdateAtProgStart afterwards.
void TImpressum::pnlCloseClick() {
    done(QDialog::Accepted);
}

// Uses the address from the settings, not the text of lblQuorva7, so a translated caption does not
// change where the link leads.
void TImpressum::WebLinkQuorvaClick() {
    shellinst::OpenWebAddress(shellinst::ReadWebAddresses().makerHomepage);
}

void TImpressum::Image1Click() {
    shellinst::OpenWebAddress(shellinst::ReadWebAddresses().homepage);
}

// QDialog itself would answer Escape with Rejected. Catching the key first gives the same Accepted
// result as the close panel; other keys keep their standard handling.
void TImpressum::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pnlCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Acts on the release of the mouse button. Image2 and lblQuorva7 share one target. The event is
// then passed to the base class rather than swallowed, so the watched widget still gets its normal
// handling.
bool TImpressum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == pnlClose || watched->parent() == pnlClose)
            pnlCloseClick();
        else if (watched == Image1)
            Image1Click();
        else if (watched == Image2 || watched == lblQuorva7)
            WebLinkQuorvaClick();
    }
    return QDialog::eventFilter(watched, event);
}
