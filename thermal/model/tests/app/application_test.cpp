// The application object lives for the whole process, so it gets a test program of its own.
#include <gtest/gtest.h>

#include "platform/profile.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/tests/support/temp_folder.h"

TEST(Application, OwnsTheCellMatricesAndWritesItsSwitches) {
    TempFolder ordner;
    SetProgrammPfad(ordner.Path());
    ASSERT_FALSE(g_CellMaterial.IsAllocated());
    // Starts at 0, so the 1 expected below has to come from constructing the application.
    g_FeuchteRechnen = 0;
    {
        CKelApp app;
        EXPECT_EQ(g_pApp, &app);
        EXPECT_EQ(g_FeuchteRechnen, 1);
        EXPECT_EQ(g_RechnenAlt, 1);
        EXPECT_EQ(app.m_ProgrammOrdner, ordner.Path());
        EXPECT_TRUE(g_CellMaterial.IsAllocated());
        EXPECT_TRUE(g_CellCavityKind.IsAllocated());
        EXPECT_TRUE(g_CellMue.IsAllocated());
        // One allocation serves the three matrices checked above, and a repeated call must leave
        // the count at 1.
        EXPECT_EQ(CellMatrixAllocationCount(), 1);
        g_CellMaterial[1000][1000] = 5; // the last element belongs to the block
        AllocateCellMatrices();
        EXPECT_EQ(CellMatrixAllocationCount(), 1);
        // Changed after construction, so the "0" read from option.ini further down shows that the
        // switches are written when the object is destroyed.
        g_RechnenAlt = 0;
    }
    EXPECT_EQ(g_pApp, nullptr);
    // The matrices go with the application; a cell access after this point would have no storage.
    EXPECT_FALSE(g_CellMaterial.IsAllocated());
    const std::string ini = ordner.Path() + "option.ini";
    EXPECT_EQ(platform::readProfileString("Optionen", "FeuchteRechnen", "", ini), "1");
    EXPECT_EQ(platform::readProfileString("Optionen", "RechnenAlt", "", ini), "0");
}
