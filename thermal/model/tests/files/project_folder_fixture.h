// A document in a private program folder with recorded host services and scripted dialogs, for
// the grid editing against the real project files; with a short report of archive differences.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/model/tests/support/program_folder.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"

// Equal bytes, or where the first difference lies.
inline ::testing::AssertionResult GleicheBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        ++k;
    auto umgebung = [k](const std::string& s) {
        std::string h;
        for (std::size_t i = k >= 8 ? k - 8 : 0; i < std::min(s.size(), k + 24); ++i) {
            char b[4];
            std::snprintf(b, sizeof b, "%02x ", static_cast<unsigned char>(s[i]));
            h += b;
        }
        return h;
    };
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at byte " << k << ": "
           << umgebung(a) << "/ " << umgebung(b);
}

class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDialogRunner(&m_Dialoge);
        g_bKeinUndo = 0;
        g_firstColumn = g_firstRow = 0;
        m_Doc = std::make_unique<CKelDoc>();
        ASSERT_TRUE(m_Doc->OnNewDocument());
    }
    void TearDown() override {
        m_Doc.reset();
        SetDialogRunner(nullptr);
        g_ProjectMaterials.RemoveAll();
        g_firstColumn = g_firstRow = 0;
    }

    // The archive as a save writes it, without touching display or selection.
    std::string Archiv() {
        m_Doc->m_bUndoSpeichern = 1;
        EXPECT_TRUE(m_Doc->OnSaveDocument(m_Dir + "zustand.f2d"));
        m_Doc->m_bUndoSpeichern = 0;
        return platform::readFileBytes(m_Dir + "zustand.f2d");
    }

    ProgramFolder m_Folder{"gridedit"};
    std::string& m_Dir = m_Folder.dir;
    platform::RecordingHostServices& m_Host = m_Folder.host;
    CHeadlessDialogRunner m_Dialoge;
    std::unique_ptr<CKelDoc> m_Doc;
};
