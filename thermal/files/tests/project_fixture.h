// A document on its own temporary program folder and profile, with recorded host services.
#pragma once

#include "thermal/files/document_files.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/GridLines.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/model/tests/support/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tarnix::files::testing {

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Where two byte strings first part (the shorter one's size when one is the other's start).
inline std::size_t firstDifference(const std::string& a, const std::string& b)
{
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bKeinUndo = 0;
        g_moistureEdition = 1;
        // the project texts are process-wide and outlive a document
        g_ProjektInfo.clear();
        for (auto& line : g_InfoZeilen) line.clear();
        // so is the view's place, which a save stores
        g_zoomPercent = 100;
        g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
        doc = std::make_unique<CKelDoc>();
        NewProject(*doc);
    }
    void TearDown() override { doc.reset(); }

    // Bytes a whole-project save writes.
    std::string saved(CKelDoc& d, const std::string& name = "probe.f2d")
    {
        EXPECT_TRUE(d.OnSaveDocument(dir + name));
        return readBytes(dir + name);
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& c : host.callsOf("messageBox")) texts.push_back(c.message.text);
        return texts;
    }

    ProgramFolder folder{"files"};
    std::string& dir = folder.dir;
    platform::RecordingHostServices& host = folder.host;
    std::unique_ptr<CKelDoc> doc;
};

} // namespace tarnix::files::testing
