// The batch calculation (view command 32945 "Start mit Stapel&rechnung"): the chosen projects are
// opened one after the other, prepared as the batch options say, calculated with the batch heat
// step, printed without a dialog on request ("Seriendruck", on the printer that printing and the
// preview use) and saved with text, result pictures and, on request, the isotherm drawing. The heat-flow
// totals of all projects go into "gesamt.txt" in the current folder.
//
// A project whose calculation fails (the batch step answers -1, "do not save") is not saved; its
// file stays as it was. The dialogs go through the installed dialog runner and the questions
// through the host services, so a test drives the whole batch without a window.
#pragma once

class CKelViewWnd;
class CMainFrameWnd;

// Isotherm settings remembered at the start of a batch (option 591), applied before each
// project's pictures while valid; the copy of g_breite_iso is the validity mark.
struct BatchIsoSettings {
    double TisoMin = 0, TisoMax = 0, TisoSchritt = 0;
    int temp_isoA = 0, temp_isoB = 0, temp_isoC = 0;
    int breite_isoA = 0, breite_isoB = 0, breite_isoC = 0;
    int breite_iso = 0;
};
extern BatchIsoSettings g_batchIsoSettings;

void BatchCalculate(CKelViewWnd& view, CMainFrameWnd& frame);

// CKelView::UpdateMaterialsFromDatabase: with flag 1 every project material that the global
// database holds is replaced by a copy of the database material of the same name, keeping its
// material number; a material the database lacks stays as it is. With flag 0 nothing changes.
void UpdateMaterialsFromDatabase(int flag);
