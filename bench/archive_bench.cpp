// Saving and loading a large project archive (999 x 999 cells, many materials, labels and CAD
// lines), in memory so that the disk does not count.
#include "thermal/files/Archive.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

#include "platform/host_services.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// Built on the first call and shared by both benchmarks, which fetch it before their timed loops.
// The host is set before the matrices and the document are made, and the matrices are allocated
// before the loops below write to them. The document is not deleted.
CKelDoc& largeProject()
{
    static std::ostringstream log;
    static platform::HeadlessHostServices host(&log);
    static CKelDoc* doc = [] {
        platform::setHostServices(&host);
        AllocateCellMatrices();
        auto* d = new CKelDoc;
        d->OnNewDocument();
        for (int k = 1; k <= 999; ++k) {
            d->m_SpaltenKoord.AddSortiert(k * 50);
            d->m_ZeilenKoord.AddSortiert(k * 70);
        }
        MATWERT wt{0.5, 1}, te{20, 2}, wl{0, 1};
        for (int m = 1; m <= 300; ++m)
            g_ProjectMaterials.AddMaterial("Material " + std::to_string(m), "Gruppe", "Bemerkung", &wt, &te, &wl,
                                           0x102030, m, 0, 0, 0.5, 0, 1000, 0, 900, 10, 20, 0.9, 0, 0, 1, m % 21);
        for (int r = 0; r < 999; ++r)
            for (int c = 0; c < 999; ++c) {
                // Numbers run from 1 to 300, as many as the materials added above: row 1, column 0
                // gives 1 + 7 = 8. Each row starts seven further on than the one before, wrapping
                // after 300.
                g_CellMaterial[r][c] = 1 + (r * 7 + c) % 300;
                g_CellTemperature[r][c] = 20.0 - 0.01 * c;
                g_CellCouplingX[r][c] = 0.25;
                g_CellCouplingY[r][c] = 0.5;
            }
        for (int k = 0; k < 200; ++k)
            d->m_Texte.AddText(k, k, k * 50, k * 70, 1, 1, "Beschriftung " + std::to_string(k), 0,
                               d->m_pLogFontBeschriftung.get(), 0, 0, 20, "");
        for (int k = 0; k < 5000; ++k) CadLinieAnhaengen({k, 0, k, 1000});
        return d;
    }();
    return *doc;
}

std::string saveBytes(CKelDoc& doc)
{
    doc.m_BereichVonSpalte = doc.m_BereichVonZeile = 0;
    // The range covers the whole project: a cell lies between two neighbouring coordinates, so n
    // coordinates bound n - 1 cells and the last index is n - 2.
    doc.m_BereichBisSpalte = doc.m_SpaltenKoord.GetSize() - 2;
    doc.m_BereichBisZeile = doc.m_ZeilenKoord.GetSize() - 2;
    CArchive out(CArchive::store, "gross.f2d");
    doc.Serialize(out);
    return std::move(out.StoreBytes());
}

void BM_ArchiveSave(benchmark::State& state)
{
    CKelDoc& doc = largeProject();
    for (auto _ : state) {
        std::string bytes = saveBytes(doc);
        benchmark::DoNotOptimize(bytes.data());
        // SetBytesProcessed replaces the total, so each pass adds its size to the earlier sum.
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(bytes.size()));
    }
}
BENCHMARK(BM_ArchiveSave)->Unit(benchmark::kMillisecond);

void BM_ArchiveLoad(benchmark::State& state)
{
    CKelDoc& doc = largeProject();
    // Saved once before timing starts. Each pass then loads over what the last one left in the
    // shared document.
    const std::string bytes = saveBytes(doc);
    for (auto _ : state) {
        CArchive in(CArchive::load, "gross.f2d", bytes);
        doc.Serialize(in);
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(bytes.size()));
    }
}
BENCHMARK(BM_ArchiveLoad)->Unit(benchmark::kMillisecond);

} // namespace
