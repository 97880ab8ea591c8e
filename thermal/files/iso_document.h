// The old binary format and the predecessor's format as the document reads and writes them.
#pragma once

#include "thermal/files/iso_format.h"
#include "thermal/model/WinTypes.h"

#include <string>
#include <string_view>

class CKelDoc;

namespace tarnix::files {

// The .iso branch of the open step: chooses the reader by the first int16 (asking before the
// predecessor's conversion) and reports a refused or damaged file. True when the project was
// replaced; otherwise the open project is untouched.
bool LadeAltesFormat(CKelDoc& doc, const std::string& path, std::string_view bytes);

// Resets the document (new-document step) and fills it from a checked image.
void applyIsoProject(CKelDoc& doc, const IsoProject& p);
void applyValdrixProject(CKelDoc& doc, const ValdrixProject& p);

IsoProject captureIsoProject(CKelDoc& doc, int ersteSpalte, int ersteZeile, int letzteSpalte, int letzteZeile);

// Names and resistances at 2 ... 40 mm of the predecessor's six gas fills (code 1..6).
struct GasFill {
    const char* name;
    double resistance[10];
};
extern const GasFill kValdrixGasFills[6];
extern const COLORREF kValdrixColours[32];

} // namespace tarnix::files
