// State the evaluations share with the view, and the small steps every evaluation command starts
// with: the marked cell, the messages, the red evaluation line.
//
// A view command hands the evaluations an EvaluationView: the calculation hooks of the solver's
// commands (monitor, repaint, fitting the project) plus the view pictures and the line overlay. The
// window program's view implements it; tests record what it gets.
#pragma once

#include <string>

#include "platform/host_services.h"
#include "thermal/materials/dialog_controls.h"
#include "thermal/model/solver/commands.h"

class CKelDoc;

// The U value last measured with the U-value tool or a profile; -1 when none could be computed,
// 0 after the view's initial update.
extern double g_LetzterUWert;
// 1 while the Uf/psi dialog (CUFPSI) or the automatic Uf/psi dialog (CUfpsi_auto) is open.
extern int g_UfPsiDialogOffen;
extern int g_UfPsiAutoOffen;

namespace evaluation {

class EvaluationView : public solver::CalcViewHooks {
public:
    // The view picture as a bitmap file (divisor 1); false when nothing was written.
    virtual bool SaveViewPicture(const std::string& path) = 0;
    // The red 2-pixel evaluation line in client pixels (x1 = y1 = x2 = y2 = 0 removes it).
    virtual void SetEvaluationLine(int x1, int y1, int x2, int y2) = 0;
    // Client pixel of a model coordinate (1/100 mm) and the pixel lines of the visible grid.
    virtual int PixelX(int x) const = 0;
    virtual int PixelY(int y) const = 0;
    virtual void UpdatePixelGrid() = 0;
    // The crosshair through the first selected cell; it stays until the evaluation's command ends.
    virtual void DrawSelectionCrosshair() {}
    // Says in the status bar why a command ended without a result where it has no message of its own.
    virtual void ShowStatus(const std::string& text) { (void)text; }
};

// The selected cell as the evaluation commands take it: a dragged range is reduced to its first
// cell, then the last entry of the selection lists plus the scroll origin. False when nothing is
// selected.
bool MarkierteZelle(CKelDoc& doc, int& spalte, int& zeile);

// A message box with the text translated (OK button, no icon unless one is given).
void Meldung(const std::string& text, platform::MessageIcon icon = platform::MessageIcon::None);

// The evaluation pictures "Uf.bmp" and "Psi.bmp" in the program folder.
std::string EvaluationPicturePath(const char* name);

// The data exchange of a double field: the text (blanks around it allowed) read in the C locale.
// A text that is no number shows the framework's message and gives false; so does a number
// outside [min, max] when a range is given.
bool LeseZahl(const materials::DialogControls& controls, int id, double& wert);
bool LeseZahl(const materials::DialogControls& controls, int id, double& wert, double min, double max);
// Every "," in the texts of the fields becomes ".".
void KommaZuPunkt(materials::DialogControls& controls, std::initializer_list<int> ids);

} // namespace evaluation
