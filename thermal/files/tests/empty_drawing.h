// An empty grid, CAD line table and layer list for repeated DXF imports into one document.
#pragma once

#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"

namespace tarnix::files::fuzzing {

inline void ClearDrawing(CKelDoc& doc)
{
    for (CGridLineArray* a : {&doc.m_SpaltenKoord, &doc.m_ZeilenKoord}) {
        a->RemoveAll();
        a->AddSortiert(0);
        a->AddSortiert(kGridEndMarker);
    }
    CadLinienLeeren();
    doc.m_LayerNamen.RemoveAll();
}

} // namespace tarnix::files::fuzzing
