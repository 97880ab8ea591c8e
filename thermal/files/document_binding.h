// Where each field of the project files lives in the program: the process-wide options, the view
// state and the document's own members, found by the field names of the layout tables.
#pragma once

#include "thermal/files/archive_image.h"
#include "thermal/model/WinTypes.h"

#include <cstdint>
#include <string>
#include <variant>

class CKelDoc;

namespace tarnix::files {

using HolderPtr = std::variant<int*, std::int16_t*, COLORREF*, double*>;

// The holder of a field name, or std::monostate-free null (holder() returns false) when unknown.
bool findHolder(CKelDoc& doc, const char* name, HolderPtr& out);

FieldValue readHolder(const HolderPtr& p);
void writeHolder(const HolderPtr& p, const FieldValue& v);

LOGFONT toLogFont(const FontRecord& f);
FontRecord fromLogFont(const LOGFONT& f);

// Capture the project (the document's range members select the grid part) and apply an image
// to a freshly reset document.
ProjectArchive captureArchive(CKelDoc& doc);
void applyArchive(CKelDoc& doc, const ProjectArchive& image);

// Hatch of a loaded material: 1 adiabatic, 0 undefined, 2 for a number outside the 21 hatches.
int loadedHatch(const MaterialRecord& r);

// Fill kind of a material from its name: 2 adiabatic, 3 undefined, 0 otherwise.
int fillKindForName(const std::string& name);

} // namespace tarnix::files
