// Every model test runs with the profile folder and the program folder in a private temporary
// folder, so that no test reads or writes the user's files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/profile.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/tests/support/temp_folder.h"

namespace {
class ModelTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_Folder = std::make_unique<TempFolder>();
        platform::setProfileWindowsFolder(m_Folder->Path());
        SetProgrammPfad(m_Folder->Path());
        AllocateCellMatrices();
    }
    void TearDown() override {
        platform::setProfileWindowsFolder("");
        m_Folder.reset();
    }

private:
    std::unique_ptr<TempFolder> m_Folder;
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new ModelTestEnvironment);
} // namespace
