// The shell's Qt tests run on the offscreen platform in a scratch installation (see
// shell/tests/shell_test_env.h), with recorded message boxes.
#pragma once

#include "shell/tests/shell_test_env.h"

#include "platform/host_services.h"
#include "platform/registry.h"

#include <QApplication>

#include <algorithm>

class QtShellTest : public shelltest::ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        static int argc = 1;
        static char name[] = "shell_qt_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        platform::setHostServices(&host);
    }
    void TearDown() override {
        platform::setHostServices(nullptr);
        ShellEnvTest::TearDown();
    }
    // Databases, the text control's file and its registration, the German language file.
    void installShell(bool registered = true) {
        installDatabases();
        writeFile(prog() / "textcontrol" / "tx4ole12.ocx", "control");
        if (registered) {
            platform::RegistryStore().setString("\\Software\\Classes\\TIS.TX.TextControl.12\\CLSID", "",
                                                "{5E6C5B11-7A2F-4C1D-9B0E-3D2A1F7C8E40}");
        }
        fs::create_directories(prog() / "Localization");
        fs::copy_file(fs::path(SHELL_DATA_DIR) / "program" / "Localization" / "Mainframe.lng",
                      prog() / "Localization" / "Mainframe.lng");
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& c : host.callsOf("messageBox"))
            out.push_back(c.message.text);
        return out;
    }
    // Trace lines from the n-th on.
    std::vector<std::string> traceFrom(std::size_t n) const {
        const auto all = trace();
        return {all.begin() + static_cast<long>(std::min(n, all.size())), all.end()};
    }

    platform::RecordingHostServices host;
};
