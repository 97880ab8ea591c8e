// The Word reports of the thermal program: a copy of a template from "Vorlagen" beside the program
// with the view picture at the bookmark "picture", the table of the project materials at the
// bookmark "material" and the bracketed placeholders replaced by the project's values; or, without
// a template, a plain report of picture, title and materials. Numbers get a decimal comma.
//
// The report is built in memory and written once, through a temporary file renamed into place:
// a failure shows its message and leaves no half-written file under the report's name. The report
// lies beside the project ("x.f2d" gives "x.docx", "x_Uf.docx" ...); it never takes the project's
// own name (a project without an extension gets the ending appended), and an existing report is
// replaced only after the user agreed. The finished report is opened with the desktop's default
// application, unless SetReportOpening(false) (tests, unattended runs).
//
// A missing evaluation picture is never replaced by anything else: the report says at the
// bookmark that the picture was missing.
#pragma once

#include <string>

#include "outside/docx/docx_document.h"

class CKelDoc;
class CUFPSI;
class CUfpsi_auto;

namespace evaluation {

class EvaluationView;

// Whether finished reports and templates are opened with the desktop's application (default on).
void SetReportOpening(bool open);
bool ReportOpening();
// The program version written for "[version]" and into the plain report's title.
void SetReportVersion(const std::string& version);

// The report's path: the project's file name with its ending (from the last dot of the file name)
// replaced by `ending`; appended when the file name has no dot. Empty for a project without path.
std::string ReportPath(const std::string& projectPath, const std::string& ending);

// Every occurrence, letters compared without case.
void ReplaceWordText(docx::Document& doc, const std::string& placeholder, const std::string& value);
// The picture at the bookmark; with no picture a note that `missingName` was not found. 1 when the
// bookmark exists, else 0.
int PasteAtBookmark(docx::Document& doc, const std::string& bookmark, const docx::Picture* picture,
                    const std::string& missingName = {});
// The materials table at the bookmark; nothing when it is missing.
void InsertMaterialTable(docx::Document& doc, const std::string& bookmark);
// The rows of the project materials of one heat-transport type from `row`; the next free row.
int WriteMaterialRows(docx::Table& table, int typ, int row);
// The placeholders of every template-based report, in their order.
void FillWordTemplate(CKelDoc& kelDoc, docx::Document& doc);

// Command 32968 "&Word...": the general report with "Vorlagen\WordExport.docx"; without the
// template, or when it cannot be read, the plain report. `view` gives the picture (may be null).
// True when a report was written.
bool ExportToWord(CKelDoc& kelDoc, EvaluationView* view);
bool ExportToWordPlain(CKelDoc& kelDoc, EvaluationView* view);

// The reports of the Uf/psi dialogs (the dialog's computation runs first). Template relative to
// the program folder; kind 0 Uf, 1 psi.
bool WordExportUfPsi(CUFPSI& dialog, const std::string& vorlage);
bool WordExportUfPsiAuto(CUfpsi_auto& dialog, const std::string& vorlage, int kind);

// Opens a template (relative to the program folder) with its application for editing; false after
// the message path + " not found.".
bool OpenWordTemplate(const std::string& vorlage);

} // namespace evaluation
