// Material records and the two process-wide material tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "thermal/model/WinTypes.h"

// A value with its type code; copied as a whole.
struct MATWERT {
    double m_Wert = 0.0;
    short m_Typ = 0;
};

// static_cast<int>(value) == code for a code kept in a double field (a WTK switch), false for a
// value beyond int or NaN, which the cast would leave undefined.
bool TruncatesTo(double value, int code);

// One material. The archive and the database file write its fields explicitly.
class CMATERIAL {
public:
    CMATERIAL() = default;
    CMATERIAL(std::string name, std::string gruppe, std::string bemerkung, const MATWERT* waermetransport,
              const MATWERT* temperatur, const MATWERT* waermeleistung, COLORREF farbe, int nummer,
              double flaeche, double q, double wtk1, double wtk2, double wtk3, double wtk4, double wtk5,
              double wtk6, double wtk7, double wtk8, double wtk9, double wtk10, int aenderbar, int schraffur);
    virtual ~CMATERIAL() = default;

    std::string GetName() const { return m_Name; }
    std::string GetGruppe() const { return m_Gruppe; }
    std::string GetBemerkung() const { return m_Bemerkung; }

    std::string m_Name;
    std::string m_Gruppe;
    std::string m_Bemerkung;
    // Type 1 solid, 2 surface resistance, 3 air cavity (10077-2), 4 gas (673), 5 user-defined cavity.
    MATWERT m_Waermetransport;
    // Type 1 constant, 2 variable.
    MATWERT m_Temperatur;
    // Type 1 none, 2 volume power, 3 total power, 4 variable.
    MATWERT m_Waermeleistung;
    COLORREF m_Farbe = 0;
    // Number in the per-cell material matrix: 1..1000, 0 undefined, -1 adiabatic.
    int m_Nummer = 0;
    double m_Flaeche = 0.0;
    double m_Q = 0.0;
    double m_Dampfstrom = 0.0;
    double m_Tauwasser = 0.0;
    double m_WTK1 = 0.0;
    double m_WTK2 = 0.0;
    double m_WTK3 = 0.0;
    double m_WTK4 = 0.0;
    double m_WTK5 = 0.0;
    double m_WTK6 = 0.0;
    double m_WTK7 = 0.0;
    double m_WTK8 = 0.0;
    double m_WTK9 = 0.0;
    double m_WTK10 = 0.0;
    int m_Aenderbar = 1;
    // Hatch number 0..20.
    int m_Schraffur = 0;
};

// Lowest and highest ordinary project material number.
constexpr int kMinMaterialNummer = 1;
constexpr int kMaxMaterialNummer = 1000;

// A table of materials that owns its records. i is the index in the table, not the material
// number. Getters give a neutral value for a bad index; the four property setters raise
// CInvalidArgException. The accessors are also called as free functions taking the table first
// (GetMaterialName (list, i), FindMaterialNummer (list, n), ...) by the window and evaluation code.
class CMaterialTable {
public:
    CMaterialTable() = default;
    CMaterialTable(const CMaterialTable&) = delete;
    CMaterialTable& operator=(const CMaterialTable&) = delete;

    int GetSize() const { return static_cast<int>(m_Eintraege.size()); }
    // Record i, or null for a bad index.
    CMATERIAL* GetAt(int i) const;
    // Appends a record the table then owns.
    void Add(std::unique_ptr<CMATERIAL> material);
    // Deletes record i; a bad index raises.
    void RemoveAt(int i);
    // Deletes every record.
    void RemoveAll() { m_Eintraege.clear(); }

    void AddMaterial(std::string name, std::string gruppe, std::string bemerkung,
                     const MATWERT* waermetransport, const MATWERT* temperatur, const MATWERT* waermeleistung,
                     COLORREF farbe, int nummer, double flaeche, double q, double wtk1, double wtk2,
                     double wtk3, double wtk4, double wtk5, double wtk6, double wtk7, double wtk8,
                     double wtk9, double wtk10, int aenderbar, int schraffur);

    std::string GetMaterialName(int i) const;
    std::string GetMaterialGruppe(int i) const;
    std::string GetMaterialBemerkung(int i) const;
    MATWERT* GetMaterialWaermetransport(int i) const;
    MATWERT* GetMaterialTemperatur(int i) const;
    MATWERT* GetMaterialWaermeleistung(int i) const;
    int GetMaterialFarbe(int i) const;
    int GetMaterialNummer(int i) const;
    double GetMaterialQ(int i) const;
    double GetMaterialWTK1(int i) const;
    double GetMaterialWTK2(int i) const;
    double GetMaterialWTK3(int i) const;
    double GetMaterialWTK4(int i) const;
    double GetMaterialWTK5(int i) const;
    double GetMaterialWTK6(int i) const;
    double GetMaterialWTK7(int i) const;
    double GetMaterialWTK8(int i) const;
    double GetMaterialWTK9(int i) const;
    double GetMaterialWTK10(int i) const;
    // The changeable flag.
    int GetMaterialZusatzwert(int i) const;
    int GetMaterialSchraffur(int i) const;

    // Does nothing for a bad index.
    void SetMaterialWaermetransport(int i, const MATWERT* wert);
    // Raise CInvalidArgException for a bad index.
    void SetMaterialWTK1(int i, double v);
    void SetMaterialWTK2(int i, double v);
    void SetMaterialWTK6(int i, double v);
    void SetMaterialWTK7(int i, double v);

    // Exact, case-sensitive name comparison.
    int ContainsMaterialName(const std::string& name) const;
    // Index of the first entry with number n, -1 when none.
    int FindMaterialNummer(int n) const;

private:
    std::vector<std::unique_ptr<CMATERIAL>> m_Eintraege;
};

// The materials of the open project, in the order added.
extern CMaterialTable g_ProjectMaterials;
// The global material database.
extern CMaterialTable g_DatabaseMaterials;

// The three texts of a record of the material CSV import.
struct CMaterialTexte {
    std::string m_Name;
    std::string m_Gruppe;
    std::string m_Bemerkung;
};
