// TFormAbout: the about dialog of the 3D view with the library's version and build date.
#pragma once

#include "langupdate/multilang/mlwrapper.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(int language);

    void Label2Click();

    QLabel* Label1;
    QLabel* VersionLabel;
    QLabel* Label3; // the maker's notice
    QLabel* Label2; // the maker's web address
    QPushButton* Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    multilang::langfile m_langfile;
};

void ShowAboutBox(int language);
// The library's file version, "1,0,0,39"; empty when it has none.
std::string GetVersionText();
