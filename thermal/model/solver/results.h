#pragma once
// Result queries that are not members of the document, and the flux density type the document's
// queries return.

#include "thermal/model/WinTypes.h"

// Flux density of one cell {x, y}; made by the document's queries, deleted by the caller.
struct StromdichteVektor {
    double x = 0.0;
    double y = 0.0;
};

// Dew point in °C of a partial pressure in Pa.
double Taupunkttemperatur(double p);
// (Tsi rounded to 3 decimals − Te) / (Ti − Te).
double GetFRsi(double tsi, double te, double ti);
// 0.5 × Σ |Q| of the surface-resistance materials: the heat flow through the construction, W/m.
double GetQges();
class CKelDoc;
// Whether the vapour run has set up the grid (its couplings), so that partial pressure, relative
// humidity, vapour flow and condensate hold results; before it they hold nothing worth showing.
bool VapourResultsPresent(const CKelDoc& doc);
// Colours of the moisture fields.
COLORREF TauwasserFarbe(double x);
COLORREF RelFeuchteFarbe(double x);
