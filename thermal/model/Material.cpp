#include "thermal/model/Material.h"

#include "thermal/model/ModelErrors.h"

#include <cmath>

CMaterialTable g_ProjectMaterials;
CMaterialTable g_DatabaseMaterials;

CMATERIAL::CMATERIAL(std::string name, std::string gruppe, std::string bemerkung,
                     const MATWERT* waermetransport, const MATWERT* temperatur, const MATWERT* waermeleistung,
                     COLORREF farbe, int nummer, double flaeche, double q, double wtk1, double wtk2,
                     double wtk3, double wtk4, double wtk5, double wtk6, double wtk7, double wtk8,
                     double wtk9, double wtk10, int aenderbar, int schraffur)
    : m_Name(std::move(name)), m_Gruppe(std::move(gruppe)), m_Bemerkung(std::move(bemerkung)),
      m_Waermetransport(waermetransport ? *waermetransport : MATWERT{}),
      m_Temperatur(temperatur ? *temperatur : MATWERT{}),
      m_Waermeleistung(waermeleistung ? *waermeleistung : MATWERT{}), m_Farbe(farbe), m_Nummer(nummer),
      m_Flaeche(flaeche), m_Q(q), m_WTK1(wtk1), m_WTK2(wtk2), m_WTK3(wtk3), m_WTK4(wtk4), m_WTK5(wtk5),
      m_WTK6(wtk6), m_WTK7(wtk7), m_WTK8(wtk8), m_WTK9(wtk9), m_WTK10(wtk10), m_Aenderbar(aenderbar),
      m_Schraffur(schraffur) {}

CMATERIAL* CMaterialTable::GetAt(int i) const {
    if (i < 0 || i >= GetSize()) return nullptr;
    return m_Eintraege[static_cast<size_t>(i)].get();
}

void CMaterialTable::Add(std::unique_ptr<CMATERIAL> material) {
    if (material) m_Eintraege.push_back(std::move(material));
}

void CMaterialTable::RemoveAt(int i) {
    if (i < 0 || i >= GetSize()) ThrowInvalidArg("RemoveAt");
    m_Eintraege.erase(m_Eintraege.begin() + i);
}

void CMaterialTable::AddMaterial(std::string name, std::string gruppe, std::string bemerkung,
                                 const MATWERT* waermetransport, const MATWERT* temperatur,
                                 const MATWERT* waermeleistung, COLORREF farbe, int nummer, double flaeche,
                                 double q, double wtk1, double wtk2, double wtk3, double wtk4, double wtk5,
                                 double wtk6, double wtk7, double wtk8, double wtk9, double wtk10,
                                 int aenderbar, int schraffur) {
    m_Eintraege.push_back(
        std::make_unique<CMATERIAL>(std::move(name), std::move(gruppe), std::move(bemerkung), waermetransport,
                                    temperatur, waermeleistung, farbe, nummer, flaeche, q, wtk1, wtk2, wtk3,
                                    wtk4, wtk5, wtk6, wtk7, wtk8, wtk9, wtk10, aenderbar, schraffur));
}

std::string CMaterialTable::GetMaterialName(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Name : std::string();
}
std::string CMaterialTable::GetMaterialGruppe(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Gruppe : std::string();
}
std::string CMaterialTable::GetMaterialBemerkung(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Bemerkung : std::string();
}
MATWERT* CMaterialTable::GetMaterialWaermetransport(int i) const {
    CMATERIAL* m = GetAt(i);
    return m ? &m->m_Waermetransport : nullptr;
}
MATWERT* CMaterialTable::GetMaterialTemperatur(int i) const {
    CMATERIAL* m = GetAt(i);
    return m ? &m->m_Temperatur : nullptr;
}
MATWERT* CMaterialTable::GetMaterialWaermeleistung(int i) const {
    CMATERIAL* m = GetAt(i);
    return m ? &m->m_Waermeleistung : nullptr;
}
int CMaterialTable::GetMaterialFarbe(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? static_cast<int>(m->m_Farbe) : -4;
}
int CMaterialTable::GetMaterialNummer(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Nummer : -4;
}
double CMaterialTable::GetMaterialQ(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Q : -4.0;
}

#define WTK_GETTER(n)                                                                                        \
    double CMaterialTable::GetMaterialWTK##n(int i) const {                                                  \
        const CMATERIAL* m = GetAt(i);                                                                       \
        return m ? m->m_WTK##n : -4.0;                                                                       \
    }
WTK_GETTER(1)
WTK_GETTER(2)
WTK_GETTER(3)
WTK_GETTER(4)
WTK_GETTER(5)
WTK_GETTER(6)
WTK_GETTER(7)
WTK_GETTER(8)
WTK_GETTER(9)
WTK_GETTER(10)
#undef WTK_GETTER

int CMaterialTable::GetMaterialZusatzwert(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Aenderbar : -4;
}
int CMaterialTable::GetMaterialSchraffur(int i) const {
    const CMATERIAL* m = GetAt(i);
    return m ? m->m_Schraffur : -4;
}

void CMaterialTable::SetMaterialWaermetransport(int i, const MATWERT* wert) {
    CMATERIAL* m = GetAt(i);
    if (m && wert) m->m_Waermetransport = *wert;
}

#define WTK_SETTER(n)                                                                                        \
    void CMaterialTable::SetMaterialWTK##n(int i, double v) {                                                \
        CMATERIAL* m = GetAt(i);                                                                             \
        if (!m) ThrowInvalidArg("SetMaterialWTK" #n);                                                        \
        m->m_WTK##n = v;                                                                                     \
    }
WTK_SETTER(1)
WTK_SETTER(2)
WTK_SETTER(6)
WTK_SETTER(7)
#undef WTK_SETTER

int CMaterialTable::ContainsMaterialName(const std::string& name) const {
    for (const auto& m : m_Eintraege)
        if (m->m_Name == name) return 1;
    return 0;
}

int CMaterialTable::FindMaterialNummer(int n) const {
    for (int i = 0; i < GetSize(); ++i)
        if (m_Eintraege[static_cast<size_t>(i)]->m_Nummer == n) return i;
    return -1;
}

bool TruncatesTo(double value, int code) {
    return std::isfinite(value) && std::trunc(value) == code;
}
