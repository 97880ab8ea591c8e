/*
 * Turns cavity geometry, temperatures and emissivities into an equivalent conductivity: convective
 * and radiative coefficients are added, then multiplied by the width b. User-defined cavities get
 * an interpolated resistance instead. Nothing is stored between calls, and the emissivities are
 * divided by as passed, so ClampEmissivity has to be applied beforehand.
 */
#include "thermal/model/solver/cavity_formulas.h"

#include <algorithm>
#include <cmath>

namespace solver {

namespace {
constexpr double kFourSigma = 2.268e-7;
}

double ClampEmissivity(double e) {
    return (e <= 0.0 || e > 1.0) ? 0.9 : e;
}

CavityLambda AirCavityLambda(double b, double d, double tm, double dt, double e1, double e2,
                             bool slightlyVentilated) {
    CavityLambda r;
    const double q = b / d;
    const double f = 0.5 * (1.0 + std::sqrt(1.0 + q * q) - q);
    r.radiative = kFourSigma * tm * tm * tm * f / (1.0 / e1 + 1.0 / e2 - 1.0);
    // The first term is conduction through still air: b = 0.01 gives 2.5, which beats the 1.57
    // that dt = 10 gives in the second.
    r.convective = std::max(0.025 / b, 0.73 * std::pow(dt, 1.0 / 3.0));
    r.lambda = b * (r.convective + r.radiative);
    if (slightlyVentilated) r.lambda *= 2.0;
    return r;
}

CavityLambda GasCavityLambda(double b, double tm, double dt, double e1, double e2, const GasProperties& g) {
    CavityLambda r;
    const double t = tm - 273.0;
    const double lambda = g.lambda0 + g.dLambda * t;
    const double rho = g.rho0 + g.dRho * t;
    const double mu = g.mu0 + g.dMu * t;
    const double c = g.capacity;
    const double m = (90.0 - g.angle) / 90.0;
    const double a = 0.035 + 0.135 * m - 0.01 * m * m;
    const double n = 0.38 - 0.18 * m + 0.08 * m * m;
    r.radiative = kFourSigma * tm * tm * tm / (1.0 / e1 + 1.0 / e2 - 1.0);
    const double gr = 9.81 * b * b * b * dt * rho * rho / (tm * mu * mu);
    const double pr = mu * c / lambda;
    double nu = a * std::pow(gr * pr, n);
    // Below 1 the gas would carry less than pure conduction; at 1, b * convective is just lambda.
    if (nu < 1.0) nu = 1.0;
    r.convective = nu * lambda / b;
    r.lambda = b * (r.convective + r.radiative);
    return r;
}

double UserCavityResistance(double w, const double (&table)[10]) {
    static constexpr double d[11] = {0, 2, 4, 6, 8, 10, 12, 15, 20, 30, 40};
    double rr[11];
    rr[0] = 0.0;
    for (int k = 0; k < 10; ++k)
        rr[k + 1] = table[k];
    for (int k = 1; k <= 10; ++k) {
        // A width of 5 stops at k = 3 and yields the mean of the 4 and 6 mm entries.
        if (w <= d[k]) return rr[k] + (w - d[k]) * (rr[k] - rr[k - 1]) / (d[k] - d[k - 1]);
    }
    return table[9];
}

} // namespace solver
