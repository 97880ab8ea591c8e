// Opening and saving projects: helpers around CKelDoc::OnOpenDocument and OnSaveDocument.
#pragma once

#include <string>

class CKelDoc;

namespace tarnix::files {

// The framework's new command: a new project without the previous project's undo history and
// frame values.
int NewProject(CKelDoc& doc);

// The framework's open command: opens the file and, on success, gives the document its path
// (an imported .iso file gives the path with ".f2d", so a save never writes the old format).
// A failed open leaves the project, its path and its modified flag as they were.
int OpenProjectFile(CKelDoc& doc, const std::string& path);

// Writes the project archive of the document's range members to the path, replacing the file
// safely; reports a failure and returns false.
bool SchreibeArchiv(CKelDoc& doc, const std::string& path);

// Autosave copy beside a project: folder, "~", file name; empty without a backslash.
std::string AutosavePath(const std::string& projectPath);

// Before a project is written: no isotherms or heat flow lines, no selection, the view showing
// the material fields of the whole project.
void ShowWholeProjectForSaving(CKelDoc& doc);

} // namespace tarnix::files

// 1 when the three characters after the last "." are "iso" in any case.
int IstIsoDatei(const std::string& path);
// A real from an ini file: stripped text, the default for an empty text, else atof.
double LeseIniDouble(const std::string& section, const std::string& key, double def, const std::string& file);
