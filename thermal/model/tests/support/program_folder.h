// A private program folder and profile for one test, with recorded host services: the folder is
// made fresh and named for the test, the project materials and the undo ring start empty, and
// afterwards the host services are put back and the folder removed. Declare it before the
// document that uses it, so that the document goes first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/UndoRing.h"

class ProgramFolder {
public:
    // `prefix` tells the tests apart in the temporary folder.
    explicit ProgramFolder(const std::string& prefix) {
        AllocateCellMatrices();
        g_maxGridLines = 1000;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // parameterised tests have names like "LineEnds/DxfFixture" and "Case/0": one folder all the same
        std::string name =
            prefix + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dir += "/";
        SetProgrammPfad(dir);
        SetProfilePath(dir + "tarnix2.ini");
        platform::setHostServices(&host);
        g_ProjectMaterials.RemoveAll();
        DropUndoRing();
    }
    ~ProgramFolder() {
        DropUndoRing();
        platform::setHostServices(nullptr);
        std::filesystem::remove_all(dir);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::string dir; // with a trailing slash
    platform::RecordingHostServices host;
};
