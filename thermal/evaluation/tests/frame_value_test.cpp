// The frame value after the old DIN: its calculation, the checks and the report, byte for byte
// against a hand-made file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "thermal/files/RahmenKWert.h"
#include "thermal/evaluation/frame_value.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/model/tests/support/temp_folder.h"

using testing_support::Project;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Binary mode and stream-buffer iterators keep line ends and blanks exactly as stored, so the
    // comparison sees every byte.
    return {std::istreambuf_iterator<char>(f), {}};
}

// Enters one full set of inputs as control texts; the results change only when OnBerechnen runs.
// Q_R = 12.5 - 1.031 · 20 · 0.19 = 8.5822. The length-weighted surface means are 1962 / 120 =
// 16.35 inside and 133 / 120 = 1.108 outside, a difference of 15.242. The frame resistance is
// 15.242 · 0.11 / 8.5822 = 0.19536. With 0.13 · 110 / 150 and 0.04 · 110 / 120 added, k_R = 1 /
// 0.32736, about 3.055.
void Fill(CRAHMENKWERT& k) {
    const std::pair<int, const char*> felder[] = {
        {CRAHMENKWERT::kQges, "12.5"}, {CRAHMENKWERT::kUp, "1.031"}, {CRAHMENKWERT::kTLi, "20"},
        {CRAHMENKWERT::kTLa, "0"},     {CRAHMENKWERT::kLp, "190"},   {CRAHMENKWERT::kTi1, "15.2"},
        {CRAHMENKWERT::kTi2, "16.4"},  {CRAHMENKWERT::kTi3, "17"},   {CRAHMENKWERT::kLi1, "30"},
        {CRAHMENKWERT::kLi2, "40"},    {CRAHMENKWERT::kLi3, "50"},   {CRAHMENKWERT::kTa1, "1.1"},
        {CRAHMENKWERT::kTa2, "1.3"},   {CRAHMENKWERT::kTa3, "0.9"},  {CRAHMENKWERT::kLa1, "35"},
        {CRAHMENKWERT::kLa2, "45"},    {CRAHMENKWERT::kLa3, "40"},   {CRAHMENKWERT::kLR, "110"},
        {CRAHMENKWERT::kAi, "150"},    {CRAHMENKWERT::kAa, "120"},
    };
    for (const auto& [id, text] : felder) k.m_Controls[id].text = text;
}

TEST(FrameValue, ReportMatchesTheHandMadeFile) {
    Project p({10}, {10});
    // This global array carries the values from one window to the next, so an earlier test in the
    // same process could supply the starting values. Rsi and Rse still come up as 0.13 and 0.04
    // from zeros.
    for (double& v : g_RahmenKWertWerte) v = 0.0;
    p.doc.SetPathName("/projekte/fenster.dir/Fenster.f2d");
    CRAHMENKWERT k(&p.doc);
    k.OnInitDialog();
    EXPECT_EQ(k.m_Controls.Get(CRAHMENKWERT::kProjekt).text, "Fenster");
    EXPECT_EQ(k.m_Controls.Get(CRAHMENKWERT::kRsi).text, "0.13");
    EXPECT_EQ(k.m_Controls.Get(CRAHMENKWERT::kRse).text, "0.04");
    EXPECT_EQ(k.m_Controls.Get(CRAHMENKWERT::kKR).text, " 0.000");
    Fill(k);
    ASSERT_TRUE(k.OnBerechnen());
    EXPECT_EQ(k.m_Controls.Get(CRAHMENKWERT::kDTL).text, "20.000 °C");
    EXPECT_NEAR(k.Wert(CRAHMENKWERT::kKR), 3.0547792952629647, 1e-12);
    TempFolder folder;
    // The name is passed without an extension; the export adds .txt.
    ASSERT_TRUE(k.OnExport(folder.Path() + "bericht"));
    EXPECT_EQ(Bytes(folder.Path() + "bericht.txt"), Bytes(TEST_DATA_DIR "/kr_alte_din.txt"));
    // "&Schließen" keeps the values for the next window
    ASSERT_TRUE(k.OnOK());
    // The second window has its values right after construction, without OnInitDialog.
    CRAHMENKWERT again(&p.doc);
    EXPECT_EQ(again.Wert(CRAHMENKWERT::kQges), 12.5);
    EXPECT_NEAR(again.Wert(CRAHMENKWERT::kKR), 3.0547792952629647, 1e-12);
    EXPECT_EQ(g_RahmenKWertWerte[25], 12.5); // Q_ges last
}

