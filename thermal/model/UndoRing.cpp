/*
 * Keeps whole-project snapshots in numbered files and steps backwards through them on undo.
 * SaveUndo writes to the slot at g_UndoIndex and then advances; Undo steps back first and loads
 * that slot. The index and g_UndoAnzahl must change together, because the count alone tells which
 * slots still hold usable snapshots. Two flags, one for loading and one for saving, mark these
 * file operations as internal while the document's ordinary open and save code runs.
 */
#include "thermal/model/UndoRing.h"

#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/WindowServices.h"

#include "platform/host_services.h"
#include "platform/winpath.h"

#include <cctype>
#include <filesystem>

int g_UndoMax = 30;
int g_UndoIndex = 0;
int g_UndoAnzahl = 0;

namespace {

bool g_snapshotLoading = false;
std::string g_firstArgument;

void removeQuietly(const std::string& path)
{
    // The error_code overload reports failure without throwing, so a missing or locked file is
    // simply ignored.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

std::string UndoSnapshotPath(int slot)
{
    return platform::processTempFolder() + "__undo" + std::to_string(slot) + ".tmp";
}

bool IsUndoSnapshotLoading() { return g_snapshotLoading; }

int OpenKeepingProjectState(CKelDoc& doc, const std::string& path)
{
    // The earlier value is put back instead of false, so a nested call does not end the outer
    // one's loading state.
    const bool before = g_snapshotLoading;
    g_snapshotLoading = true;
    const BOOL loaded = doc.OnOpenDocument(path);
    g_snapshotLoading = before;
    return loaded;
}

int SaveKeepingProjectState(CKelDoc& doc, const std::string& path)
{
    const int before = doc.m_bUndoSpeichern;
    doc.m_bUndoSpeichern = 1;
    const BOOL saved = doc.OnSaveDocument(path);
    doc.m_bUndoSpeichern = before;
    return saved;
}

void DropUndoRing()
{
    // Goes through all slots whatever the count is, since used snapshots can lie anywhere in the
    // ring; slots without a file do no harm.
    for (int slot = 0; slot < g_UndoMax; ++slot) removeQuietly(UndoSnapshotPath(slot));
    g_UndoIndex = 0;
    g_UndoAnzahl = 0;
}

void SetFirstCommandLineArgument(const std::string& arg) { g_firstArgument = arg; }

bool IsUnattendedAutoRun()
{
    std::string a = g_firstArgument;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // The whole argument must match: "/auto" does, "/auto1" does not.
    for (auto& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return a == "/AUTO";
}

void CKelDoc::SaveUndo()
{
    if (g_bKeinUndo) return;
    if (IsUnattendedAutoRun()) return;
    const int before = m_bUndoSpeichern;
    m_bUndoSpeichern = 1;
    const BOOL saved = OnSaveDocument(UndoSnapshotPath(g_UndoIndex));
    m_bUndoSpeichern = before;
    // A snapshot that could not be written must not be undone later.
    if (!saved) return;
    // With 30 slots, index 29 wraps to 0. Once the count has reached 30 it stays there, and each
    // further snapshot overwrites the oldest.
    g_UndoIndex = (g_UndoIndex + 1) % g_UndoMax;
    if (g_UndoAnzahl < g_UndoMax) ++g_UndoAnzahl;
}

void CKelDoc::Undo()
{
    // Read before the snapshot is opened, so that the project's own path can be set again
    // afterwards.
    const std::string path = GetPathName();
    if (g_UndoAnzahl <= 0) {
        g_UndoAnzahl = 0;
        platform::hostServices().messageBox(
            TranslateCompound("Funktion wird fuer den zuletzt eingegebenen Befehl nicht unterstuetzt!"), "tarnix2",
            platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        return;
    }
    --g_UndoAnzahl;
    // Adding g_UndoMax before the modulo keeps the operand from going negative: from slot 0 it
    // gives (0 + 30 - 1) % 30 = 29.
    g_UndoIndex = (g_UndoIndex + g_UndoMax - 1) % g_UndoMax;

    const std::string snapshot = UndoSnapshotPath(g_UndoIndex);
    const BOOL loaded = OpenKeepingProjectState(*this, snapshot);
    // The file goes even when loading failed; the count has already dropped, so this step cannot
    // be repeated.
    removeQuietly(snapshot);
    if (CKelView* view = GetView()) view->OnUpdate(nullptr, 1, nullptr);
    if (!path.empty()) SetPathName(path);
    if (loaded) SetModifiedFlag(TRUE);
}
