/*
 * Sets up and tears down the surroundings of a material test and builds the small document some
 * tests need. SetUp connects the process-wide services and tables to members of the fixture, and
 * TearDown has to disconnect them before those members are destroyed. MakeDocument comes after
 * SetUp, because it fills matrices that SetUp allocates.
 */
#include "thermal/materials/tests/test_support.h"

#include "thermal/materials/material_db_file.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Options.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DataFile(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

CMATERIAL Solid(const std::string& name, const std::string& group, double lambda)
{
    // The conductivity goes into the transport pair and into the first property, which hold the
    // same value for a solid.
    const MATWERT t{lambda, 1}, temp{20.0, 2}, power{0.0, 1};
    std::array<double, 10> wtk{lambda, 0.0001, 700, 0, 1600, 50, 40, 0.9, 0, 0};
    return materials::MakeMaterial(name, group, "Bemerkung", t, temp, power, RGB(0x33, 0x22, 0x11), 0, wtk, 1, 4);
}

int ScriptedRunner::Run(CModelDialog& dialog)
{
    // The id is recorded even when no handler exists, so a test can also see the dialogs that were
    // cancelled.
    shown.push_back(dialog.GetTemplateId());
    auto it = handlers.find(dialog.GetTemplateId());
    return it == handlers.end() ? IDCANCEL : it->second(dialog);
}

void MaterialTest::SetUp()
{
    std::random_device rd;
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    m_Dir = std::filesystem::temp_directory_path() / ("tarnix_materials_" + std::to_string(rd()));
    std::filesystem::create_directories(m_Dir);
    m_Folder = m_Dir.string() + "/";
    SetProfilePath((m_Dir / "tarnix2.ini").string());
    platform::setHostServices(&m_Host);
    SetDialogRunner(&m_Runner);
    g_DatabaseMaterials.RemoveAll();
    g_ProjectMaterials.RemoveAll();
    g_MaterialDbPath = m_Folder + "MATERIAL.DAT";
    g_moistureEdition = 1;
    g_useColours = 1;
    // Storage is allocated by the first test of the process only. Later tests find the cell values
    // of earlier ones until MakeDocument fills the matrices.
    AllocateCellMatrices();
}

void MaterialTest::TearDown()
{
    // The document goes first, while the host and the runner are still registered.
    m_Doc.reset();
    SetDialogRunner(nullptr);
    platform::setHostServices(nullptr);
    g_DatabaseMaterials.RemoveAll();
    g_ProjectMaterials.RemoveAll();
    std::error_code ec;
    // With an error code the removal does not throw, so a file still in use cannot fail the test.
    std::filesystem::remove_all(m_Dir, ec);
}

std::vector<std::string> MaterialTest::Messages() const
{
    std::vector<std::string> out;
    for (const auto& c : m_Host.callsOf("messageBox"))
        out.push_back(c.message.text);
    return out;
}

// Does not empty the project table, so a second call in one test would add the reserved materials
// again.
void MaterialTest::MakeDocument(int cols, int rows)
{
    m_Doc = std::make_unique<CKelDoc>();
    m_Doc->AddView(&m_View);
    m_Doc->m_SpaltenKoord.RemoveAll();
    m_Doc->m_ZeilenKoord.RemoveAll();
    // n cells need n + 1 lines: 3 columns give 0, 100, 200 and 300, followed by one far line as
    // the end mark.
    for (int i = 0; i <= cols; ++i)
        m_Doc->m_SpaltenKoord.AddSortiert(i * 100);
    m_Doc->m_SpaltenKoord.AddSortiert(2000000000);
    for (int i = 0; i <= rows; ++i)
        m_Doc->m_ZeilenKoord.AddSortiert(i * 100);
    m_Doc->m_ZeilenKoord.AddSortiert(2000000000);
    g_CellMaterial.Fill(0);
    // Exactly -99 marks a temperature as undefined.
    g_CellTemperature.Fill(-99.0);
    m_Doc->m_FreieNummern.RemoveAll();
    for (int n = 1; n <= 1000; ++n)
        m_Doc->m_FreieNummern.Add(static_cast<uint16_t>(n));
    m_Doc->m_FuellArt.RemoveAll();
    // the reserved materials of every project
    const MATWERT nd{0.0, 0}, adT{1e30, 2}, adTemp{0.0, 1}, adP{0.0, 4};
    g_ProjectMaterials.AddMaterial(g_strND, "", "", &nd, &nd, &nd, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    g_ProjectMaterials.AddMaterial(g_strAdiabat, "", "", &adT, &adTemp, &adP, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   1, 1);
    // One fill entry for each of the two reserved materials, in table order.
    m_Doc->m_FuellArt.Add(3);
    m_Doc->m_FuellArt.Add(2);
}

} // namespace testing_support
