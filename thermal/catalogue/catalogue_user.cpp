// The catalogue user window: building the detail from its template, filling the rows from the
// script and writing the user's values into the detail's scripts.
#include "thermal/catalogue/catalogue_user.h"

#include <cstdlib>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

namespace {

std::string OhneBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Zahl(double wert, int stellen) {
    // A conductivity keeps the digits it needs; temperatures and thicknesses have fixed decimals.
    return OhneBlanks(stellen == 3 ? FormatDefValue(wert, 3) : platform::formatC("%5.*lf", stellen, wert));
}

} // namespace

CEditorZKW_User::CEditorZKW_User(CKelDoc* doc, const std::string& projekt)
    : m_strIsoProjekt(projekt), m_strWbProjekt(ToBridgeVariantName(projekt)),
      m_strIsoDef(ChangeDateiendung(m_strIsoProjekt, ".def")), m_strWbDef(ChangeDateiendung(m_strWbProjekt, ".def")),
      m_pDoc(doc), m_pZkw(std::make_unique<Czkw>(doc)), m_Exit([](int code) { ExitProgram(code); }) {}

std::array<CDefLines*, 4> CEditorZKW_User::Listen() {
    return {&m_pZkw->m_DefZeilen, &m_pZkw->m_EditorZeilen1, &m_pZkw->m_EditorZeilen2, &m_pZkw->m_EditorZeilen3};
}

std::array<std::string*, 4> CEditorZKW_User::Pfade() {
    return {&m_strIsoDef, &m_strWbDef, &m_strIsoObjektDef, &m_strWbObjektDef};
}

void CEditorZKW_User::FillMaterialCombo() const {
    if (!g_pMainFrame) return;
    g_pMainFrame->ClearMaterialCombo();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        g_pMainFrame->AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
}

void CEditorZKW_User::OnInitDialog() {
    Build();
}

void CEditorZKW_User::Build() {
    if (m_pDoc->OnOpenDocument(m_strIsoProjekt)) m_pDoc->SetPathName(m_strIsoProjekt);
    FillMaterialCombo();
    m_pDoc->UpdateAllViews(nullptr, 1);

    const std::string pfad = m_pDoc->GetPathName();
    const std::string vorlage = GetProgrammPfad() + "Vorlagen\\" + GetDateiname(pfad);
    m_pDoc->OnNewDocument();
    if (DateiExistiert(vorlage)) {
        try {
            platform::writeFileReplacing(platform::resolvePath(pfad),
                                         platform::readFileBytes(platform::resolvePath(vorlage)));
        } catch (const std::exception&) {
            m_pZkw->AddProtocolLine(vorlage + " konnte nicht kopiert werden.");
        }
    }
    if (m_pDoc->OnOpenDocument(pfad)) m_pDoc->SetPathName(pfad);

    m_pZkw->ModifyTarnixFile(m_strIsoDef, 0);
    m_pDoc->Minimalgitter();

    const auto listen = Listen();
    m_Gelesen[0] = m_pZkw->ReadDefFile(m_strIsoDef, *listen[0]) == 1;
    m_Gelesen[1] = m_pZkw->ReadDefFile(m_strWbDef, *listen[1]) == 1;
    m_pDoc->UpdateAllViews(nullptr, 1);
    const std::string ordner = GetVerzeichnis(m_strIsoDef);
    m_strIsoObjektDef = GetObjectDefName(*listen[0]);
    m_strWbObjektDef = GetObjectDefName(*listen[1]);
    for (int i : {2, 3}) {
        std::string& objekt = *Pfade()[i];
        m_Gelesen[i] = false;
        listen[i]->clear();
        if (objekt.empty()) continue;
        objekt = ordner + objekt;
        m_Gelesen[i] = m_pZkw->ReadDefFile(objekt, *listen[i]) == 1;
    }
    FillFromScript();
}

bool CEditorZKW_User::IsNewBoundaryName(const std::string& key) const {
    for (const Zeile& z : m_Raender)
        if (!z.label.empty() && z.label == key) return false;
    return true;
}

bool CEditorZKW_User::IsNewMaterialName(const std::string& key) const {
    for (const Zeile& z : m_Materialien)
        if (!z.label.empty() && z.label == key) return false;
    return true;
}

void CEditorZKW_User::FillFromScript() {
    int b = 0, m = 0;
    std::string key;
    // The block of the last M record: 0 none or passed over, 1 a boundary condition, 2 a material.
    int block = 0;
    try {
        for (const std::string& z : m_pZkw->m_DefZeilen) {
            const std::string typ = GetDefField(z, 1);
            if (typ == "M") {
                key = GetDefField(z, 3);
                block = 0;
                if (m_pZkw->IsBoundaryMaterial(GetDefField(z, 2))) {
                    if (!IsNewBoundaryName(key)) continue;
                    if (++b == kRaender + 1) return;
                    block = 1;
                } else {
                    if (!IsNewMaterialName(key)) continue;
                    if (++m == kMaterialien + 1) return;
                    Zeile& zeile = m_Materialien[m - 1];
                    zeile.sichtbar = true;
                    zeile.label = key;
                    block = 2;
                }
            } else if (typ == "L" && block == 2) {
                Zeile& zeile = m_Materialien[m - 1];
                zeile.wert1Sichtbar = true;
                zeile.wert1 = zeile.wert1Gefuellt = Zahl(platform::atofC(GetDefField(z, 2)), 3);
            } else if (typ == "D" && block == 2) {
                Zeile& zeile = m_Materialien[m - 1];
                zeile.wert2Sichtbar = true;
                zeile.wert2 = zeile.wert2Gefuellt = Zahl(platform::atofC(GetDefField(z, 2)), 1);
            } else if (typ == "T" && block == 1) {
                Zeile& zeile = m_Raender[b - 1];
                zeile.sichtbar = true;
                zeile.label = key;
                zeile.wert1Sichtbar = true;
                zeile.wert1 = zeile.wert1Gefuellt = Zahl(platform::atofC(GetDefField(z, 2)), 2);
            }
        }
    } catch (const std::exception&) {
        // the rows filled so far stay
    }
}

