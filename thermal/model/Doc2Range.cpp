// Resizing a range of columns or rows: the range is saved to a section file, resized there on
// its own and inserted again. The user's project file is never written: the project is kept in a
// private copy and comes back whole when a step fails.
#include <exception>
#include <filesystem>

#include "platform/winpath.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/ZkwRecorder.h"

namespace {

BereichEinfuegenFn& Einfuegen() {
    static BereichEinfuegenFn einfuegen;
    return einfuegen;
}

// Values the command changes for its duration and puts back.
template <typename T> class Behalte {
public:
    Behalte(T& wert, T neu) : m_Wert(wert), m_Alt(wert) { wert = neu; }
    ~Behalte() { m_Wert = m_Alt; }
    Behalte(const Behalte&) = delete;
    Behalte& operator=(const Behalte&) = delete;

private:
    T& m_Wert;
    T m_Alt;
};

void Spiegeln(CKelDoc& doc, int achse) {
    if (achse == 1) {
        doc.m_ZeilenKoord.SpiegelKoord();
        doc.ZellenSpiegelnVertikal();
    } else {
        doc.m_SpaltenKoord.SpiegelKoord();
        doc.ZellenSpiegelnHorizontal();
    }
}

} // namespace

void SetBereichEinfuegen(BereichEinfuegenFn einfuegen) {
    Einfuegen() = std::move(einfuegen);
}

int CKelDoc::BereichAendern(int a, int b, int c, int d, double mm, int achse) {
    const std::string projekt = GetPathName();
    const BOOL geaendert = IsModified();
    const CIndexList selSpalten = m_SelSpalten, selZeilen = m_SelZeilen;
    const std::string kopie = platform::processTempFolder() + "bereich_projekt.f2d";
    const std::string bereich = platform::processTempFolder() + "temp.f2d";
    if (!Einfuegen() || !SaveKeepingProjectState(*this, kopie)) return 0;

    struct Aufraeumen {
        std::string pfad;
        ~Aufraeumen() {
            std::error_code ec;
            std::filesystem::remove(pfad, ec);
        }
    } kopieWeg{kopie};
    Behalte<int> keinUndo(g_bKeinUndo, 1);
    // The selection designates grid cells while the command runs.
    Behalte<int> ersteSpalte(g_firstColumn, 0), ersteZeile(g_firstRow, 0);
    bool projektOffen = true;
    auto zurueck = [&] {
        if (!projektOffen) OpenKeepingProjectState(*this, kopie);
        SetPathName(projekt);
        SetModifiedFlag(geaendert);
        m_SelSpalten = selSpalten;
        m_SelZeilen = selZeilen;
        return 0;
    };
    try {
        double alt = 0.0;
        if (achse == 1) {
            c = m_ZeilenKoord.GetZellenAnzahl();
            alt = m_ZeilenKoord.GetAbstandMM(a, a + 1);
        } else {
            d = m_SpaltenKoord.GetZellenAnzahl();
            alt = m_SpaltenKoord.GetAbstandMM(b, b + 1);
        }
        if (!BereichSpeichern(a, b, c, d, bereich)) return zurueck();
        projektOffen = false;
        if (!OpenKeepingProjectState(*this, bereich)) return zurueck();
        const int ok =
            achse == 1 ? Doc2::ChangeZeilenhoehe(this, 0, mm) : Doc2::ChangeSpaltenbreite(this, 0, mm);
        if (!ok) return zurueck();
        Minimalgitter();
        if (!SaveKeepingProjectState(*this, bereich)) return zurueck();
        if (!OpenKeepingProjectState(*this, kopie)) return zurueck();
        projektOffen = true;
        SetPathName(projekt);
        g_firstColumn = g_firstRow = 0; // the project file carries its own scroll origin
        m_SelSpalten.RemoveAll();
        m_SelZeilen.RemoveAll();
        m_SelSpalten.Add(static_cast<uint16_t>(b));
        m_SelZeilen.Add(static_cast<uint16_t>(a));
        if (!Einfuegen()(*this, bereich)) {
            projektOffen = false; // the insertion may have changed part of it
            return zurueck();
        }
        // A wider range pushed its end beyond the old edge: that strip is cut off.
        if (mm > alt) {
            if (achse == 1)
                Doc2::DeleteGridRows(this, {m_ZeilenKoord.GetZellenAnzahl() - 1});
            else
                Doc2::DeleteGridColumns(this, {m_SpaltenKoord.GetZellenAnzahl() - 1});
        }
        m_SelSpalten.RemoveAll();
        m_SelZeilen.RemoveAll();
        SetModifiedFlag(TRUE);
        return 1;
    } catch (const std::exception&) {
        projektOffen = false;
        return zurueck();
    }
}

int CKelDoc::BereichSkalieren(int a, int b, int c, int d, double mm, int achse, IZkwReiter* reiter,
                              int zumAnfang) {
    try {
        Minimalgitter();
        g_AltSpaltenKoord.CopySortiert(m_SpaltenKoord);
        g_AltZeilenKoord.CopySortiert(m_ZeilenKoord);
        Minimalgitter();
        auto spiegeln = [&] {
            Spiegeln(*this, achse);
            if (achse == 1) {
                const int letzte = m_ZeilenKoord.GetZellenAnzahl() - 1;
                a = letzte - a;
                c = letzte - c;
            } else {
                const int letzte = m_SpaltenKoord.GetZellenAnzahl() - 1;
                b = letzte - b;
                d = letzte - d;
            }
        };
        if (zumAnfang) spiegeln();
        if (!BereichAendern(a, b, c, d, mm, achse)) {
            if (zumAnfang) Spiegeln(*this, achse); // the project came back mirrored
            return 0;
        }
        if (zumAnfang) Spiegeln(*this, achse);
        Minimalgitter();
        if (reiter) {
            for (int i = 1; i <= m_SpaltenKoord.GetSize() - 2; ++i)
                if (!g_AltSpaltenKoord.IstKoord(m_SpaltenKoord.GetKoordAt(i))) reiter->ShiftReiterArray(i, 1);
            for (int i = 1; i <= m_ZeilenKoord.GetSize() - 2; ++i)
                if (!g_AltZeilenKoord.IstKoord(m_ZeilenKoord.GetKoordAt(i))) reiter->ShiftReiterArray(i, 0);
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
