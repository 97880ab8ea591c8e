/*
 * Builds the proxy settings dialog, translates it and copies the caller's record into its fields;
 * OK copies the fields back. The record is the only link to the caller: nothing is stored in the
 * registry here, and Cancel leaves the record untouched. Widgets are named before the translation
 * walk, which finds them by name, and the user's values are filled in after it. The password
 * notice depends on whether a secret store is available when the dialog is built.
 */
#include "langupdate/revprobe/qt/SettingsForm.h"

#include "langupdate/multilang/qt/qtformstrings.h"
#include "langupdate/revprobe/qt/dialoghost.h"
#include "langupdate/revprobe/updstate.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Serves widget classes whose constructor takes a text and a parent. The size fits the text given
// here, so it has to be adjusted again once a translation has replaced that text.
template <class W> W* make(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->move(x, y);
    w->adjustSize();
    return w;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, width, 21);
    return e;
}

} // namespace

// The record is not copied or owned: it must stay alive until the dialog is finished with it. A
// null pointer is allowed; the fields then stay empty and OK only closes the dialog.
TFormInetSettings::TFormInetSettings(revprobe::CConnectionSettings* s, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), settings(s) {
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QString::fromUtf8("Verbindungseinstellungen"));
    setFixedSize(528, 211);

    // Positions of the children count from the corner of the box, which sits at (7, 7): the edit
    // at (194, 72) appears at (201, 79) in the dialog. Both radio buttons have the box as parent,
    // which makes them exclude each other.
    GroupBox1 = new QGroupBox(QStringLiteral("Proxy Einstellungen"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(7, 7, 514, 161);
    // group-box coordinates below: the box's client origin is its top left corner
    RadioButtonDireckConnection = make<QRadioButton>(
        GroupBox1, "RadioButtonDireckConnection", QStringLiteral("direkte Verbindung zum Internet"), 20, 24);
    RadioButtonProxy = make<QRadioButton>(GroupBox1, "RadioButtonProxy",
                                          QString::fromUtf8("Verbindung über einen Proxy Server"), 20, 48);
    Label1 = make<QLabel>(GroupBox1, "Label1", QStringLiteral("Proxy NutzerName:"), 44, 76);
    EditUserName = makeEdit(GroupBox1, "EditUserName", 194, 72, 191);
    Label2 = make<QLabel>(GroupBox1, "Label2", QStringLiteral("Proxy Passwort:"), 44, 99);
    EditPassword = makeEdit(GroupBox1, "EditPassword", 194, 96, 191);
    // Changes only what is displayed; text() still returns the real password, which ButtonOkClick
    // relies on.
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    Label3 = make<QLabel>(GroupBox1, "Label3", QStringLiteral("Proxy Server:"), 44, 122);
    EditProxyServer = makeEdit(GroupBox1, "EditProxyServer", 194, 120, 191);
    Label4 = make<QLabel>(GroupBox1, "Label4", QStringLiteral("Port:"), 393, 124);
    EditPort = makeEdit(GroupBox1, "EditPort", 465, 120, 37);

    LabelPasswordNotice =
        new QLabel(QString::fromUtf8("Kein Schlüsselbund erreichbar: das Passwort wird nicht gespeichert "
                                     "und gilt nur bis zum Programmende."),
                   this);
    LabelPasswordNotice->setObjectName("LabelPasswordNotice");
    // Ends at x = 7 + 345 = 352, just short of the OK button at 359. The width is fixed and the
    // text wraps, so this label is left out of the resizing after the translation.
    LabelPasswordNotice->setGeometry(7, 174, 345, 32);
    LabelPasswordNotice->setWordWrap(true);

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(359, 179, 75, 22);
    // Makes Enter in one of the edit fields act as OK.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(443, 179, 75, 22);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormInetSettings::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Fixed before the translation is read, so that markup in a translated text is shown as typed
    // and not interpreted.
    for (QLabel* l : {Label1, Label2, Label3, Label4, LabelPasswordNotice})
        l->setTextFormat(Qt::PlainText);

    revprobe::updateLangFile.readFormStrings(this, "");
    // The list type is spelled out because the elements are pointers to different classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonDireckConnection, RadioButtonProxy, Label1,
                                                      Label2, Label3, Label4})
        w->adjustSize(); // to the translated texts

    // The notice appears only when a password entered now would be lost at the end of the process.
    LabelPasswordNotice->setVisible(!revprobe::passwordCanBeKept());
    // Checking one button is enough, as the other starts unchecked. When there is no record,
    // neither is checked.
    if (settings) {
        (settings->useProxy ? RadioButtonProxy : RadioButtonDireckConnection)->setChecked(true);
        EditUserName->setText(QString::fromStdString(settings->user));
        EditPassword->setText(QString::fromStdString(settings->password));
        EditProxyServer->setText(QString::fromStdString(settings->server));
        EditPort->setText(QString::number(settings->port));
    }
    revprobe::centreOnScreen(*this);
}

// Runs before the dialog closes, so the record is complete when the caller sees the accepted
// result. All fields are taken over even when the direct connection is chosen, which keeps the
// proxy data for a later switch back.
void TFormInetSettings::ButtonOkClick() {
    if (settings) {
        settings->useProxy = RadioButtonProxy->isChecked();
        settings->user = EditUserName->text().toStdString();
        settings->password = EditPassword->text().toStdString();
        settings->server = EditProxyServer->text().toStdString();
        // Text that is not a whole int becomes port 0 and does not keep the dialog open: "8080"
        // gives 8080, while "80a" or an empty field gives 0.
        settings->port = revprobe::parseIntSetting(EditPort->text().toStdString()).value_or(0);
    }
    accept();
}
