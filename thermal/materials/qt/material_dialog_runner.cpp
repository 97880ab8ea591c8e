/*
 * Finds the Qt window that belongs to a dialog's logic object, shows it modally and reduces the
 * outcome to IDOK or IDCANCEL. The match is made by the object's dynamic type, not by its dialog
 * number. Each window lives on the stack for one run, while the logic object belongs to the
 * caller, who can read the results from it afterwards.
 */
#include "thermal/materials/qt/material_dialog_runner.h"

#include "thermal/materials/material_browser.h"
#include "thermal/materials/material_conflict.h"
#include "thermal/materials/material_editor.h"
#include "thermal/materials/material_path_dialog.h"
#include "thermal/materials/qt/material_browser_dialog.h"
#include "thermal/materials/qt/material_editor_dialog.h"
#include "thermal/materials/qt/material_small_dialogs.h"

#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/materials/hatches/qt/hatch_selection_dialog.h"

namespace materials_qt {

MaterialDialogRunner::MaterialDialogRunner(std::string programFolder, IDialogRunner* fallback, QWidget* parent)
    : m_ProgramFolder(std::move(programFolder)), m_Fallback(fallback), m_Parent(parent)
{
}

int MaterialDialogRunner::Run(CModelDialog& dialog)
{
    if (auto* browser = dynamic_cast<CMATERIALAUSWAHL*>(&dialog)) {
        MaterialBrowserDialog dlg(*browser, m_ProgramFolder, m_Parent);
        dlg.exec();
        // The answer is taken from the logic, which the window's handlers have already given its
        // end result; anything but IDOK counts as cancelled.
        return browser->m_EndResult == IDOK ? IDOK : IDCANCEL;
    }
    if (auto* editor = dynamic_cast<CMATERIALHINZUFUEGEN*>(&dialog)) {
        MaterialEditorDialog dlg(*editor, m_Parent);
        dlg.exec();
        return editor->m_EndResult == IDOK ? IDOK : IDCANCEL;
    }
    if (auto* conflict = dynamic_cast<CMATINKOMPATIBEL*>(&dialog)) {
        MaterialConflictDialog dlg(*conflict, m_Parent);
        dlg.exec();
        return conflict->m_EndResult == IDOK ? IDOK : IDCANCEL;
    }
    if (auto* path = dynamic_cast<CMatDBPfad*>(&dialog)) {
        MaterialPathDialog dlg(*path, m_Parent);
        // Here, as for the rename and hatch windows, the result of exec itself decides.
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    if (auto* rename = dynamic_cast<CGRPNAMEAENDERN*>(&dialog)) {
        GroupRenameDialog dlg(*rename, m_Parent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    if (auto* hatch = dynamic_cast<CSCHRAFFUREN*>(&dialog)) {
        // The window works on the caller's m_Auswahl, and the translation is started here before
        // it is shown.
        hatches::HatchSelectionDialog dlg(hatch->m_Auswahl, m_Parent);
        TranslateDialog(&dlg);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    // Without a fallback an unknown dialog is not shown and counts as cancelled.
    return m_Fallback ? m_Fallback->Run(dialog) : IDCANCEL;
}

} // namespace materials_qt
