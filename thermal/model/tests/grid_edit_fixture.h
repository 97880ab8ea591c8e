// A new document whose grid, cells and labels the grid-editing tests set up, with scripted dialogs
// and recorded host services.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/host_services.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/ZkwRecorder.h"

// Scroll origin, materials and the recorder's pointer and flag are globals that outlive a test, so
// they are reset both before and after it.
class GridEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ProjectMaterials.RemoveAll();
        g_maxGridLines = 1000;
        g_firstColumn = g_firstRow = 0;
        g_bKeinUndo = 0;
        g_bZkwEditorOffen = 0;
        g_pZkwEditor = nullptr;
        // Host and dialog runner go in before the document is created, so whatever it reports or
        // asks then already reaches the fakes.
        platform::setHostServices(&m_Host);
        SetDialogRunner(&m_Dialoge);
        ASSERT_TRUE(m_Doc.OnNewDocument());
        m_Doc.AddView(&m_View);
    }
    // The editor pointer usually leads to a local of the test body, which is gone by now, so it is
    // cleared along with the rest.
    void TearDown() override {
        m_Doc.RemoveView(&m_View);
        SetDialogRunner(nullptr);
        platform::setHostServices(nullptr);
        g_bZkwEditorOffen = 0;
        g_pZkwEditor = nullptr;
        g_firstColumn = g_firstRow = 0;
        g_ProjectMaterials.RemoveAll();
    }

    // Replaces the lines of an axis by the given ones (origin first, end marker added).
    static void SetLines(CGridLineArray& a, std::initializer_list<int> linien) {
        // Cells are not touched. The marker is an entry but bounds no cell: {0, 100, 300} makes
        // four entries and two cells, 1 mm and 2 mm wide.
        a.RemoveAll();
        for (int v : linien)
            a.AddSortiert(v);
        a.AddSortiert(kGridEndMarker);
    }
    // Drops the last entry, taken to be the end marker, so the array must not be empty.
    static std::vector<int> Lines(const CGridLineArray& a) {
        std::vector<int> v(a.Values().begin(), a.Values().end() - 1);
        return v;
    }
    // Indices count from the scroll origin: with g_firstColumn = 1, column 0 here is grid column
    // 1. Calls add up.
    void Select(int spalte, int zeile) {
        m_Doc.m_SelSpalten.Add(static_cast<uint16_t>(spalte));
        m_Doc.m_SelZeilen.Add(static_cast<uint16_t>(zeile));
    }
    // Materials of row r, over the grid's columns.
    std::vector<int> RowMaterials(int r = 0) const {
        std::vector<int> v;
        for (int c = 0; c < m_Doc.m_SpaltenKoord.GetZellenAnzahl(); ++c)
            v.push_back(g_CellMaterial[r][c]);
        return v;
    }
    std::vector<int> ColumnMaterials(int c = 0) const {
        std::vector<int> v;
        for (int r = 0; r < m_Doc.m_ZeilenKoord.GetZellenAnzahl(); ++r)
            v.push_back(g_CellMaterial[r][c]);
        return v;
    }
    void Label(int spalte, int zeile, int x = 0, int y = 0, const char* text = "t") {
        m_Doc.m_Texte.AddText(spalte, zeile, x, y, 1, 0, text, 0xFF0000, m_Doc.m_pLogFontBeschriftung.get(),
                              0, 0, 20.0, "Beton");
    }
    // Adds a project material of that number and heat-transport type.
    static void Material(int nummer, short typ, const char* name = "m") {
        // The type goes into the first value only; the other two keep type 1.
        const MATWERT w{1.0, typ}, t{20.0, 1}, l{0.0, 1};
        g_ProjectMaterials.AddMaterial(name, "", "", &w, &t, &l, 0, nummer, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 1, 0);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> v;
        for (const auto& c : m_Host.callsOf("messageBox"))
            v.push_back(c.message.text);
        return v;
    }

    // Declared first and so destroyed last, after the view, host and dialogs it works with;
    // TearDown has to detach those while they exist.
    CKelDoc m_Doc;
    CHeadlessView m_View;
    platform::RecordingHostServices m_Host;
    CHeadlessDialogRunner m_Dialoge;
};
