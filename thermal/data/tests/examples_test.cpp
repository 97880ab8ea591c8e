// The shipped examples calculated with the solver and evaluated as the reference values are:
// L2D from the heat flow through the section, Uf = (L2D - Up bp) / bf, psi from the glazed case.
#include "thermal/data/shipped_materials.h"
#include "thermal/data/validation_examples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "platform/host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/results.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/commands.h"

namespace {

class Examples : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setHostServices(&host);
        AllocateCellMatrices();
        g_maxGridLines = 1000;
        g_DatabaseMaterials.RemoveAll();
        for (const CMATERIAL& m : shipped::DatabaseMaterials()) g_DatabaseMaterials.Add(std::make_unique<CMATERIAL>(m));
    }
    void TearDown() override { platform::setHostServices(nullptr); }

    // L2D in W/(m K) of the example after a full heat run.
    double Calculate(const shipped::Example& e) {
        EXPECT_TRUE(shipped::BuildExample(e, doc)) << e.fileName;
        g_RechnenAlt = e.cavityRule;
        g_FeuchteRechnen = 0;
        g_pKontrolle = nullptr;
        doc.RechneMaterialFlaechen();
        StartRechnung(&doc, 0);
        EXPECT_EQ(g_heatRunFlag, 1) << e.fileName;
        long steps = 0;
        while (g_heatRunFlag && steps < 2000000) {
            RechneSchritt();
            ++steps;
        }
        EXPECT_EQ(g_heatRunFlag, 0);
        EXPECT_FALSE(solver::LastHeatRunFailed());
        doc.RechneMaterialQ();
        return GetQges() / 20.0;
    }

    platform::RecordingHostServices host;
    CKelDoc doc;
};

TEST_F(Examples, EveryExampleIsBuiltFromDatabaseMaterialsWithoutUndefinedCells) {
    for (const shipped::Example& e : shipped::ValidationExamples()) {
        ASSERT_TRUE(shipped::BuildExample(e, doc)) << e.fileName;
        const int nC = doc.m_SpaltenKoord.GetZellenAnzahl(), nR = doc.m_ZeilenKoord.GetZellenAnzahl();
        EXPECT_LT(nC, 999);
        EXPECT_LT(nR, 999);
        std::map<int, int> used;
        for (int i = 0; i < nR; ++i)
            for (int j = 0; j < nC; ++j) ++used[g_CellMaterial[i][j]];
        EXPECT_EQ(used.count(0), 0u) << e.fileName;
        // the section is the given size plus 5 mm of air above and below
        EXPECT_EQ(doc.m_SpaltenKoord.GetKoordAt(nC), static_cast<int>(e.width * 100));
        EXPECT_EQ(doc.m_ZeilenKoord.GetKoordAt(nR), static_cast<int>((e.height + 10) * 100));
        EXPECT_EQ(doc.m_Texte.GetSize(), 1);
        const std::string& label = doc.m_Texte.GetAt(0)->m_Text;
        EXPECT_EQ(label.find("angenähert") != std::string::npos, !e.exact) << e.fileName;
        EXPECT_EQ(shipped::CavityRuleOfLabel(label), e.cavityRule) << label;
    }
}

// The exactly known examples: L2D within the standard's 3 %, Uf of the panel cases (by the
// program's Uf evaluation) and psi of the glazed D.4 (with the Uf of D.4 and Ug 1.3 over bg 190 mm)
// within the reference tolerance.
TEST_F(Examples, ExactExamplesMeetTheReferenceValues) {
    double ufD4 = 0.0;
    for (const shipped::Example& e : shipped::ValidationExamples()) {
        if (!e.exact) continue;
        const double l2d = Calculate(e);
        EXPECT_NEAR(l2d, e.l2dRef, 0.03 * e.l2dRef) << e.fileName;
        double value = 0.0;
        if (e.dp > 0) {
            // the program's own evaluation, cut at bf through the panel
            double l2dCut = 0.0;
            ASSERT_TRUE(shipped::EvaluateUf(e, doc, l2dCut, value)) << e.fileName;
            EXPECT_NEAR(l2dCut, l2d, 1e-9);
            if (e.number == 6) ufD4 = value;
        } else {
            ASSERT_GT(ufD4, 0.0) << "D.4 with panel comes first";
            value = l2d - ufD4 * e.bf / 1000.0 - 1.3 * e.bp / 1000.0;
        }
        std::printf("%s: L2D %.4f (ref %.3f), %s %.4f (ref %.3f +- %.3f)\n", e.fileName.c_str(), l2d, e.l2dRef,
                    e.dp > 0 ? "Uf" : "psi", value, e.resultRef, e.resultTol);
        EXPECT_NEAR(value, e.resultRef, e.resultTol) << e.fileName;
    }
}

} // namespace
