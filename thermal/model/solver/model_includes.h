#pragma once
// The model headers the solver builds on.

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/results.h"
