// The two surface-temperature marks: the lowest and the highest temperature of the calculated
// cells that touch the warm-side air, placed as manual labels, with the temperature factor.
#pragma once

class CKelDoc;

struct SurfaceTemperatures {
    bool found = false;
    double tMin = 0.0, tMax = 0.0;
    int minSpalte = -1, minZeile = -1, maxSpalte = -1, maxZeile = -1;
    // The warm air cell next to the Tmin cell.
    int airSpalte = -1, airZeile = -1;
};

// Searches the whole grid. The warm-side air is the highest temperature of the cells held at a
// constant temperature; candidates are calculated cells beside such a cell.
SurfaceTemperatures FindSurfaceTemperatures(const CKelDoc& doc);

// Mode 1 the temperature factor (t - Te) / (Ti - Te), mode 2 the surface resistance of the air
// cell, others 0. Ti is the air cell's temperature, Te the lowest temperature held by any
// constant-temperature cell of the project, whatever the air materials are called; false in
// `valid` when there is no such pair (or Ti = Te).
double TemperatureFactorAt(const CKelDoc& doc, double t, int spalte, int zeile, int mode,
                           bool* valid = nullptr);

// What placing or removing the marks asks of the view.
struct SurfaceMarksChange {
    bool placed = false;    // new marks were added: the labels are to be shown
    bool redrawAll = false; // old marks were deleted: the whole view is drawn again
};

// Replaces the "Tmin" and "Tmax" labels by new ones, the factor taken at Tmin rounded to 2
// decimals as the label shows it. Nothing changes when no warm air cell with a calculated
// neighbour exists. The label display itself is the view's to switch on.
SurfaceMarksChange MinMaxSurfaceTemperature(CKelDoc& doc);
// Deletes every label whose text begins with "Tmin" or "Tmax"; returns the number deleted.
int RemoveSurfaceMarks(CKelDoc& doc);

// Command 32902 "min./max. &Oberflaechentemperatur": removes the marks when they are shown, else
// places them; the document's display flag follows.
SurfaceMarksChange OnMinMaxOberflaechentemperatur(CKelDoc& doc);
