/*
 * Defines the zero-initialised value array CRAHMENKWERT loads and OnOK refills.
 */
#include "thermal/evaluation/RahmenKWert.h"

double g_RahmenKWertWerte[kRahmenKWertAnzahl] = {};
