// Shared test helpers: a private work folder, captured message boxes, a fixed clock, the sample
// bill and golden-file comparison (UPDATE_GOLDEN=1 rewrites the golden files on purpose).
#pragma once

#include "platform/host_services.h"
#include "platform/testing/environment_variable.h"
#include "tenderexport/gaebaufb.h"
#include "tenderexport/ungaeb_def.h"
#include "tenderexport/zus_fnc.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tendertest {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Compares bytes with tests/data/<name>; with UPDATE_GOLDEN set the file is written instead.
inline void expectGolden(const std::string& name, const std::string& bytes) {
    const std::filesystem::path golden = std::filesystem::path(TEST_DATA_DIR) / name;
    if (std::getenv("UPDATE_GOLDEN")) {
        writeFile(golden, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(bytes, readFile(golden)) << "differs from " << golden;
}

// Runs body in a child process whose files may grow to `limit` bytes: a full disk without root or a
// small file system (a write past the limit fails with EFBIG; SIGXFSZ is ignored). Gives body's
// result as the child's exit code (0 to 255); -1 when the child did not end normally, which its
// deadline of 30 seconds makes sure of.
inline int inChildWithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::alarm(30);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(255);
        ::_exit(body() & 0xFF); // no test teardown runs in the child
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Message boxes of the export land here; a test may answer them itself.
class TestHost : public platform::HeadlessHostServices {
public:
    std::function<int(const platform::MessageRequest&)> handler;
    using HostServices::messageBox;
    platform::MessageAnswer messageBox(const platform::MessageRequest& r) override {
        return static_cast<platform::MessageAnswer>(handler(r));
    }
    void beginWaitCursor() override { ++waitDepth_, ++waitBegins_; }
    void endWaitCursor() override { --waitDepth_; }
    int waitCursorDepth() const { return waitDepth_; }
    int waitCursorBegins() const { return waitBegins_; }

private:
    int waitDepth_ = 0, waitBegins_ = 0;
};

class TenderTest : public ::testing::Test {
protected:
    void onMessage(std::function<int(const platform::MessageRequest&)> h) { host.handler = std::move(h); }

    void SetUp() override {
        // numbers that people read follow the user's locale: the tests name theirs
        userLocale.set("C");
        static int counter = 0;
        work = std::filesystem::temp_directory_path() /
               ("lvexport_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        onMessage([this](const platform::MessageRequest& r) {
            messages.push_back(r.caption.empty() ? r.text : r.caption + " | " + r.text);
            return r.buttons == platform::MessageButtons::YesNo || r.buttons == platform::MessageButtons::YesNoCancel
                       ? lvexport::mrYes
                       : lvexport::mrOk;
        });
        platform::setHostServices(&host);
        lvexport::SetClock([] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 14;
            t.tm_hour = 9;
            t.tm_min = 5;
            return t;
        });
        lvexport::SetFileDialogHandler({});
    }
    void TearDown() override {
        platform::setHostServices(nullptr);
        lvexport::SetClock({});
        lvexport::SetFileDialogHandler({});
        std::error_code ec;
        if (!std::getenv("KEEP_WORK")) std::filesystem::remove_all(work, ec);
    }

    std::string workDir() const { return work.string(); }

    std::filesystem::path work;
    std::vector<std::string> messages;
    TestHost host;
    const platform::testing::EnvironmentVariable userLocale{"LC_ALL"};
};

inline std::unique_ptr<lvexport::TMemoryStream> stream(const std::string& bytes) {
    return std::make_unique<lvexport::TMemoryStream>(bytes);
}

// A bill and the positions it holds (the host owns both).
struct Bill {
    std::unique_ptr<lvexport::TMyGaeb> gaeb;
    std::vector<std::unique_ptr<lvexport::TMyPosition>> items;

    lvexport::TMyPosition& add(int32_t art, int32_t posNr, const std::string& kurztext) {
        items.push_back(std::make_unique<lvexport::TMyPosition>(0, posNr));
        lvexport::TMyPosition& p = *items.back();
        p.Art = art;
        p.Kurztext = kurztext;
        gaeb->Positionen.push_back(&p);
        return p;
    }
};

inline Bill emptyBill() {
    Bill b;
    b.gaeb = std::make_unique<lvexport::TMyGaeb>("Wohnhaus Lindenweg", "Fenster und Türen", "EUR", 1, "", "");
    return b;
}

// The sample bill: a trade; a position before any title (implicit title) with an RTF long text
// with umlauts and the dimensions line; a note; a number-only item; an explicit title with its
// text; an alternative position.
inline Bill sampleBill() {
    Bill b = emptyBill();
    auto& p1 = b.add(lvexport::artNormal, 1, "Dreh-Kipp-Fenster Kunststoff weiß");
    p1.Menge = 1.5;
    p1.Einheit = "Stk";
    p1.Langtext = stream("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                         "{\\*\\generator Msftedit 5.41;}\\pard\\f0\\fs20 "
                         "Fenster aus Kunststoffprofilen, Farbe wei\\'df, mit umlaufender Dichtung.\\par\r\n"
                         "\\par\r\n"
                         "Verglasung:\\tab W\\'e4rmeschutzglas Ug 1,1 W/(m\\'b2K)\\par\r\n}");
    p1.MasseAnfuegen = true;
    p1.Breite = 1200;
    p1.Hoehe = 1500;
    auto& note = b.add(lvexport::artHinweis, 0, "Montagehinweis");
    note.Langtext = stream("{\\rtf1\\ansi Die Fenster sind nach RAL-Leitfaden zu montieren.\\par}");
    b.add(lvexport::artPosNrOnly, 5, "");
    auto& title = b.add(lvexport::artTitel, 0, "Haustüren");
    title.Langtext = stream("{\\rtf1\\ansi Alle T\\u252?ren mit Stahlzarge.\\par}");
    auto& p2 = b.add(lvexport::artAlternativ, 7, "Haustür Aluminium als Alternative");
    p2.Menge = 2;
    p2.Einheit = "Stk";
    return b;
}

} // namespace tendertest
