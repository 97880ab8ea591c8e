/*
 * Pins down how the material table answers good and bad indices, and how a document adds its two
 * system materials. Getters return neutral values, while setters differ: some throw and some do
 * nothing. The system materials go into the global g_ProjectMaterials, so that test empties it
 * before and after.
 */
#include <gtest/gtest.h>

#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

namespace {
// The ten numbers from 0.16 on are WTK1 to WTK10, which makes WTK6 50 and WTK8 0.9. The three
// MATWERT are locals, yet the tests read their values from the table after this function has
// returned.
void AddSolid(CMaterialTable& t, const std::string& name, int nummer) {
    const MATWERT transport{0.16, 1}, temperatur{20.0, 2}, leistung{0.0, 1};
    t.AddMaterial(name, "Gruppe", "Bemerkung", &transport, &temperatur, &leistung, 0x00FF00, nummer, 1.5, 2.5,
                  0.16, 0.001, 1200, 0, 1000, 50, 40, 0.9, 0, 0, 1, 3);
}
} // namespace

TEST(MaterialTable, GettersGiveNeutralValuesForBadIndices) {
    CMaterialTable t;
    AddSolid(t, "PVC", 7);
    const int n = t.GetSize();
    // Tries the index just before the first entry and the one just after the last.
    for (int i : {-1, n}) {
        EXPECT_EQ(t.GetMaterialName(i), "");
        EXPECT_EQ(t.GetMaterialGruppe(i), "");
        EXPECT_EQ(t.GetMaterialBemerkung(i), "");
        EXPECT_EQ(t.GetMaterialWaermetransport(i), nullptr);
        EXPECT_EQ(t.GetMaterialTemperatur(i), nullptr);
        EXPECT_EQ(t.GetMaterialWaermeleistung(i), nullptr);
        EXPECT_EQ(t.GetMaterialFarbe(i), -4);
        EXPECT_EQ(t.GetMaterialNummer(i), -4);
        EXPECT_EQ(t.GetMaterialQ(i), -4.0);
        EXPECT_EQ(t.GetMaterialWTK6(i), -4.0);
        EXPECT_EQ(t.GetMaterialWTK10(i), -4.0);
        EXPECT_EQ(t.GetMaterialZusatzwert(i), -4);
        EXPECT_EQ(t.GetMaterialSchraffur(i), -4);
        EXPECT_EQ(t.GetAt(i), nullptr);
    }
    EXPECT_EQ(t.GetMaterialNummer(0), 7);
    EXPECT_EQ(t.GetMaterialSchraffur(0), 3);
    EXPECT_EQ(t.GetMaterialWTK8(0), 0.9);
}

TEST(MaterialTable, PropertySettersRaiseForBadIndicesAndChangeNothing) {
    CMaterialTable t;
    AddSolid(t, "PVC", 7);
    const int n = t.GetSize();
    EXPECT_THROW(t.SetMaterialWTK6(n, 1.0), CInvalidArgException);
    EXPECT_THROW(t.SetMaterialWTK1(-1, 1.0), CInvalidArgException);
    EXPECT_THROW(t.SetMaterialWTK2(n, 1.0), CInvalidArgException);
    EXPECT_THROW(t.SetMaterialWTK7(n, 1.0), CInvalidArgException);
    EXPECT_EQ(t.GetMaterialWTK6(0), 50.0);
    const MATWERT neu{9.0, 2};
    // Unlike the WTK setters, this one ignores a bad index without throwing.
    t.SetMaterialWaermetransport(n, &neu); // nothing happens
    EXPECT_EQ(t.GetMaterialWaermetransport(0)->m_Wert, 0.16);

    // WTK1 and the heat transport value both start at 0.16 but are stored apart, so changing one
    // leaves the other.
    t.SetMaterialWTK1(0, 0.5);
    EXPECT_EQ(t.GetMaterialWTK1(0), 0.5);
    EXPECT_EQ(t.GetMaterialWaermetransport(0)->m_Wert, 0.16); // the calculation's conductivity stays
    t.SetMaterialWaermetransport(0, &neu);
    EXPECT_EQ(t.GetMaterialWaermetransport(0)->m_Typ, 2);
}

TEST(MaterialTable, RecordsAndLookups) {
    CMaterialTable t;
    AddSolid(t, "PVC", 7);
    const CMATERIAL* m = t.GetAt(0);
    EXPECT_EQ(m->m_Flaeche, 1.5);
    EXPECT_EQ(m->m_Q, 2.5);
    EXPECT_EQ(m->m_Dampfstrom, 0.0);
    EXPECT_EQ(m->m_Tauwasser, 0.0);
    // Answers 1 for found, not the index, which is 0 here; FindMaterialNummer below does give the
    // index, or -1.
    EXPECT_EQ(t.ContainsMaterialName("PVC"), 1);
    EXPECT_EQ(t.ContainsMaterialName("pvc"), 0);
    EXPECT_EQ(t.FindMaterialNummer(7), 0);
    EXPECT_EQ(t.FindMaterialNummer(8), -1);
    EXPECT_THROW(t.RemoveAt(1), CInvalidArgException);
    t.RemoveAt(0);
    EXPECT_EQ(t.GetSize(), 0);
}

TEST(SystemMaterials, AddedOnceAndOnlyWhenMissing) {
    g_ProjectMaterials.RemoveAll();
    CKelDoc doc;
    doc.EnsureSystemMaterialien();
    doc.EnsureSystemMaterialien();
    ASSERT_EQ(g_ProjectMaterials.GetSize(), 2);
    const CMATERIAL* nd = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(0));
    const CMATERIAL* adiabat = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(-1));
    // A number that is not found gives index -1, for which GetAt returns null; stopping here keeps
    // the lines below from dereferencing it.
    ASSERT_TRUE(nd && adiabat);
    EXPECT_EQ(nd->m_Name, g_strND);
    EXPECT_EQ(nd->m_Farbe, 0xFFFFFFu);
    EXPECT_EQ(nd->m_Waermetransport.m_Typ, 0);
    EXPECT_EQ(nd->m_Schraffur, 0);
    EXPECT_EQ(adiabat->m_Name, g_strAdiabat);
    EXPECT_EQ(adiabat->m_Waermetransport.m_Wert, 1e30);
    EXPECT_EQ(adiabat->m_Waermetransport.m_Typ, 2);
    EXPECT_EQ(adiabat->m_Temperatur.m_Typ, 1);
    EXPECT_EQ(adiabat->m_Waermeleistung.m_Typ, 4);
    EXPECT_EQ(adiabat->m_Schraffur, 1);
    EXPECT_EQ(adiabat->m_Aenderbar, 1);

    // Takes out the entry at index 1, the adiabatic one, and puts a material with number 1 in its
    // place. Only the missing system material may then be appended, at index 2.
    g_ProjectMaterials.RemoveAt(1);
    AddSolid(g_ProjectMaterials, "PVC", 1);
    doc.EnsureSystemMaterialien();
    ASSERT_EQ(g_ProjectMaterials.GetSize(), 3);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(2), g_strAdiabat);
    g_ProjectMaterials.RemoveAll();
}
