// The wizard's reference point on its own, so that the drawing, which reads it, links without
// the wizard.
#include "thermal/ui/edit/wall_wizard.h"

int g_WizardMarkeX = 0;
int g_WizardMarkeY = 0;
