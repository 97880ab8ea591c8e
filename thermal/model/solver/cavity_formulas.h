#pragma once
// Equivalent conductivities of cavities: air cavities after EN ISO 10077-2, gas layers after EN 673,
// user-defined cavities from a resistance table. Pure formulas; the scan of a cavity's cells and the
// choice of its extents and temperatures live in cavity.cpp.

namespace solver {

struct CavityLambda {
    double convective = 0.0; // ha (air) or hg (gas), W/m²K
    double radiative = 0.0;  // hr, W/m²K
    double lambda = 0.0;     // λeq, W/mK
};

// An emissivity outside (0, 1] counts as 0.9.
double ClampEmissivity(double e);

// Air cavity: b extent along the heat flow, d across it (m); Tm in K; dT in K.
CavityLambda AirCavityLambda(double b, double d, double tm, double dt, double e1, double e2,
                             bool slightlyVentilated);

struct GasProperties {
    double lambda0 = 0, dLambda = 0; // W/mK at 0 °C and per K
    double rho0 = 0, dRho = 0;       // kg/m³ at 0 °C and per K
    double capacity = 0;             // J/kgK
    double mu0 = 0, dMu = 0;         // kg/ms at 0 °C and per K
    double angle = 90;               // degrees, 90 = vertical layer
};

// Gas layer of width b (m) after EN 673.
CavityLambda GasCavityLambda(double b, double tm, double dt, double e1, double e2, const GasProperties& g);

// Resistance in m²K/W of a user-defined cavity w mm wide, from the table at 2, 4, 6, 8, 10, 12, 15,
// 20, 30 and 40 mm; linear between the points, towards 0 at 0 mm, the 40 mm value beyond.
double UserCavityResistance(double widthMM, const double (&table)[10]);

} // namespace solver
