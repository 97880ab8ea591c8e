// TImpressum: the shell's imprint ("about") dialog with the firm's and the maker's blocks, the
// version line from "version.cfg" and the switch for the update check at start. The main form
// lends it its language file.
#pragma once

#include <QDialog>

class CLocalization;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;

class TImpressum : public QDialog {
    Q_OBJECT
public:
    TImpressum(QWidget* owner, CLocalization* localization);

    // Closes with the result OK (the "Schließen" panel and Escape).
    void pnlCloseClick();
    void WebLinkQuorvaClick();
    void Image1Click();

    QFrame *pnlTop, *pnlText, *Panel4, *pnlClose;
    QLabel *Image1, *Image2, *lblFirmName, *lblCooperate, *lblVersion;
    QLabel *lblQuorva1, *lblQuorva2, *lblQuorva3, *lblQuorva4, *lblQuorva5, *lblQuorva6, *lblQuorva7;
    QPlainTextEdit* memText;
    QCheckBox* cbUpdateAtProgStart;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CLocalization* m_localization;
};
