// Vapour-pressure relations used by the model and the calculation.
#pragma once

// Saturation vapour pressure in Pa at t degC (over water from 0 degC, over ice below).
double Saettigungsdampfdruck(double t);
