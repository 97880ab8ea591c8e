// The undo ring: before an editing command changes the project, the whole project is saved as a
// snapshot into the process's private temporary folder; "Rueckgaengig" loads the newest back.
#pragma once

#include <string>

class CKelDoc;

// Ring size (30), the slot the next snapshot takes (0..29) and the snapshots that can be undone.
extern int g_UndoMax;
extern int g_UndoIndex;
extern int g_UndoAnzahl;

// Snapshot file of a slot: "__undo" + slot + ".tmp" in the process's temporary folder.
std::string UndoSnapshotPath(int slot);

// True while CKelDoc::Undo opens a snapshot: the open then keeps the project's autosave copy,
// its last-file entry and the ring itself.
bool IsUndoSnapshotLoading();

// Opens a file the way a snapshot is opened: the project it replaces keeps its autosave copy,
// last-file entry and undo ring (the batch conversions use it for their files).
int OpenKeepingProjectState(CKelDoc& doc, const std::string& path);
// Saves the project to a file without the side effects of a user's save (display, selection,
// modified flag): for private working copies.
int SaveKeepingProjectState(CKelDoc& doc, const std::string& path);

// Forgets every snapshot (another project was opened or created) and deletes their files.
void DropUndoRing();

// The program's first command-line argument; under "/AUTO" (any case) no snapshot is written.
void SetFirstCommandLineArgument(const std::string& arg);
bool IsUnattendedAutoRun();
