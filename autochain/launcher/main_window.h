// The launcher's window Tfmain: the header with its picture, one button per step, the current
// drawing, the result of the last step or run, the information panel with the maker's web
// address, the about box and the progress window of the automated run. Everything a button does
// is ChainLauncher's work.
#pragma once

#include "autochain/launcher/chain_launcher.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The header picture, beside the program.
inline constexpr const char* kHeaderPicture = "TarnixAuto.png";
// The maker's contact details and web address, in the information panel and the about box.
inline constexpr const char* kMakerContact =
    "Marlek Software GmbH · Am Fensterhof 12 · 70000 Musterstadt\nTelefon 0700 000000 · info@marlek.example";
inline constexpr const char* kMakerUrl = "https://www.marlek.example/";

class Tfmain : public QWidget {
public:
    explicit Tfmain(chain::ChainLauncher& launcher, QWidget* parent = nullptr);

    void btNeuClick();
    void btDXFClick();
    void btEditorClick();
    void btTarnixClick();
    void btAutoClick();
    void btInfoClick();
    void btEndeClick();
    // Opens the web address of lURL with the desktop's "open".
    void lURLClick();
    // Takes a drawing as "&Neu" does after its dialog; one in the work folder is refused with a
    // message and changes nothing.
    void ChooseDrawing(const std::string& file);

    QPushButton *btNeu, *btDXF, *btEditor, *btTarnix, *btAuto, *btInfo, *btEnde;
    QPlainTextEdit* memo_dxf;
    QLabel* imgHeader;  // the header picture (empty when the file is missing)
    QLabel* lErgebnis;  // what the last step or run left, or where and why it failed
    QLabel* lURL;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the outcome of a step (and a message box when it failed).
    void Report(bool ok, const std::string& done);
    chain::ChainLauncher& m_launcher;
};
