// TFormInetSettings: the dialog in which the user edits the connection settings of the update
// check. The controls carry the names the language files know them by.
#pragma once

#include "langupdate/revprobe/connectionsettings.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormInetSettings : public QDialog {
    Q_OBJECT
public:
    // Translates the form with the library's language file, then fills it from *settings.
    explicit TFormInetSettings(revprobe::CConnectionSettings* settings, QWidget* owner = nullptr);

    // Copies the controls into the record and closes the dialog with OK.
    void ButtonOkClick();

    revprobe::CConnectionSettings* settings; // not owned

    QGroupBox* GroupBox1;
    QRadioButton* RadioButtonDireckConnection;
    QRadioButton* RadioButtonProxy;
    QLabel* Label1;
    QLineEdit* EditUserName;
    QLabel* Label2;
    QLineEdit* EditPassword;
    QLabel* Label3;
    QLineEdit* EditProxyServer;
    QLabel* Label4;
    QLineEdit* EditPort;
    // Shown when no secret service answers: the password is then not kept beyond this session.
    QLabel* LabelPasswordNotice;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};
