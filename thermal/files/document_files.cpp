#include "thermal/files/document_files.h"

#include "thermal/files/RahmenKWert.h"
#include "thermal/files/Archive.h"
#include "thermal/files/archive_codec.h"
#include "thermal/files/document_binding.h"
#include "thermal/files/file_messages.h"
#include "thermal/files/iso_document.h"
#include "thermal/files/section_command.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"

#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tarnix::files {

namespace {

std::string lowerTail(const std::string& s, std::size_t n)
{
    std::string t = s.size() >= n ? s.substr(s.size() - n) : s;
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// A wrong tag leaves the project alone; the open then fails.
class WrongTag : public std::runtime_error {
public:
    WrongTag() : std::runtime_error("wrong tag") {}
};

void removeFile(const std::string& path)
{
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(platform::resolvePath(path), ec);
}

} // namespace

std::string AutosavePath(const std::string& projectPath)
{
    auto slash = projectPath.rfind('\\');
    if (slash == std::string::npos) slash = projectPath.rfind('/');
    if (slash == std::string::npos) return "";
    return projectPath.substr(0, slash + 1) + "~" + projectPath.substr(slash + 1);
}

void ShowWholeProjectForSaving(CKelDoc& doc)
{
    g_showIsotherms = 0;
    g_showHeatFlowLines = 0;
    doc.m_SelSpalten.RemoveAll();
    doc.m_SelZeilen.RemoveAll();
    if (CKelView* view = doc.GetView()) {
        view->ShowMaterialfelder();
        view->ShowWholeProject();
    }
}

int NewProject(CKelDoc& doc)
{
    DropUndoRing();
    std::fill(std::begin(g_RahmenKWertWerte), std::end(g_RahmenKWertWerte), 0.0);
    if (g_pMainFrame) g_pMainFrame->SetCaption("");
    return doc.OnNewDocument();
}

int OpenProjectFile(CKelDoc& doc, const std::string& path)
{
    if (!doc.OnOpenDocument(path)) return FALSE;
    doc.SetPathName(IstIsoDatei(path) && lowerTail(path, 4) == ".iso" ? ChangeDateiendung(path, ".f2d") : path);
    doc.SetModifiedFlag(FALSE);
    return TRUE;
}

} // namespace tarnix::files

using namespace tarnix::files;

int IstIsoDatei(const std::string& path)
{
    auto dot = path.rfind('.');
    if (dot == std::string::npos || path.size() < dot + 4) return 0;
    std::string t = path.substr(dot + 1, 3);
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "iso" ? 1 : 0;
}

double LeseIniDouble(const std::string& section, const std::string& key, double def, const std::string& file)
{
    try {
        std::string text = platform::readProfileString(section, key, "", file, 300);
        auto b = text.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return def;
        auto e = text.find_last_not_of(" \t\r\n");
        return platform::atofC(std::string_view(text).substr(b, e - b + 1));
    } catch (...) {
        return def;
    }
}

void CKelDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ArchivSpeichern(ar);
        return;
    }
    // Parse and check the whole file before the project is reset.
    ar.m_Parsed = readProjectArchive(ar.LoadBytes());
    if (ar.m_Parsed->tag != kArchiveTag) {
        ar.m_Parsed.reset();
        ShowFileMessage("Keine Tarnix-Datei!", MessageIcon::exclamation);
        throw WrongTag();
    }
    OnNewDocument();
    ArchivLaden(ar);
}

void CKelDoc::ArchivSpeichern(CArchive& ar)
{
    ar.StoreBytes() = writeProjectArchive(captureArchive(*this));
}

void CKelDoc::ArchivLaden(CArchive& ar)
{
    if (!ar.m_Parsed) {
        ar.m_Parsed = readProjectArchive(ar.LoadBytes());
        if (ar.m_Parsed->tag != kArchiveTag) throw WrongTag();
    }
    const int moisture = g_moistureEdition;
    std::string name = GetDateiname(ar.GetFileName());
    if (g_moistureEdition && lowerTail(name, 3) == "w2d") g_moistureEdition = 0;
    applyArchive(*this, *ar.m_Parsed);
    g_moistureEdition = moisture;
}

namespace {

// Reads the file, or reports why it cannot be read.
bool readFile(const std::string& path, std::string& bytes)
{
    try {
        bytes = platform::readFileBytes(platform::resolvePath(path));
        return true;
    } catch (const std::exception&) {
        ShowFileMessage("Die Datei " + path + " kann nicht geöffnet werden.", MessageIcon::exclamation);
        return false;
    }
}

void reportDamage(const std::string& path, const std::exception& e)
{
    ShowFileMessage("Die Datei " + path + " ist beschädigt oder unvollständig und wurde nicht geladen (" +
                        e.what() + ").",
                    MessageIcon::exclamation);
}

} // namespace

