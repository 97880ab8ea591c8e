// The catalogue run: details of the parametric catalogue calculated without a user.
//
// Arts 1 and 2 take the given detail and its thermal-bridge twin ("i_" prefix of the file name
// replaced by "w_"), arts 3 and 4 every file of the folder with the given file's extension; arts
// 2 and 4 calculate. For each detail the template project is opened (the copy in the program's
// "Vorlagen\" folder when there is one, else the project itself, which is then kept there before
// it is first overwritten), its script is applied, and with calculation the detail is calculated
// with the batch step, evaluated (psi for a "w_" file name, fRsi otherwise, with pictures and the
// isotherm drawing), its results are written into its script and the project is saved. A detail
// that cannot be applied, whose calculation is refused or fails, or whose evaluation fails, is
// failed: its protocol lines say why and none of its files is written. "Protokoll_ZKW.txt" in the
// folder of the given file holds the protocol, also after a cancel.
#pragma once

#include <ostream>
#include <string>

class CKelDoc;
class CDlgAbbruch;
class Czkw;

// What the run needs of the window.
class CatalogueRunHooks {
public:
    virtual ~CatalogueRunHooks() = default;
    // The six result pictures of an fRsi detail beside the project (also called
    // CKelView::SaveBilderZKW by the window code).
    virtual void SaveBilderZKW(const std::string& projekt, int teiler, Czkw& engine) = 0;
    // The project was opened as the current document.
    virtual void ProjectOpened() {}
    // A cancel asked for outside the progress dialog (an interrupt on the console).
    virtual bool CancelRequested() { return false; }
    // Where progress lines go (none: no progress lines).
    virtual std::ostream* Progress() { return nullptr; }
};

enum class CatalogueRunResult { Ok, Failed, Cancelled };

// The driver (also called CKelView::RunZkwAutomation by the window code).
CatalogueRunResult RunZkwAutomation(CKelDoc& doc, int art, const std::string& datei,
                                    CatalogueRunHooks& hooks);

// One detail (also called CKelView::RechneZKW): 1 done, 0 failed, -1 cancelled.
int RechneZKW(CKelDoc& doc, const std::string& projekt, const std::string& def, int rechnen, int w,
              Czkw& engine, CDlgAbbruch* dialog, CatalogueRunHooks& hooks);

// The template of a detail: program folder + "Vorlagen\" + its file name.
std::string DetailTemplatePath(const std::string& projekt);
