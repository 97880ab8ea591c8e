/*
 * Builds the update result dialog in code, translates it and then fills in the two versions and a
 * message chosen by comparing them. The order in the constructor matters: the walk finds widgets
 * by object name, so they must exist and be named first, and the run-time texts come after it so
 * that the translation cannot replace them. A click on the link label arrives through an event
 * filter and opens the stored address without closing the dialog. The close button and Escape both
 * end it as accepted.
 */
#include "langupdate/revprobe/qt/MessageForm.h"

#include "langupdate/multilang/qt/qtformstrings.h"
#include "langupdate/revprobe/qt/dialoghost.h"
#include "langupdate/revprobe/updstate.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Set before the label is measured, so markup characters in a text count and show as ordinary
    // characters.
    l->setTextFormat(Qt::PlainText); // never rich text: the versions come from outside
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Cuts to 64 UTF-16 units. If the cut falls inside a surrogate pair, the left-over first half is
// dropped too, leaving 63 units rather than a broken character.
QString shownVersion(const std::string& utf8) {
    QString s = QString::fromStdString(utf8);
    if (s.size() > TTntFormUpdateMessage::kShownVersionChars) {
        s.truncate(TTntFormUpdateMessage::kShownVersionChars);
        if (s.back().isHighSurrogate()) s.chop(1);
    }
    return s;
}

// The labels are placed without a layout, so each new text needs a new size or it would be clipped
// to the old one.
void setText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

TTntFormUpdateMessage::TTntFormUpdateMessage(const std::string& url, const std::string& serverVersion,
                                             const std::string& localVersion, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), downloadUrl(url) {
    // The font is set before any child is made: the children inherit it, and makeLabel measures
    // their texts with it.
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Software - Update"));
    setFixedSize(312, 207);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    // Without this property the walk would take the QFrame for a TTntPanel.
    Shape1->setProperty("mlClassName", "TShape");
    Shape1->setGeometry(0, 0, 312, 41);
    // A child widget does not paint its own background by default; the white palette colour set
    // below shows only with this on.
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(band);

    TntLabel1 = makeLabel(this, "TntLabel1", QStringLiteral("Test auf vorhandene Updates..."), 11, 13);
    TntLabel2 = makeLabel(this, "TntLabel2", QStringLiteral("Ihre Version:"), 10, 61);
    TntLabelClientVersion = makeLabel(this, "TntLabelClientVersion", QString(), 125, 61);
    TntLabel3 = makeLabel(this, "TntLabel3", QString::fromUtf8("Verfügbare Version:"), 10, 81);
    TntLabelServerVersion = makeLabel(this, "TntLabelServerVersion", QString(), 125, 81);
    TntLabelMessage = makeLabel(this, "TntLabelMessage", QString(), 10, 116);
    TntLabel4 = makeLabel(this, "TntLabel4",
                          QStringLiteral("Klicken Sie hier, um zur Download-Seite zu gelangen!"), 10, 146);
    TntLabel4->setFixedSize(296, 13);
    TntLabel4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette link = TntLabel4->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    TntLabel4->setPalette(link);
    QFont underlined = font;
    underlined.setUnderline(true);
    TntLabel4->setFont(underlined);
    TntLabel4->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's mouse events in eventFilter.
    TntLabel4->installEventFilter(this);

    TntButtonOK = new QPushButton(QString::fromUtf8("Schließen"), this);
    TntButtonOK->setObjectName("TntButtonOK");
    TntButtonOK->setGeometry(120, 176, 75, 22);
    connect(TntButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    revprobe::updateLangFile.readFormStrings(this, "");
    for (QLabel* l : {TntLabel1, TntLabel2, TntLabel3})
        l->adjustSize(); // to the translated texts

    setText(TntLabelClientVersion, shownVersion(localVersion));
    setText(TntLabelServerVersion, shownVersion(serverVersion));
    // Picks the message by its key: no server version gives "3", differing texts "1", equal texts
    // "2". The full strings are compared, not the shortened ones on display, and only for
    // equality: "1.0" and "1.00" count as different, and neither is ranked as newer.
    const char16_t* key = serverVersion.empty() ? u"3" : serverVersion != localVersion ? u"1" : u"2";
    // the message wraps inside the dialog rather than running past its edge
    TntLabelMessage->setText(QString::fromStdU16String(revprobe::updateLangFile.getWString(key)));
    // Wrapping is switched on before the height is asked for, so that the height covers the
    // wrapped lines. With the label at x = 10 the width is 312 - 2 * 10 = 292, which leaves equal
    // margins.
    TntLabelMessage->setWordWrap(true);
    const int messageWidth = width() - 2 * TntLabelMessage->x();
    TntLabelMessage->resize(messageWidth, TntLabelMessage->heightForWidth(messageWidth));
    revprobe::centreOnScreen(*this);
}

void TTntFormUpdateMessage::TntLabel4Click() {
    QToolTip::hideText();
    revprobe::openWebAddress(QString::fromStdString(downloadUrl));
}

bool TTntFormUpdateMessage::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first, because the cast to QMouseEvent is valid only for mouse
    // events. Returning true ends the handling of the click here; everything else goes on to
    // QDialog.
    if (watched == TntLabel4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TntLabel4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTntFormUpdateMessage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog itself would reject on Escape, giving the caller a different result from the
        // button.
        accept(); // Escape answers as the close button does
        return;
    }
    QDialog::keyPressEvent(event);
}
