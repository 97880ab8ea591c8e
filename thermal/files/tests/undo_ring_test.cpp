/*
 * Drives SaveUndo and Undo of the document and watches the ring through two globals: g_UndoAnzahl
 * counts the snapshots that can be undone, g_UndoIndex is the slot the next one goes to. States
 * are compared as the bytes of a saved project, so a difference in whatever the save writes shows
 * up. The tests also look for the snapshot files on disk, which come and go with the ring.
 */
#include "thermal/files/document_files.h"
#include "thermal/files/tests/project_fixture.h"

using namespace tarnix::files;
using namespace tarnix::files::testing;

namespace {

class UndoRing : public ProjectTest {
protected:
    // One edit: a new column line and a cell material that tell the states apart.
    void edit(int k)
    {
        doc->m_SpaltenKoord.AddSortiert(100 * (k + 1));
        if (doc->m_ZeilenKoord.GetSize() == 2) doc->m_ZeilenKoord.AddSortiert(100);
        g_CellMaterial[0][0] = k;
    }
    std::string state(const char* name = "zustand.f2d")
    {
        doc->m_bUndoSpeichern = 1; // a save that leaves display and selection alone
        std::string s = saved(*doc, name);
        doc->m_bUndoSpeichern = 0;
        return s;
    }
};

} // namespace

TEST_F(UndoRing, ThirtyOneSnapshotsThenThirtyUndosRestoreEveryState)
{
    doc->SetPathName(dir + "haus.f2d");
    std::vector<std::string> states;
    // states[k] is taken before edit k. The 31st save wraps into slot 0 and overwrites the
    // snapshot of states[0], so the undos go back from states[30] to states[1] and no further.
    for (int k = 0; k < 31; ++k) {
        states.push_back(state());
        doc->SaveUndo();
        edit(k);
    }
    EXPECT_EQ(g_UndoAnzahl, 30);
    EXPECT_EQ(g_UndoIndex, 1); // slots 0..29, then 0 again
    for (int k = 30; k >= 1; --k) {
        SCOPED_TRACE(k);
        doc->Undo();
        EXPECT_EQ(state(), states[k]);
        EXPECT_EQ(doc->GetPathName(), dir + "haus.f2d");
        EXPECT_TRUE(doc->IsModified());
    }
    EXPECT_TRUE(messages().empty());
    const std::string last = state();
    doc->Undo(); // the 31st: the oldest snapshot was overwritten by the ring
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Funktion wird fuer den zuletzt eingegebenen Befehl nicht unterstuetzt!");
    EXPECT_EQ(state(), last);
}

TEST_F(UndoRing, SnapshotsLiveInTheProcessFolderAndFollowTheRing)
{
    doc->SaveUndo();
    doc->SaveUndo();
    EXPECT_TRUE(std::filesystem::exists(platform::processTempFolder() + "__undo0.tmp"));
    EXPECT_TRUE(std::filesystem::exists(platform::processTempFolder() + "__undo1.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir + "__undo0.tmp"));
    doc->Undo();
    EXPECT_FALSE(std::filesystem::exists(platform::processTempFolder() + "__undo1.tmp")); // an undo deletes its file
    doc->SaveUndo();
    EXPECT_EQ(g_UndoIndex, 2); // the next snapshot went to slot 1 again
    EXPECT_EQ(g_UndoAnzahl, 2);

    // g_bKeinUndo and the /auto argument each suppress a snapshot; the first is put back before
    // the second is tried, so that each is tested alone.
    g_bKeinUndo = 1;
    doc->SaveUndo();
    EXPECT_EQ(g_UndoAnzahl, 2);
    g_bKeinUndo = 0;
    SetFirstCommandLineArgument("/auto");
    doc->SaveUndo();
    EXPECT_EQ(g_UndoAnzahl, 2);
    SetFirstCommandLineArgument("");
}

TEST_F(UndoRing, UndoKeepsAutosaveLastFileAndTheRing)
{
    edit(1);
    ASSERT_TRUE(doc->OnSaveDocument(dir + "a.f2d"));
    ASSERT_TRUE(OpenProjectFile(*doc, dir + "a.f2d"));
    // Put there after the open, so that a missing file further down can be blamed on the undo.
    writeBytes(dir + "~a.f2d", "autosave");
    doc->SaveUndo();
    edit(2);
    doc->SaveUndo();
    edit(3);
    // The last snapshot was taken after edit(2) and before edit(3), so the cell goes back from 3
    // to 2 and one snapshot is left.
    doc->Undo();
    EXPECT_TRUE(std::filesystem::exists(dir + "~a.f2d"));
    EXPECT_EQ(doc->m_AutosaveDatei, dir + "~a.f2d");
    EXPECT_EQ(g_UndoAnzahl, 1);
    EXPECT_EQ(g_CellMaterial[0][0], 2);

    // Another project drops the ring and its files.
    ASSERT_TRUE(OpenProjectFile(*doc, dir + "a.f2d"));
    EXPECT_EQ(g_UndoAnzahl, 0);
    EXPECT_FALSE(std::filesystem::exists(platform::processTempFolder() + "__undo0.tmp"));
}

TEST_F(UndoRing, AFailedSnapshotIsNotCounted)
{
    doc->m_SpaltenKoord.RemoveAll(); // no grid: the range cannot be written
    doc->SaveUndo();
    EXPECT_EQ(g_UndoAnzahl, 0);
    EXPECT_EQ(g_UndoIndex, 0);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(UndoRing, ANewProjectDropsTheRing)
{
    doc->SaveUndo();
    // Without a snapshot in the ring the zero below would prove nothing.
    ASSERT_EQ(g_UndoAnzahl, 1);
    EXPECT_TRUE(NewProject(*doc));
    EXPECT_EQ(g_UndoAnzahl, 0);
    EXPECT_FALSE(std::filesystem::exists(UndoSnapshotPath(0)));
}
