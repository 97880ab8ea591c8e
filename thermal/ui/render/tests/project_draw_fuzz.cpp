// Project load and drawing: whatever a loaded project holds (labels, CAD lines, the view's origin
// and zoom, fonts), the view draws it without failing.
#include "platform/archive.h"
#include "thermal/files/Archive.h"
#include "thermal/files/tests/fuzz_document.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/ui/render/view_renderer.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>

namespace {
void StartGui()
{
    static int argc = 1;
    static char name[] = "project_draw_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        UseBundledFonts();
        return a;
    }();
    (void)app;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartGui();
    CKelDoc& doc = tarnix::files::fuzzing::fuzzDocument();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CArchive in(CArchive::load, "fuzz.f2d", bytes);
        doc.Serialize(in);
    } catch (const platform::ArchiveError&) {
        return 0;
    } catch (const std::runtime_error&) { // the wrong tag
        return 0;
    }
    g_pDoc = &doc;
    // every layer a loaded project can bring along, over the stored view and the stored flags
    for (int* f : {&g_showLabels, &g_showCadLines, &g_showGridDistances, &g_showMaterialNames, &g_showMaterialNumbers,
                   &g_showOutline, &g_showMaterialFields, &g_showFullGrid})
        *f = 1;
    constexpr int kWidth = 320, kHeight = 240;
    UpdatePixelGrid(doc, ViewMapping::Current(kWidth, kHeight));
    CViewRenderer renderer(doc);
    renderer.SetClientSize(kWidth, kHeight);
    renderer.RenderImage();
    g_pDoc = nullptr;
    return 0;
}
