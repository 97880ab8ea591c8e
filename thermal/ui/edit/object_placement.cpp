// The moves and turns of an inserted object.
#include "thermal/ui/edit/object_placement.h"

#include <filesystem>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/edit/cell_fill.h"

namespace {

// These four wrappers give the document's move methods one common signature, so that Bewegen can
// take the direction as a plain function pointer.
int Links(CDlgObjektEinfuegen& d) {
    return d.m_pDoc->MoveMarkierungLinks();
}
int Rechts(CDlgObjektEinfuegen& d) {
    return d.m_pDoc->MoveMarkierungRechts();
}
int Oben(CDlgObjektEinfuegen& d) {
    return d.m_pDoc->MoveMarkierungOben();
}
int Unten(CDlgObjektEinfuegen& d) {
    return d.m_pDoc->MoveMarkierungUnten();
}

} // namespace

CObjektPlatzierung::CObjektPlatzierung(CDlgObjektEinfuegen& dialog, CKelView* view)
    : m_Dialog(dialog), m_pView(view) {}

// An empty path means that no turn has made a working copy. The error code form of remove is used
// so that a failed removal does not throw out of the destructor.
CObjektPlatzierung::~CObjektPlatzierung() {
    if (m_Arbeitskopie.empty()) return;
    std::error_code ec;
    std::filesystem::remove(m_Arbeitskopie, ec);
}

// The order matters: Undo takes the object out, the step moves the anchor, SaveUndo records the
// project without the object, and only then is it inserted again. If the snapshot came after the
// insertion, the next Undo would not remove the object.
void CObjektPlatzierung::Bewegen(int (*schritt)(CDlgObjektEinfuegen&), const char* meldung) {
    CKelDoc& doc = *m_Dialog.m_pDoc;
    doc.Undo();
    // A step returns -1 at the edge. After the message the rest still runs, because the object has
    // been taken out and must go back in.
    if (schritt(m_Dialog) == -1)
        platform::hostServices().messageBox(TranslateCompound(meldung), "Tarnix", platform::MessageButtons::Ok,
                                            platform::MessageIcon::None);
    doc.SaveUndo();
    doc.ObjektEinfuegen(m_Dialog.m_Pfad, false);
}

void CObjektPlatzierung::Links() {
    // The leading :: picks the free function above; without it the name would mean this member.
    Bewegen(::Links, "Linker Rand erreicht!");
}
void CObjektPlatzierung::Rechts() {
    Bewegen(::Rechts, "Rechter Rand erreicht!");
}
void CObjektPlatzierung::Oben() {
    Bewegen(::Oben, "Oberer Rand erreicht!");
}
void CObjektPlatzierung::Unten() {
    Bewegen(::Unten, "Unterer Rand erreicht!");
}

// Borrows the document itself for the turn: the project without the object is saved to a scratch
// archive, the object file is opened in its place, turned and saved, and the project is then
// loaded back and receives the turned object.
void CObjektPlatzierung::Drehen(int button) {
    CKelDoc& doc = *m_Dialog.m_pDoc;
    if (m_Arbeitskopie.empty()) {
        // the turns never write the user's file
        const std::string quelle = platform::resolvePath(m_Dialog.m_Pfad);
        m_Arbeitskopie = platform::processTempFolder() + "objekt" + GetDateiendung(quelle);
        std::error_code ec;
        std::filesystem::copy_file(quelle, m_Arbeitskopie, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            // With the path empty again, the next turn tries the copy anew and the destructor has
            // nothing to remove.
            m_Arbeitskopie.clear();
            return;
        }
        // From here on insertions and turns use the copy, so turns add up: two quarter turns the
        // same way give a half turn.
        m_Dialog.m_Pfad = m_Arbeitskopie;
    }
    // The document's path and the anchor are kept in locals, because opening the other files and
    // selecting cell 0, 0 replace them. The last selected cell is the anchor.
    const std::string pfad = doc.GetPathName();
    const int n = std::min(doc.m_SelSpalten.GetSize(), doc.m_SelZeilen.GetSize());
    if (n == 0) return;
    const int spalte = doc.m_SelSpalten.GetIndexAt(n - 1), zeile = doc.m_SelZeilen.GetIndexAt(n - 1);
    doc.Undo();
    // an archive, not the heat-only format, so that the project keeps its moisture data
    const std::string projekt = platform::processTempFolder() + "tmp.f2d";
    if (!doc.OnSaveDocument(projekt)) return;
    if (OpenKeepingProjectState(doc, m_Arbeitskopie)) {
        switch (button) {
        case 570: Doc2::Drehen270(&doc); break;
        case 571: Doc2::Drehen180(&doc); break;
        case 572: Doc2::Drehen90(&doc); break;
        case 573: Doc2::SpiegelnHorizontal(&doc); break;
        case 574: Doc2::SpiegelnVertikal(&doc); break;
        default: break;
        }
        cell_edit::CCellEditor ed(doc, nullptr, m_pView);
        // SelectOneCell refuses cells before the scroll origin, so the origin is set to 0 first.
        g_firstColumn = g_firstRow = 0;
        ed.SelectOneCell(0, 0);
        doc.OnSaveDocument(m_Arbeitskopie);
    }
    // Runs whether or not the object could be opened, so that the document holds the project
    // again.
    OpenKeepingProjectState(doc, projekt);
    std::error_code ec;
    std::filesystem::remove(projekt, ec);
    doc.SetPathName(pfad);
    // As in Bewegen, the snapshot lies between the project without the object and the insertion,
    // so the next step can take the object out.
    doc.SaveUndo();
    doc.m_SelSpalten.RemoveAll();
    doc.m_SelZeilen.RemoveAll();
    doc.m_SelSpalten.Add(static_cast<uint16_t>(spalte));
    doc.m_SelZeilen.Add(static_cast<uint16_t>(zeile));
    doc.ObjektEinfuegen(m_Dialog.m_Pfad, false);
    if (m_pView) m_pView->FitWholeProject();
}

void CObjektPlatzierung::OnOK() {
    // Unlike the moves and turns, this neither undoes nor takes a snapshot first.
    m_Dialog.m_pDoc->ObjektEinfuegen(m_Dialog.m_Pfad, true);
}
