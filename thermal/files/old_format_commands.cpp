/*
 * Exports, imports and batch-converts projects between the .f2d form and the w2d and iso forms.
 * Loading and saving stay with the document; the functions here switch the edition flag around
 * those calls where needed and fill in moisture values after an old file is loaded. An import
 * turns the open project into a modified one under an .f2d name. The batches load one file after
 * another into the same document, so they first park the open project in a temporary file and do
 * not start if that fails.
 */
#include "thermal/files/old_format_commands.h"

#include "thermal/files/document_files.h"
#include "thermal/files/file_messages.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"

#include "platform/host_services.h"
#include "platform/winpath.h"

#include <filesystem>

void ApplyMoistureDefaults(double rhOutside, double rhInside, double mu)
{
    std::vector<std::string> names;
    for (int i = 0; i < g_ProjectMaterials.GetSize() && names.size() < 1000; ++i)
        names.push_back(g_ProjectMaterials.GetMaterialName(i));
    // Looks the name up again instead of keeping an index, so i fits the table as it stands in
    // this pass.
    for (const std::string& name : names) {
        int i = -1;
        for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k)
            if (g_ProjectMaterials.GetMaterialName(k) == name) {
                i = k;
                break;
            }
        if (i < 0) continue;
        const short typ = g_ProjectMaterials.GetMaterialWaermetransport(i)->m_Typ;
        if (typ == 2) {
            // Case-sensitive substring test: "Luft innen" gets rhInside, "Luft aussen" gets
            // rhOutside.
            g_ProjectMaterials.SetMaterialWTK2(i, name.find("in") != std::string::npos ? rhInside : rhOutside);
            g_ProjectMaterials.SetMaterialWTK1(i, 1.0);
            g_ProjectMaterials.SetMaterialWTK6(i, 0);
            g_ProjectMaterials.SetMaterialWTK7(i, 0);
        } else if (typ == 1 && g_ProjectMaterials.GetMaterialWTK6(i) <= 1.0) {
            // Only the mu values: the first property of a solid is its conductivity.
            double dry = mu, wet = mu;
            // Reached with a WTK6 of 1.0 or less; a larger value is kept. The first database entry
            // of the same name supplies both values if it is of type 1 with a WTK6 of at least
            // 1.0; otherwise both stay at mu.
            for (int d = 0; d < g_DatabaseMaterials.GetSize(); ++d) {
                if (g_DatabaseMaterials.GetMaterialName(d) != name) continue;
                if (g_DatabaseMaterials.GetMaterialWaermetransport(d)->m_Typ == 1 &&
                    g_DatabaseMaterials.GetMaterialWTK6(d) >= 1.0) {
                    dry = g_DatabaseMaterials.GetMaterialWTK6(d);
                    wet = g_DatabaseMaterials.GetMaterialWTK7(d);
                }
                break;
            }
            g_ProjectMaterials.SetMaterialWTK6(i, dry);
            g_ProjectMaterials.SetMaterialWTK7(i, wet);
        }
    }
}

