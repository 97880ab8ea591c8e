// The window half of the catalogue run: pictures drawn by the view's renderer, the console's
// progress and interrupt, and the exit code.
#include "thermal/ui/app/catalogue_run.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "platform/winpath.h"
#include "thermal/catalogue/catalogue_run.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/render/view_pictures.h"
#include "thermal/ui/render/view_renderer.h"

namespace {

std::atomic<bool> g_unterbrochen{false};

extern "C" void OnInterrupt(int) {
    g_unterbrochen = true;
}

class ViewHooks : public CatalogueRunHooks {
public:
    explicit ViewHooks(CKelViewWnd& view) : m_View(view) {}
    void SaveBilderZKW(const std::string& projekt, int teiler, Czkw& engine) override {
        ::SaveBilderZKW(m_View, projekt, teiler, engine);
    }
    void ProjectOpened() override { m_View.UpdatePixelGrid(); }
    bool CancelRequested() override { return g_unterbrochen.exchange(false); }
    std::ostream* Progress() override { return &std::cout; }

private:
    CKelViewWnd& m_View;
};

} // namespace

void SaveBilderZKW(CKelViewWnd& view, const std::string& projekt, int teiler, Czkw& engine) {
    try {
        CKelDoc& doc = *view.GetDocument();
        const int nr = doc.m_ZeilenKoord.GetZellenAnzahl();
        bool bereich = false;
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        const std::string p = FindRecord(engine.m_DefZeilen, "P", 1);
        if (!p.empty()) {
            r0 = engine.MarkerToGridIndex(std::atoi(GetDefField(p, 2).c_str()), false);
            c0 = engine.MarkerToGridIndex(std::atoi(GetDefField(p, 3).c_str()), true);
            r1 = engine.MarkerToGridIndex(std::atoi(GetDefField(p, 4).c_str()), false);
            c1 = engine.MarkerToGridIndex(std::atoi(GetDefField(p, 5).c_str()), true);
            bereich = r0 >= 0 && c0 >= 0 && r1 >= 0 && c1 >= 0;
        } else if (!engine.m_DefZeilen.empty() && engine.GetErsteAdiabateSpalte() >= 1) {
            r1 = nr - 1;
            c1 = engine.GetErsteAdiabateSpalte() - 1;
            bereich = true;
        }
        g_breite_isoA = g_breite_isoB = g_breite_isoC = 3;
        g_temp_isoA = 13;
        g_temp_isoB = 10;
        g_temp_isoC = 0;
        g_isoFlag = 2;
        doc.GetMinMaxTemperatur(g_TprojektMin, g_TprojektMax);
        g_TisoMin = static_cast<int>(Runden(g_TprojektMin, 0));
        g_TisoMax = static_cast<int>(Runden(g_TprojektMax, 0));
        g_TisoSchritt = 1.0;
        g_TprojektMin += 0.0001;
        g_TprojektMax -= 0.0001;
        doc.GetMinMaxWaermestromdichte(g_stromMin, g_stromMax);
        g_stromMin = 0.001;
        g_stromFlag = 2;
        view.FitWholeProject();
        view.UpdatePixelGrid();

        const auto teil = static_cast<unsigned>(std::max(1, teiler));
        const auto save = [&](const char* endung) {
            const std::string ziel = platform::resolvePath(ChangeDateiendung(projekt, endung));
            view.UpdatePixelGrid();
            CViewRenderer renderer(doc);
            renderer.SetClientSize(std::max(1, view.width()), std::max(1, view.height()));
            CViewPictures bilder(doc, renderer);
            if (bereich)
                bilder.SaveRangeAsBmp(teil, ziel, r0, c0, r1, c1);
            else
                bilder.SaveViewAsBmp(teil, ziel);
        };
        const auto skala = [&](const char* endung) {
            CViewRenderer renderer(doc);
            renderer.SetClientSize(std::max(1, view.width()), std::max(1, view.height()));
            CViewPictures(doc, renderer)
                .SaveScaleAsBmp(1, platform::resolvePath(ChangeDateiendung(projekt, endung)));
        };
        save("_m.bmp");
        g_showIsotherms = 0;
        view.OnIsothermen();
        save("_i.bmp");
        view.OnIsothermen();
        view.OnTemperaturfelder();
        save("_t.bmp");
        skala("_tSkala.bmp");
        view.OnWaermestromfelder();
        save("_w.bmp");
        skala("_wSkala.bmp");
    } catch (...) {
        engine.AddProtocolLine("CKelView::SaveBilderZKW(): Fehler in Funktion -> Catch(...)");
    }
}

void RunZkwAutomationAndExit(CKelViewWnd& view, int art, const std::string& file) {
    // unattended pictures look the same on every machine
    UseBundledFonts();
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    ViewHooks hooks(view);
    const CatalogueRunResult r = RunZkwAutomation(*view.GetDocument(), art, file, hooks);
    std::cout.flush();
    if (r == CatalogueRunResult::Failed)
        std::cerr << "tarnix2 ZKW " << art << ": at least one detail failed, see "
                  << GetVerzeichnis(file) + "Protokoll_ZKW.txt" << std::endl;
    ExitProgram(r == CatalogueRunResult::Failed ? 1 : 0);
}
