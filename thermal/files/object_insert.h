// Object insertion: a saved project is copied into the open one at the last selected cell. The
// document members (CKelDoc::ObjektEinfuegen, OnObjektEinfuegen) are declared in KelDoc.h.
//
// CKelDoc::ObjektEinfuegen (path, askConflicts) returns 1 when the object was inserted and 0 when
// nothing changed: no selection, not a project file ("Keine Tarnix-Datei!"), a file that cannot be
// read or is damaged (a message), or an object that does not fit the grid limits at the reference
// point (silent). The whole file is read and the limits are checked before the project is touched;
// a failure while the materials are merged (no free material number left) puts the material table
// back, so the insertion never depends on an undo snapshot of the caller.
#pragma once

#include "thermal/files/archive_codec.h"

class CKelDoc;

namespace tarnix::files {

// Whether the merged grid of the object at reference column rc and row rr (and origin x0, y0)
// stays within g_maxGridLines entries per axis and below the end marker.
bool ObjektPasst(const CKelDoc& doc, const ArchiveObject& objekt, int rc, int rr, int x0, int y0);

// Makes the object insertion (without the material question) the insertion step of the range
// resize (CKelDoc::BereichAendern); the program calls it once at start.
void InstallBereichEinfuegen();

} // namespace tarnix::files