TEST(FrameValue, OrderingChecksAndSurfaceResistancesOfZeroLength) {
    Project p({10}, {10});
    for (double& v : g_RahmenKWertWerte) v = 0.0;
    CRAHMENKWERT k(&p.doc);
    k.OnInitDialog();
    Fill(k);
    ASSERT_TRUE(k.OnBerechnen());
    // Captures k by reference, so each call reads the texts as they are at that moment.
    const auto results = [&k] {
        std::vector<std::string> texts;
        for (int id : {CRAHMENKWERT::kQR, CRAHMENKWERT::kDTR, CRAHMENKWERT::kLambdaR, CRAHMENKWERT::kKR})
            texts.push_back(k.m_Controls.Get(id).text);
        return texts;
    };
    const std::vector<std::string> before = results();
    const double qR = k.Wert(CRAHMENKWERT::kQR);
    // Q_ges = 20 would give Q_R = 20 - 3.9178 = 16.0822 instead of 8.5822, so a result written
    // before the temperature check would show up in the comparison.
    k.m_Controls[CRAHMENKWERT::kQges].text = "20"; // a new Q_R, were it written
    k.m_Controls[CRAHMENKWERT::kTLa].text = "25";
    EXPECT_FALSE(k.OnBerechnen());
    EXPECT_EQ(p.host.messages.back(), "Temperatur (innen) muß groeßer oder gleich Temperatur (aussen) sein!");
    EXPECT_EQ(k.m_Controls.m_Focus, CRAHMENKWERT::kTLi);
    EXPECT_EQ(p.host.calls().back().message.icon, platform::MessageIcon::Error);
    EXPECT_EQ(results(), before);
    // no inside lengths: the inside mean is 0, below the outside mean; the results stay
    k.m_Controls[CRAHMENKWERT::kTLa].text = "0";
    for (int id : {CRAHMENKWERT::kLi1, CRAHMENKWERT::kLi2, CRAHMENKWERT::kLi3}) k.m_Controls[id].text = "0";
    EXPECT_FALSE(k.OnBerechnen());
    // rfind from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(p.host.messages.back().rfind("Mittlere OberflAechentemperatur (innen)", 0), 0u);
    EXPECT_EQ(p.host.calls().back().message.icon, platform::MessageIcon::Error);
    EXPECT_EQ(k.m_Controls.m_Focus, CRAHMENKWERT::kTi1);
    EXPECT_EQ(results(), before);
    EXPECT_NEAR(k.Wert(CRAHMENKWERT::kQR), qR, 1e-9);
    // developed lengths of 0 drop their surface resistance
    Fill(k);
    // Dividing by these lengths is impossible at 0, so both surface terms drop out and k_R is the
    // reciprocal of the frame resistance alone: 1 / 0.19536, about 5.119.
    k.m_Controls[CRAHMENKWERT::kAi].text = "0";
    k.m_Controls[CRAHMENKWERT::kAa].text = "0";
    ASSERT_TRUE(k.OnBerechnen());
    EXPECT_NEAR(k.Wert(CRAHMENKWERT::kKR), 1.0 / k.Wert(CRAHMENKWERT::kLambdaR), 1e-12);
    // a field that is no number stops the export before a file is made
    TempFolder folder;
    k.m_Controls[CRAHMENKWERT::kLp].text = "lang";
    EXPECT_FALSE(k.OnExport(folder.Path() + "x.txt"));
    EXPECT_FALSE(std::ifstream(folder.Path() + "x.txt").good());
}

} // namespace
