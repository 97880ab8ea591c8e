// Shared set-up of the material database tests: a temporary program folder, the recording host,
// a document with a small grid and a dialog runner that hands each dialog to a test's handler.
#pragma once

#include "thermal/materials/material_access.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"

#include "platform/host_services.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace testing_support {

std::string ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);
std::string DataFile(const std::string& name);

// A solid with the given name, group and conductivity; the other values fixed.
CMATERIAL Solid(const std::string& name, const std::string& group, double lambda);

// Runs each DoModal through the handler registered for the dialog's template id; without one
// the dialog is cancelled.
class ScriptedRunner : public IDialogRunner {
public:
    int Run(CModelDialog& dialog) override;
    std::map<int, std::function<int(CModelDialog&)>> handlers;
    std::vector<int> shown;
};

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages shown so far, in order.
    std::vector<std::string> Messages() const;
    // Fresh document with a cols x rows grid of 1 mm cells, every cell material 0.
    void MakeDocument(int cols, int rows);

    std::filesystem::path m_Dir;   // program folder
    std::string m_Folder;          // the same with a trailing slash
    platform::RecordingHostServices m_Host;
    ScriptedRunner m_Runner;
    std::unique_ptr<CKelDoc> m_Doc;
    CHeadlessMainFrame m_Frame;
    CHeadlessView m_View;
};

} // namespace testing_support