BOOL CKelDoc::OnOpenDocument(const std::string& path)
{
    std::string bytes;
    if (!readFile(path, bytes)) return FALSE;
    // The load runs the new-document step, which forgets the path; the caller names the project.
    const std::string ownPath = GetPathName();

    bool ok = false;
    if (lowerTail(path, 4) != ".iso") {
        try {
            CArchive ar(CArchive::load, path, bytes);
            Serialize(ar);
            ok = true;
        } catch (const WrongTag&) {
        } catch (const ArchiveError& e) {
            reportDamage(path, e);
        }
    } else {
        ok = LadeAltesFormat(*this, path, bytes);
    }
    if (!ok) return FALSE;
    SetPathName(ownPath);

    // A snapshot of the undo ring belongs to the project that is open: it keeps its autosave
    // copy and last-file entry.
    if (!IsUndoSnapshotLoading()) {
        // by its full name: a relative one has no folder for the copy and means another file
        // at the next start
        const std::string full = platform::fullPathName(path);
        removeFile(m_AutosaveDatei);
        m_AutosaveDatei = AutosavePath(lowerTail(full, 4) == ".iso" ? ChangeDateiendung(full, ".f2d") : full);
        if (lowerTail(full, 4) != ".iso") {
            platform::writePrivateProfileString("DIR", "LastFile", full, GetProfilePath());
            m_LetzteDatei = full;
        }
        DropUndoRing();
    }
    EnsureSystemMaterialien();
    return TRUE;
}

BOOL CKelDoc::OnSaveDocument(const std::string& path)
{
    if (m_bUndoSpeichern == 0) ShowWholeProjectForSaving(*this);
    m_BereichVonSpalte = 0;
    m_BereichVonZeile = 0;
    m_BereichBisSpalte = m_SpaltenKoord.GetSize() - 2;
    m_BereichBisZeile = m_ZeilenKoord.GetSize() - 2;
    if (!SchreibeArchiv(*this, path)) return FALSE;
    // Only a save by the user makes the project match its file.
    if (m_bUndoSpeichern == 0) SetModifiedFlag(FALSE);
    // The picture beside the file shows what the save made of the view (materials, whole
    // project). It is named after the path saved to, which under "Save As" is not yet the
    // document's path; a picture that cannot be written reports itself.
    if (m_SaveBMP == 1 && m_bUndoSpeichern == 0 && !IsUnattendedAutoRun())
        if (CKelView* view = GetView()) view->SaveViewAsBmp(m_DivBMP, ChangeDateiendung(path, ".bmp"));
    return TRUE;
}

namespace tarnix::files {

bool SchreibeArchiv(CKelDoc& doc, const std::string& path)
{
    try {
        CArchive ar(CArchive::store, path);
        doc.Serialize(ar);
        platform::writeFileReplacing(platform::resolvePath(path), ar.StoreBytes());
        return true;
    } catch (const std::exception& e) {
        ShowFileMessage("Fehler beim Speichern der Datei " + path + " (" + e.what() + ").", MessageIcon::exclamation);
        return false;
    }
}

} // namespace tarnix::files

int CKelDoc::BereichSpeichern(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte,
                              const std::string& path)
{
    m_BereichVonZeile = ersteZeile;
    m_BereichVonSpalte = ersteSpalte;
    m_BereichBisZeile = letzteZeile;
    m_BereichBisSpalte = letzteSpalte;
    return SchreibeArchiv(*this, path) ? 1 : 0;
}

int CKelDoc::AuswahlSpeichern(const std::string& path)
{
    const CZOOMRECT& r = m_MarkierRechteck;
    if (r.GetErsteSpalte() == -1 || r.GetErsteZeile() == -1 || r.GetLetzteSpalte() == -1 || r.GetLetzteZeile() == -1)
        return 0;
    m_BereichVonSpalte = r.GetErsteSpalte();
    m_BereichVonZeile = r.GetErsteZeile();
    m_BereichBisSpalte = r.GetLetzteSpalte();
    m_BereichBisZeile = r.GetLetzteZeile();
    SchreibeArchiv(*this, path);
    m_MarkierRechteck.Reset();
    m_ZoomFenster.Reset();
    UpdateAllViews(nullptr, 4);
    return 1;
}

int CKelDoc::ProjektSpeichern(const std::string& path)
{
    m_BereichVonSpalte = 0;
    m_BereichVonZeile = 0;
    m_BereichBisSpalte = m_SpaltenKoord.GetSize() - 2;
    m_BereichBisZeile = m_ZeilenKoord.GetSize() - 2;
    return SchreibeArchiv(*this, path) ? TRUE : FALSE;
}

void CKelDoc::CopyToBak(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path project(platform::resolvePath(path));
    if (!project.has_filename()) return;
    const fs::path bak(platform::resolvePath(fs::path(project).replace_extension(".bak").string()));
    if (bak == project) return; // a project named X.bak is its own backup
    // Saved like the project itself, so a failure keeps the earlier backup whole; the backup
    // is a file of its own, never written through a link.
    try {
        const std::string bytes = platform::readFileBytes(project);
        std::error_code ec;
        if (fs::is_symlink(bak, ec)) fs::remove(bak, ec);
        platform::writeFileReplacing(bak, bytes);
    } catch (const platform::FileError&) {
        // no backup this time; the project and the earlier backup are untouched
    }
}

void CKelDoc::OnAusschnittSpeichern()
{
    CAusschnittDialog dlg;
    dlg.m_Titel = TranslateCompound("Ausschnitt speichern unter");
    const CZOOMRECT& r = m_MarkierRechteck;
    if (r.GetErsteSpalte() == -1 || r.GetErsteZeile() == -1 || r.GetLetzteSpalte() == -1 || r.GetLetzteZeile() == -1) {
        ShowFileMessage("Kein Projektbereich definiert !", MessageIcon::warning);
        return;
    }
    if (dlg.DoModal() == IDOK && !dlg.m_Pfad.empty()) AuswahlSpeichern(dlg.m_Pfad);
}
