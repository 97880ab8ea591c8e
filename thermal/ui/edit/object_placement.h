// Placing an inserted object (dialog 253 "Objekt einfuegen"): the object is already in the
// project at the first selected cell; every step takes it out again (the undo snapshot taken
// just before the insertion), moves the anchor cell or turns the object, takes a new snapshot
// and inserts it again. Turns work on a working copy of the object file in the process's private
// temporary folder, so the user's file is never written; the project goes through a scratch
// archive there as well. The working copy is removed when the placement ends.
#pragma once

#include <string>

class CDlgObjektEinfuegen;
class CKelView;

class CObjektPlatzierung {
public:
    CObjektPlatzierung(CDlgObjektEinfuegen& dialog, CKelView* view);
    ~CObjektPlatzierung();
    CObjektPlatzierung(const CObjektPlatzierung&) = delete;
    CObjektPlatzierung& operator=(const CObjektPlatzierung&) = delete;

    // The spin steps; at the edge a message and the object stays.
    void Links();
    void Rechts();
    void Oben();
    void Unten();
    // Buttons 570 "90 °", 571 "180°", 572 "270°", 573 "Horizontal", 574 "Vertikal".
    void Drehen(int button);
    // OK: the object once more at the current anchor, with the material question.
    void OnOK();

private:
    void Bewegen(int (*schritt)(CDlgObjektEinfuegen&), const char* meldung);
    CDlgObjektEinfuegen& m_Dialog;
    CKelView* m_pView;
    std::string m_Arbeitskopie;
};
