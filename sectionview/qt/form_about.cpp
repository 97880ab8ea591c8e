// The about dialog and the version text of the library.
#include "sectionview/qt/form_about.h"

#include "langupdate/multilang/qt/qtformstrings.h"
#include "sectionview/qt/form_main.h"
#include "sectionview/qt/view_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Shows a small modal box with the version text, the compile date and a clickable address.
// ShowAboutBox keeps the dialog on the stack for one modal run; its constructor creates the
// controls first, then loads the translated texts over them and fills in the version last. A click
// on the address comes in through the event filter, not through the label's own link handling.
const char* const kWebAddress = "https://www.example.org/orvane3d";

} // namespace

std::string GetVersionText() {
#ifdef ORVANE3D_FILE_VERSION
    return ORVANE3D_FILE_VERSION;
#else
    return {};
#endif
}

TFormAbout::TFormAbout(int language) : QDialog(orvane::applicationWindow()) {
    setObjectName("TFormAbout");
    setWindowTitle("Info");
    setFixedSize(251, 99);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel("Version:", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setGeometry(7, 7, 55, 13);
    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName("VersionLabel");
    VersionLabel->setGeometry(65, 7, 180, 13);
    Label3 = new QLabel("3D section view", this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(17, 28, 220, 13);
    Label2 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kWebAddress), this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(17, 46, 220, 13);
    Label2->setCursor(Qt::PointingHandCursor);
    // Switches off QLabel's own link handling, so the mouse release seen by eventFilter is the one
    // way the address gets opened.
    Label2->setTextInteractionFlags(Qt::NoTextInteraction);
    Label2->installEventFilter(this);
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(89, 72, 75, 21);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    m_langfile.setData(language, ViewLanguageFile());
    m_langfile.readFormStrings(this, m_langfile.getLanguage(), "");
    // Set after the form strings are read, so that this text is the one that stays. With an empty
    // version the label starts with the comma, followed by the compile date.
    VersionLabel->setText(QString::fromStdString(GetVersionText() + ", " + __DATE__));
    QApplication::beep(); // the information sound
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    // The button is not checked, so releasing any mouse button counts, and the event still goes on
    // to the label.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) Label2Click();
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::Label2Click() {
    orvane::openWebAddress(kWebAddress);
}

void ShowAboutBox(int language) {
    TFormAbout dialog(language);
    orvane::runModal(dialog);
}
