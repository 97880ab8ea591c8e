// The commands that move projects between the archive and the heat-only and old binary formats.
// The view asks for the files and the moisture defaults (dialog 328) and calls these.
#pragma once

#include <string>
#include <vector>

class CKelDoc;

// Relative humidities for the surface resistances and mu values for the solids of an imported
// heat-only project.
void ApplyMoistureDefaults(double rhOutside, double rhInside, double mu);

namespace tarnix::files {

struct MoistureDefaults {
    double rhOutside = 80.0;
    double rhInside = 50.0;
    double mu = 1.0;
};

// Saves the project as a heat-only file; the document keeps its path and modified flag.
int ExportW2d(CKelDoc& doc, const std::string& path);
// Opens a heat-only file as the project, with the moisture defaults, named with ".f2d" and not
// saved. False when the file could not be opened (the open project stays as it was).
bool ImportW2d(CKelDoc& doc, const std::string& path, const MoistureDefaults& defaults);
// Converts every file to an archive beside it ("x.w2d" -> "x.f2d"); stops when the progress is
// cancelled. The open project is kept as it was. Returns the number of files written.
int StapelW2dZuF2d(CKelDoc& doc, const std::vector<std::string>& paths, const MoistureDefaults& defaults);

// Saves the whole project in the old binary format (version -12).
int ExportIso(CKelDoc& doc, const std::string& path);
// Opens an old binary or predecessor file as the project, with the moisture defaults, named with
// ".f2d" and not saved.
bool ImportIso(CKelDoc& doc, const std::string& path, const MoistureDefaults& defaults);
// Converts every file to an archive beside it; a cancel asks "Wollen sie wirklich abbrechen?".
int StapelIsoZuF2d(CKelDoc& doc, const std::vector<std::string>& paths, const MoistureDefaults& defaults);

} // namespace tarnix::files
