/*
 * Holds the storage shared by the frame-value window and project files.
 */
#include "thermal/files/RahmenKWert.h"

double g_RahmenKWertWerte[kRahmenKWertAnzahl] = {};
