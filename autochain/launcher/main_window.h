// The launcher's window Tfmain: one button per step, the current drawing, the about box and the
// progress window of the automated run. Everything a button does is ChainLauncher's work.
#pragma once

#include "autochain/launcher/chain_launcher.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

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
    // Takes a drawing as "&Neu" does after its dialog.
    void ChooseDrawing(const std::string& file);

    QPushButton *btNeu, *btDXF, *btEditor, *btTarnix, *btAuto, *btInfo, *btEnde;
    QPlainTextEdit* memo_dxf;

private:
    void Report(bool ok);
    chain::ChainLauncher& m_launcher;
};
