/*
 * Evaluates one exponential per temperature branch; both give 610.5 at zero.
 */
#include "thermal/model/Vapour.h"

#include <cmath>

double Saettigungsdampfdruck(double t) {
    if (t >= 0) return 610.5 * std::exp(17.26 * t / (237.3 + t));
    return 610.5 * std::exp(21.87 * t / (265.5 + t));
}
