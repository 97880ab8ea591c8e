// Definition scripts: any bytes read as a script, edited and applied to a small template either
// change the project and end with 1 or end with -1 and a protocol line; nothing is raised.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/files/document_files.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

namespace {

// Built once and shared by all inputs. The saved t.f2d is the clean starting point that every
// input reopens. log is declared before host because host is initialised with its address; both
// exist before the constructor body registers host.
struct Fixture {
    Fixture() {
        platform::setHostServices(&host);
        AllocateCellMatrices();
        g_maxGridLines = 1000;
        g_bKeinUndo = 1;
        dir = platform::processTempFolder();
        SetProgrammPfad(dir);
        SetProfilePath(dir + "tarnix2.ini");
        doc.OnNewDocument();
        const MATWERT solid{1.0, 1}, air{0.13, 2}, t{10.0, 2}, tl{20.0, 1}, p1{0, 1}, p4{0, 4};
        g_ProjectMaterials.AddMaterial("Beton", "", "", &solid, &t, &p1, 0,
                                       doc.m_FreieNummern.RemoveErstenIndex(), 0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 1, 0);
        g_ProjectMaterials.AddMaterial("Luft", "", "", &air, &tl, &p4, 0,
                                       doc.m_FreieNummern.RemoveErstenIndex(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 1, 0);
        for (int x : {1000, 3000})
            doc.m_SpaltenKoord.AddSortiert(x);
        for (int y : {1000, 2000, 2500})
            doc.m_ZeilenKoord.AddSortiert(y);
        // Row 1, column 0 gets 1 and the other five cells get 2; the literals have to match the
        // numbers drawn for Beton and Luft above.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                g_CellMaterial[i][j] = i == 1 && j == 0 ? 1 : 2;
        doc.OnSaveDocument(dir + "t.f2d");
    }
    std::ostringstream log;
    platform::HeadlessHostServices host{&log};
    CKelDoc doc;
    std::string dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    f.log.str("");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before ReadDefFile() opens it.
    std::ofstream(f.dir + "t.def", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Reopening discards what the previous input did to the shared document.
    if (!tarnix::files::OpenProjectFile(f.doc, f.dir + "t.f2d")) return 0;
    Czkw zkw(&f.doc);
    CDefLines z;
    if (zkw.ReadDefFile(f.dir + "t.def", z) == 1) {
        // Each field is written back with its own value; indices up to 7 also reach past the end
        // of short lines.
        for (const auto& l : z)
            for (int n = 0; n < 8; ++n)
                (void)SetDefField(l, n, GetDefField(l, n));
        (void)GetObjectDefName(z);
        zkw.EditMaterial("b", "5", "1.5", z);
        RemoveResultLines(z);
        RemoveInsertedLines(z);
    }
    zkw.m_bDefNurImSpeicher = true;
    // Reads the script from disk again, so the edits made to z above do not reach this run.
    const int r = zkw.ModifyTarnixFile(f.dir + "t.def", 0);
    // A trap turns a broken contract into a crash that the fuzzer records together with the input.
    if (r != 1 && r != -1) __builtin_trap();
    if (r == -1 && zkw.m_Protokoll.empty()) __builtin_trap();
    return 0;
}
