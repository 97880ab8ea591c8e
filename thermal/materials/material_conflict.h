// The material conflict dialog (dialog 193) of the object insertion: a material of the inserted
// project has the name of a project material with other values; keep the project's material or take
// the inserted one over under a new name.
#pragma once

#include "thermal/materials/dialog_controls.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

#include <array>
#include <string>

class CMATINKOMPATIBEL : public CModelDialog {
public:
    CMATINKOMPATIBEL(int projektIndex, std::string name, std::string gruppe, std::string bemerkung,
                     const MATWERT* transport, const MATWERT* temperatur, const MATWERT* leistung,
                     const std::array<double, 10>& wtk);

    // Fills both columns and the row labels; throws CInvalidArgException for a bad project index.
    void OnInitDialog();
    void OnBeibehalten();
    void OnUebernehmen();
    // Data exchange and the name checks; the dialog ends with IDOK or stays open.
    void OnOK();
    // Esc: ends without data exchange, the choice stays -1.
    void OnCancel() { m_EndResult = IDCANCEL; }
    bool DoDataExchange(bool save);

    int m_ProjektIndex;
    std::string m_Name, m_Gruppe, m_Bemerkung;
    const MATWERT* m_pTransport;
    const MATWERT* m_pTemperatur;
    const MATWERT* m_pLeistung;
    std::array<double, 10> m_WTK;
    std::string m_NeuerName = " ";
    int m_Auswahl = -1;

    materials::DialogControls m_Controls;
    int m_EndResult = materials::kDialogOpen;

    // Ids of the value controls: rows name, group, remark, heat transport, temperature, power,
    // WTK1..WTK10; left the project's material, right the inserted one.
    static const std::array<int, 16> kLeft;
    static const std::array<int, 16> kRight;
    static const std::array<int, 10> kRowLabels;
    static constexpr int kBeibehalten = 396, kUebernehmen = 397, kNeuerName = 355;
};