void CEditorZKW_User::ClearLabels() {
    for (Zeile& z : m_Raender)
        z.label.clear();
    for (Zeile& z : m_Materialien)
        z.label.clear();
}

bool CEditorZKW_User::CheckNumber(const std::string& text, const std::string& gefuellt, bool negativ, int stellen,
                                  int edit, std::string& wert) {
    wert.clear();
    const std::string t = OhneBlanks(text);
    if (t.empty() || t == gefuellt) return true;
    size_t gelesen = 0;
    const double v = platform::strtodC(t, &gelesen);
    if (gelesen != t.size() || (v < 0.0 && !negativ)) {
        platform::hostServices().messageBox(TranslateCompound("Geben Sie einen gültigen Wert ein."), "tarnix2");
        m_FehlerEdit = edit;
        return false;
    }
    wert = Zahl(v, stellen);
    return true;
}

bool CEditorZKW_User::TakeBoundaryRow(int i) {
    const Zeile& z = m_Raender[i];
    if (!z.sichtbar) return true;
    std::string t;
    if (z.wert1Sichtbar && !CheckNumber(z.wert1, z.wert1Gefuellt, true, 2, kRandEdit[i], t)) return false;
    if (t.empty()) return true;
    const auto listen = Listen();
    for (int l = 0; l < 4; ++l)
        if (m_Gelesen[l]) m_pZkw->EditRandbedingung(z.label, t, *listen[l]);
    return true;
}

bool CEditorZKW_User::TakeMaterialRow(int i) {
    const Zeile& z = m_Materialien[i];
    if (!z.sichtbar) return true;
    std::string lambda, dicke;
    if (z.wert1Sichtbar && !CheckNumber(z.wert1, z.wert1Gefuellt, false, 3, LambdaEdit(i), lambda)) return false;
    if (z.wert2Sichtbar && !CheckNumber(z.wert2, z.wert2Gefuellt, false, 1, DickeEdit(i), dicke)) return false;
    if (lambda.empty() && dicke.empty()) return true;
    const auto listen = Listen();
    for (int l = 0; l < 4; ++l)
        if (m_Gelesen[l]) m_pZkw->EditMaterial(z.label, dicke, lambda, *listen[l]);
    return true;
}

int CEditorZKW_User::TakeValues() {
    m_FehlerEdit = 0;
    // Every value is checked before the first one is applied, so a refused value changes nothing.
    std::string wert;
    for (int i = 0; i < kRaender; ++i) {
        const Zeile& z = m_Raender[i];
        if (z.sichtbar && z.wert1Sichtbar && !CheckNumber(z.wert1, z.wert1Gefuellt, true, 2, kRandEdit[i], wert))
            return 0;
    }
    for (int i = 0; i < kMaterialien; ++i) {
        const Zeile& z = m_Materialien[i];
        if (!z.sichtbar) continue;
        if (z.wert1Sichtbar && !CheckNumber(z.wert1, z.wert1Gefuellt, false, 3, LambdaEdit(i), wert)) return 0;
        if (z.wert2Sichtbar && !CheckNumber(z.wert2, z.wert2Gefuellt, false, 1, DickeEdit(i), wert)) return 0;
    }
    for (int i = 0; i < kRaender; ++i)
        TakeBoundaryRow(i);
    for (int i = 0; i < kMaterialien; ++i)
        TakeMaterialRow(i);
    const auto listen = Listen();
    const auto pfade = Pfade();
    for (int l = 0; l < 4; ++l) {
        if (!m_Gelesen[l]) continue;
        RemoveResultLines(*listen[l]);
        RemoveEmptyLines(*listen[l]);
        RemoveInsertedLines(*listen[l]);
        m_pZkw->WriteDefFile(*pfade[l], *listen[l]);
    }
    return 1;
}

void CEditorZKW_User::OnUebernehmen() {
    if (TakeValues() != 1) return;
    ClearLabels();
    Build();
}

void CEditorZKW_User::OnOK() {
    if (TakeValues() == 1) m_Exit(0);
}

void CEditorZKW_User::OnAbbrechen() {
    m_Exit(0);
}

void CEditorZKW_User::OnVorlage() {
    m_pZkw->LoadDetailTemplate();
    ClearLabels();
    Build();
}

void CEditorZKW_User::OnProjekt() {
    m_pZkw->LoadDetailTemplate();
    m_pZkw->ApplyMaterialFile();
    ClearLabels();
    Build();
}
