// View state of the drawing that the model does not hold: the two ramp selectors, the print state,
// the condensate range and the background picture. The view's origin, scale and print offsets are
// the model's (g_viewOriginX/Y, g_zoomPercent, g_DruckRandX/Y in WindowServices.h; also called
// g_originX/Y, g_unitsPerPixel and g_printOffsetX/Y by the drawing code).
#pragma once

#include <string>

#include "thermal/model/WindowServices.h"

// The pixel offsets of the drawing while printing, under the window code's names.
inline int& g_printOffsetX = g_DruckRandX;
inline int& g_printOffsetY = g_DruckRandY;

// 1 false colours, 0 blue-white-red; for the temperature-like and the flux-like fields.
extern int g_TempFehlfarben;
extern int g_StromFehlfarben;
// 1 while a page is printed.
extern int g_printing;
// 1 portrait, 0 landscape.
extern int g_printHochformat;
// Offset of the print info block in print pixels.
extern int g_printLegendOffsetX;
extern int g_printLegendOffsetY;
extern int g_savedUnitsPerPixel;
// Condensate range, recomputed at every drawing of the condensate field.
extern double g_TauwasserMin;
extern double g_TauwasserMax;
// The picture shown under the grid with g_showBackground.
extern std::string g_HintergrundBild;
// Cross of the wall-connection wizard (1/100 mm; 0 = not set): the wizard's own reference point,
// also called g_WizardMarkeX / g_WizardMarkeY by the wizard (thermal/ui/edit/wall_wizard.h). And
// the Uf/psi evaluation line (pixels).
extern int& g_ReferenzKreuzX;
extern int& g_ReferenzKreuzY;
extern int g_UfPsiLinie[4];

// Most levels one isoline kind draws per picture; a range with more is cut there.
constexpr int kMaxIsolineLevels = 1000;
