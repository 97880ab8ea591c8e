/*
 * Defines the drawing's shared view state and its start values; the reference cross is bound to
 * the wizard's own integers, not copied.
 */
#include "thermal/ui/render/render_state.h"

#include "thermal/ui/edit/wall_wizard.h"

int g_TempFehlfarben = 1;
int g_StromFehlfarben = 1;
int g_printing = 0;
int g_printHochformat = 1;
int g_printLegendOffsetX = 0;
int g_printLegendOffsetY = 0;
int g_savedUnitsPerPixel = 0;
double g_TauwasserMin = 0.0;
double g_TauwasserMax = 0.0;
std::string g_HintergrundBild;
int& g_ReferenzKreuzX = g_WizardMarkeX;
int& g_ReferenzKreuzY = g_WizardMarkeY;
int g_UfPsiLinie[4] = {0, 0, 0, 0};
