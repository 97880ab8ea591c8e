// The window of dialog 253 "Objekt einfuegen": OK and Cancel, the two spin controls that move the
// inserted object cell by cell, and the turn and mirror buttons.
#pragma once

#include <QDialog>

#include "thermal/ui/edit/object_placement.h"

class CDlgObjektEinfuegen;
class CKelView;

class CObjektEinfuegenWindow : public QDialog {
public:
    CObjektEinfuegenWindow(CDlgObjektEinfuegen& logic, CKelView* view, QWidget* parent = nullptr);
    void accept() override;
    CObjektPlatzierung& Platzierung() { return m_Platzierung; }

private:
    CObjektPlatzierung m_Platzierung;
};