namespace tarnix::files {

namespace {

// The open project, set aside in the process's folder while a batch runs and brought back after.
class KeptProject {
public:
    explicit KeptProject(CKelDoc& doc)
        : m_doc(doc), m_path(doc.GetPathName()), m_modified(doc.IsModified()),
          m_file(platform::processTempFolder() + "batch_project.f2d")
    {
        // Raised for this one save and then put back. Path and modified flag were taken in the
        // initialiser list, before the save could alter them.
        const int before = doc.m_bUndoSpeichern;
        doc.m_bUndoSpeichern = 1;
        m_saved = doc.OnSaveDocument(m_file);
        doc.m_bUndoSpeichern = before;
    }
    // Runs as the batch function returns, after a cancel as well. Path and modified flag are set
    // last, so that they override whatever the reopening from the temporary file leaves.
    ~KeptProject()
    {
        if (m_saved && OpenKeepingProjectState(m_doc, m_file)) {
            m_doc.SetPathName(m_path);
            m_doc.SetModifiedFlag(m_modified);
        }
        // The error_code form of remove reports a failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove(m_file, ec);
        if (CKelView* view = m_doc.GetView()) view->OnUpdate(nullptr, 1, nullptr);
    }
    bool saved() const { return m_saved; }

private:
    CKelDoc& m_doc;
    std::string m_path;
    BOOL m_modified;
    std::string m_file;
    BOOL m_saved = FALSE;
};

// Saves under another name than the project's: the project keeps its modified flag.
bool saveCopy(CKelDoc& doc, const std::string& path)
{
    const BOOL modified = doc.IsModified();
    const BOOL saved = doc.OnSaveDocument(path);
    doc.SetModifiedFlag(modified);
    return saved;
}

// Swaps the last three characters whatever they are: plan.iso gives plan.f2d. A path shorter than
// that comes back unchanged.
std::string withF2d(const std::string& path) { return path.size() >= 3 ? path.substr(0, path.size() - 3) + "f2d" : path; }

// An old file just opened becomes a modified project under the .f2d name, with the moisture defaults.
void takeImported(CKelDoc& doc, const std::string& path, const MoistureDefaults& d)
{
    ApplyMoistureDefaults(d.rhOutside, d.rhInside, d.mu);
    doc.SetPathName(withF2d(path));
    // Modified, because the import has not saved anything under the new name yet.
    doc.SetModifiedFlag(TRUE);
    if (CKelView* view = doc.GetView()) {
        view->OnUpdate(nullptr, 1, nullptr);
        view->OnInitialUpdate();
    }
}

} // namespace

int ExportW2d(CKelDoc& doc, const std::string& path)
{
    platform::WaitCursor wait;
    const int moisture = g_moistureEdition;
    // The flag is 0 just for the save and is put back whether or not the save worked.
    g_moistureEdition = 0;
    const bool saved = saveCopy(doc, path);
    g_moistureEdition = moisture;
    if (CKelView* view = doc.GetView()) view->OnUpdate(nullptr, 1, nullptr);
    return saved ? 1 : 0;
}

bool ImportW2d(CKelDoc& doc, const std::string& path, const MoistureDefaults& d)
{
    platform::WaitCursor wait;
    // Opens the file under the opposite edition: a flag of 1 is 0 during the call and 1 again
    // afterwards. Switching back before the result is tested covers a failed open too.
    g_moistureEdition = !g_moistureEdition;
    const BOOL opened = doc.OnOpenDocument(path);
    g_moistureEdition = !g_moistureEdition;
    if (!opened) return false;
    takeImported(doc, path, d);
    return true;
}

int StapelW2dZuF2d(CKelDoc& doc, const std::vector<std::string>& paths, const MoistureDefaults& d)
{
    KeptProject kept(doc);
    if (!kept.saved()) return 0;
    auto& host = platform::hostServices();
    host.progressBegin(TranslateCompound("Fortschrittsanzeige"), static_cast<int>(paths.size()));
    int written = 0, done = 0;
    for (const std::string& path : paths) {
        // A file that cannot be read is skipped: the project before it must not be saved under its name.
        if (OpenKeepingProjectState(doc, path)) {
            ApplyMoistureDefaults(d.rhOutside, d.rhInside, d.mu);
            if (saveCopy(doc, ChangeDateiendung(path, ".f2d"))) ++written;
        }
        // Skipped files advance the bar as well. A false answer ends the run at once, with the
        // current file already dealt with.
        if (!host.progressStep(++done)) break;
        host.pumpMessages();
    }
    host.progressEnd();
    return written;
}

int ExportIso(CKelDoc& doc, const std::string& path)
{
    platform::WaitCursor wait;
    // From cell 0, 0 to the full cell counts: the whole grid.
    const int result = doc.SpeichernIso(path, 0, 0, doc.m_SpaltenKoord.GetZellenAnzahl(),
                                        doc.m_ZeilenKoord.GetZellenAnzahl());
    if (CKelView* view = doc.GetView()) view->OnUpdate(nullptr, 1, nullptr);
    return result;
}

bool ImportIso(CKelDoc& doc, const std::string& path, const MoistureDefaults& d)
{
    platform::WaitCursor wait;
    if (!doc.OnOpenDocument(path)) return false;
    takeImported(doc, path, d);
    return true;
}

int StapelIsoZuF2d(CKelDoc& doc, const std::vector<std::string>& paths, const MoistureDefaults& d)
{
    KeptProject kept(doc);
    if (!kept.saved()) return 0;
    auto& host = platform::hostServices();
    host.progressBegin(TranslateCompound("Fortschrittsanzeige"), static_cast<int>(paths.size()));
    int written = 0, done = 0;
    for (const std::string& path : paths) {
        if (!OpenKeepingProjectState(doc, path)) {
            host.progressStep(++done);
            continue;
        }
        ApplyMoistureDefaults(d.rhOutside, d.rhInside, d.mu);
        // Asked before the save: if the user confirms, this file is not written; with No the run
        // goes on and saves it.
        if (!host.progressStep(done + 1) &&
            host.messageBox(TranslateCompound("Wollen sie wirklich abbrechen?"), "tarnix2",
                            platform::MessageButtons::YesNo,
                            platform::MessageIcon::Question) == platform::MessageAnswer::Yes)
            break;
        ++done;
        const std::string target = withF2d(path);
        if (saveCopy(doc, target)) ++written;
        // a failed save has already said why; the run goes on with the next file
    }
    host.progressEnd();
    return written;
}

} // namespace tarnix::files
