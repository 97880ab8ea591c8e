// The evaluation commands of the thermal program: their menu items (menu "&Tools", the material
// lists in "&Material", the cavity split in "&Bearbeiten") and their handlers, which run the
// evaluations of thermal/evaluation with the view as their EvaluationView and open the windows
// of thermal/evaluation/qt.
#pragma once

class CMainFrameWnd;
class CKelViewWnd;

namespace cmd {
constexpr int Uf10077 = 32900;
constexpr int Psi10077 = 32901;
constexpr int UfAutomatisch = 33080;
constexpr int PsiAutomatisch = 33085;
constexpr int HohlraeumeTrennen = 33077;
constexpr int Temperaturverlauf = 33021;
constexpr int Partialdruckverlauf = 33022;
constexpr int UWert = 32903;
constexpr int FRsi = 33037;
constexpr int UwFenster = 32898;
constexpr int KrAlteDin = 32899;
constexpr int PsiWert = 32969; // reached by no menu item, as in the original resources
constexpr int InfoMaterialienWaerme = 32811;
constexpr int InfoMaterialienFeuchte = 32993;
} // namespace cmd

// Adds the evaluation items to the frame's menu bar.
void AddEvaluationMenus(CMainFrameWnd& frame);
// Runs an evaluation command (also the cell-information toggle 32769); false when the command is
// none of them.
bool OnEvaluationCommand(CKelViewWnd& view, int command);
// Refills the cell information window when it is open (after the material database window).
void RefreshCellInfoWindow();
// Registers every evaluation and report command with the view (CKelViewWnd::RegisterCommand).
void RegisterEvaluationCommands(CKelViewWnd& view);
// The open evaluation windows, for tests: the last Uf/psi dialog, the automatic one, the cell
// information window and the last old-DIN window (null when none is open).
class QWidget;
QWidget* OpenUfPsiWindow();
QWidget* OpenUfPsiAutoWindow();
QWidget* OpenCellInfoWindow();
QWidget* OpenFrameValueWindow();
