// Shows the material database's dialogs (101 browser, 103 editor, 193 conflict, 287 path) and the
// hatch selection (195) modally; any other dialog goes to the runner given as fallback.
#pragma once

#include "thermal/model/WindowServices.h"

#include <string>

class QWidget;

namespace materials_qt {

class MaterialDialogRunner : public IDialogRunner {
public:
    // programFolder: where mat.ini lies; fallback: the runner of every other dialog (not owned).
    MaterialDialogRunner(std::string programFolder, IDialogRunner* fallback, QWidget* parent = nullptr);
    int Run(CModelDialog& dialog) override;

private:
    std::string m_ProgramFolder;
    IDialogRunner* m_Fallback;
    QWidget* m_Parent;
};

} // namespace materials_qt
