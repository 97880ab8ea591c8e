// Where each field of the project files lives in the program: the process-wide options, the view
// state and the document's own members, found by the field names of the layout tables.
#pragma once

#include "thermal/files/archive_image.h"
#include "thermal/model/WinTypes.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class CKelDoc;
class CGridLineArray;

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

// The grid of a loaded file: the new document's two entries give way to the file's lines.
void replaceGridLines(CGridLineArray& lines, const std::vector<std::int32_t>& values);
// The cell records of a loaded file into the per-cell matrices (the couplings only when the file
// has them).
void applyCells(const GridRecord& grid, const std::vector<CellRecord>& cells, bool withCouplings);

// Appends a loaded material record to the project table with the given hatch.
void addLoadedMaterial(const MaterialRecord& r, int hatch);

// Hatch of a loaded material: 1 adiabatic, 0 undefined, 2 for a number outside the 21 hatches.
int loadedHatch(const MaterialRecord& r);

// Fill kind of a material from its name: 2 adiabatic, 3 undefined, 0 otherwise.
int fillKindForName(const std::string& name);

} // namespace tarnix::files
