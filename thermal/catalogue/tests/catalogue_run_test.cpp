// The catalogue run in the process: the slab detail applied, calculated and evaluated, a second
// run, and the failures that must leave every file as it was.
#include <gtest/gtest.h>

#include "thermal/catalogue/catalogue_run.h"
#include "thermal/catalogue/czkw.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/model/solver/solver.h"

using namespace catalogue_testing;

namespace {

// Calls the automation directly in the test process and reads its results back from the scripts on
// disk. Hooks takes the caller's part: it notes the project of each picture request without
// drawing anything and answers the question about cancelling. The cases differ in the run type and
// in the file name they pass, and each checks the return value first, then the records through
// Result.
struct Hooks : CatalogueRunHooks {
    void SaveBilderZKW(const std::string& projekt, int, Czkw&) override { bilder.push_back(projekt); }
    bool CancelRequested() override { return cancel; }
    std::vector<std::string> bilder;
    bool cancel = false;
};

// -999 stands for both an unreadable script and a missing record, so a case can also expect it to
// show that a result was not written. With "TI;20.0;" in the script, the key TI gives 20.
double Result(const std::string& def, const std::string& key) {
    Czkw zkw(nullptr);
    CDefLines z;
    if (zkw.ReadDefFile(def, z) != 1) return -999;
    const std::string r = FindRecord(z, key, 1);
    return r.empty() ? -999 : std::atof(GetDefField(r, 2).c_str());
}

} // namespace

TEST(CatalogueRun, SlabDetailGivesAnalyticFRsiAndZeroPsi) {
    DetailFolder f("run");
    f.MakeSlabPair();
    Hooks hooks;
    ASSERT_EQ(RunZkwAutomation(*f.doc, 2, f / "i_slab.f2d", hooks), CatalogueRunResult::Ok);
    const std::string protokoll = ReadBytes(f / "Protokoll_ZKW.txt");
    EXPECT_EQ(protokoll.find("Fehler"), std::string::npos) << protokoll;
    EXPECT_EQ(Result(f / "i_slab.def", "TI"), 20.0);
    EXPECT_EQ(Result(f / "i_slab.def", "TE"), -5.0);
    EXPECT_NEAR(Result(f / "i_slab.def", "FRSI"), Slab::FRsi(), 0.006);
    EXPECT_NEAR(Result(f / "i_slab.def", "TSI"), Slab::Tsi(), 0.051);
    EXPECT_EQ(Result(f / "i_slab.def", "PB"), 500);
    EXPECT_EQ(Result(f / "i_slab.def", "PH"), 390);
    EXPECT_NEAR(Result(f / "w_slab.def", "U1"), Slab::U(), 0.0006);
    EXPECT_EQ(Result(f / "w_slab.def", "DT1"), 25.0);
    EXPECT_EQ(Result(f / "w_slab.def", "L1"), 0.5);
    // U times the width times the 25 K between 20 and -5.
    EXPECT_NEAR(Result(f / "w_slab.def", "QGES"), Slab::U() * Slab::breite * 25.0, 0.002);
    // Psi is the loss beyond U times the length. A plain slab has none, so only rounding may
    // remain.
    EXPECT_NEAR(Result(f / "w_slab.def", "PSI"), 0.0, 0.0011);
    // One request only, although the run evaluates the w_ twin too.
    EXPECT_EQ(hooks.bilder, (std::vector<std::string>{f / "i_slab.f2d"}));
    // the limit corrected the insulation's thickness in the script
    EXPECT_NE(ReadBytes(f / "i_slab.def").find("D;100.00;-100;"), std::string::npos);
}

TEST(CatalogueRun, WithoutCalculationTheDetailIsAppliedAndSavedOnly) {
    DetailFolder f("art1");
    f.MakeSlabPair();
    const std::string vorlage = ReadBytes(f / "i_slab.f2d");
    Hooks hooks;
    ASSERT_EQ(RunZkwAutomation(*f.doc, 1, f / "i_slab.f2d", hooks), CatalogueRunResult::Ok);
    EXPECT_NE(ReadBytes(f / "Protokoll_ZKW.txt").find("Art = 1, OHNE Rechnen"), std::string::npos);
    EXPECT_TRUE(hooks.bilder.empty());
    EXPECT_EQ(Result(f / "i_slab.def", "FRSI"), -999);
    // The applied detail is saved over the project, so the original bytes survive only in
    // Vorlagen.
    EXPECT_NE(ReadBytes(f / "i_slab.f2d"), vorlage);
    EXPECT_EQ(ReadBytes(f / "Vorlagen/i_slab.f2d"), vorlage);
    // The escape ends before g, which is no hex digit, so this is the single Windows-1252 byte for
    // ü. The mark shows that lines from the object were added to the script.
    EXPECT_NE(ReadBytes(f / "i_slab.def").find(";eingef\xfcgt;"), std::string::npos);
}

TEST(CatalogueRun, ANameWithoutPrefixIsBothVariantsInTurn) {
    DetailFolder f("ohne");
    f.MakeSlabPair();
    // Without the prefix there is one project and one script for both passes, so the results of
    // both go into slab.def.
    std::filesystem::rename(f / "i_slab.f2d", f / "slab.f2d");
    std::filesystem::rename(f / "i_slab.def", f / "slab.def");
    Hooks hooks;
    ASSERT_EQ(RunZkwAutomation(*f.doc, 2, f / "slab.f2d", hooks), CatalogueRunResult::Ok);
    // pictures of the fRsi pass, then the psi pass replaced its results
    EXPECT_EQ(hooks.bilder, (std::vector<std::string>{f / "slab.f2d"}));
    EXPECT_EQ(Result(f / "slab.def", "FRSI"), -999);
    EXPECT_NEAR(Result(f / "slab.def", "PSI"), 0.0, 0.0011);
}
