// The document operations that call into the project files (option.ini, saving): kept apart so
// that code using only the rest of the document links without the project files.
#include <algorithm>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"

BOOL CKelDoc::OnNewDocument() {
    m_strPathName.clear();
    m_bModified = FALSE;

    SetProjectOptionDefaults();

    AllocateCellMatrices();
    const int n = std::min(g_maxGridLines, kCellStride);
    g_CellMaterial.Fill(0, n);
    g_CellCouplingY.Fill(0.0, n);
    g_CellCouplingX.Fill(0.0, n);
    g_CellVapourCouplingY.Fill(0.0, n);
    g_CellVapourCouplingX.Fill(0.0, n);

    m_SpaltenKoord.RemoveAll();
    m_ZeilenKoord.RemoveAll();
    m_SpaltenKoord.AddSortiert(0);
    m_ZeilenKoord.AddSortiert(0);
    m_SpaltenKoord.AddSortiert(kGridEndMarker);
    m_ZeilenKoord.AddSortiert(kGridEndMarker);

    CadLinienLeeren();
    m_LayerNamen.RemoveAll();

    EnsureSystemMaterialien();
    // The drawing list runs parallel to the material table; a document that never loaded a
    // project has no entries for the reserved materials yet.
    while (m_FuellArt.GetSize() < g_ProjectMaterials.GetSize()) {
        const std::string name = g_ProjectMaterials.GetMaterialName(m_FuellArt.GetSize());
        m_FuellArt.Add(name == g_strND ? 3 : name == g_strAdiabat ? 2 : 0);
    }

    m_Texte.DeleteAllTexte();

    m_MarkierRechteck.Reset();
    m_ZoomFenster.Reset();

    m_Raster = kDefaultRaster;

    g_HatchBitmaps = {202, 195, 196, 197, 198, 199, 200, 201, 203, 204, 205,
                      206, 207, 208, 209, 210, 211, 212, 213, 214, 216};

    ReadOptionIni();
    return TRUE;
}

int CKelDoc::AutosaveAusfuehren() {
    if (m_Autosave != 1) return 1;
    m_bUndoSpeichern = 1;
    const int result = OnSaveDocument(m_AutosaveDatei);
    m_bUndoSpeichern = 0;
    return result;
}
