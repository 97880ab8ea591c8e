// The display flags of the view and their commands. The flags themselves are the model's
// process-wide ints; this table ties each to its command, and marks those whose check mark an
// update handler sets from the flag (the others keep the menu as their master copy).
#pragma once

#include <span>
#include <string>

// Colour scale of the temperature-like and of the flux-like fields: 1 false colours, 0 blue-white-red.
extern int g_TempFehlfarben;
extern int g_StromFehlfarben;
// Background picture (file name) and whether the cell information window is open.
extern std::string g_HintergrundBild;
extern int g_ZellInfoOffen;

struct DisplayFlag {
    int command;
    int* flag;
    bool followsFlag; // an update handler sets the check mark from the flag
};

// Every display command with a flag of its own, field kinds first.
std::span<const DisplayFlag> DisplayFlags();
// The eight field kinds, exactly one of which is 1.
std::span<const DisplayFlag> FieldKinds();
// 1 for the temperature-like kinds (temperature, pressure, humidity, condensate), 2 for the
// flux-like ones (heat flux, vapour flow), 0 for materials and none.
int FieldColourFamily(int command);
