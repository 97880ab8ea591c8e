// TTntFormUpdateMessage: the result of an update check, with the caller's version, the server's
// version, a message from the library's language file and a link to the download page.
#pragma once

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QPushButton;

class TTntFormUpdateMessage : public QDialog {
    Q_OBJECT
public:
    // Versions shown are cut to this many characters: the server's text is not ours.
    static constexpr int kShownVersionChars = 64;

    // Texts are UTF-8. Translates the form with the library's language file, then fills it.
    TTntFormUpdateMessage(const std::string& downloadUrl, const std::string& serverVersion,
                          const std::string& localVersion, QWidget* owner = nullptr);

    // Opens the download page; the dialog stays open.
    void TntLabel4Click();

    std::string downloadUrl;

    QFrame* Shape1;
    QLabel* TntLabel1;
    QLabel* TntLabel2;
    QLabel* TntLabelClientVersion;
    QLabel* TntLabel3;
    QLabel* TntLabelServerVersion;
    QLabel* TntLabelMessage;
    QLabel* TntLabel4;
    QPushButton* TntButtonOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
