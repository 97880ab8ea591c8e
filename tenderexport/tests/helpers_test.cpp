#include "fixtures.h"

#include "tenderexport/ungaeb_fnc.h"

using namespace lvexport;
using namespace tendertest;

TEST(HostHelpers, NumbersAndTexts) {
    EXPECT_EQ(strVorNull(7, 3), "007");
    EXPECT_EQ(strVorNull(1234, 2), "1234");
    EXPECT_EQ(strVorNull(-5, 4), "00-5");
    EXPECT_TRUE(IsZahl(""));
    EXPECT_FALSE(IsZahl("1a"));
    EXPECT_FALSE(IsInteger(""));
    EXPECT_EQ(LVStrToInt("  -42x"), -42);
    EXPECT_THROW(LVStrToInt("-x"), EConvertError);
    bool ok = true;
    EXPECT_EQ(StrToFloatXXX("abc", ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFloatXXX("2.5", ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SysCTextToFloat("  12,5 m"), 12.5);
    EXPECT_EQ(SysCTextToFloat("1.5"), 1);
    EXPECT_EQ(SysCTextToFloat("1,5,7"), 1.5);
    EXPECT_EQ(SysCTextToFloat("x"), 0);
    std::string t = "1.234.5";
    PunktToKomma(t);
    EXPECT_EQ(t, "1,234.5");
    t = "  ";
    PunktToKomma(t);
    EXPECT_EQ(t, "0");
    t = "1,5";
    KommaToPkt(t);
    EXPECT_EQ(t, "1.5");
    t = ". .";
    KommaToPkt(t);
    EXPECT_EQ(t, "0");
    std::string out;
    Wandle_mm2mStr(1250, out);
    EXPECT_EQ(out, "1.250");
    Wandle_mm2mStr(2000000000, out);
    EXPECT_EQ(out, "2000000.000");
    Wandle_mm2cmStr(1255, out);
    EXPECT_EQ(out, "125.5");
    Wandle_mStr2mmStr("1.25", out);
    EXPECT_EQ(out, "1250");
    Wandle_mStr2mmStr("12345.678", out);
    EXPECT_EQ(out, "1.234568E7");
    Wandle_cmStr2mmStr("x", out);
    EXPECT_EQ(out, "0");
}

TEST(HostHelpers, Filling) {
    EXPECT_EQ(copyXX("abcdef", 3, 2), "cd");
    EXPECT_EQ(copyXX("abcdef", 3, -1), "cdef");
    EXPECT_EQ(copyXX("abcdef", 7, 1), "");
    std::string s = "ab";
    FillStrRight(s, 5, 'x');
    EXPECT_EQ(s, "abxxxx");
    s = "abcdef";
    FillStrRight(s, 5, 'x');
    EXPECT_EQ(s, "abcdef");
    s = "ab";
    FillMitChar(s, "-", 4);
    EXPECT_EQ(s, "ab--");
    FillMitChar(s, "", 9);
    EXPECT_EQ(s, "ab--");
    int32_t pos = 1;
    SkipBlank(" \t x", pos);
    EXPECT_EQ(pos, 4);
    pos = 1;
    SkipBlank("   ", pos);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(TrimR("a \t  "), "a \t");
    s = "5 € netto";
    EXPECT_EQ(GetSonderzeichen(s), 0);
    EXPECT_EQ(s, "5 ® netto");
    EXPECT_EQ(GetInnenAussenTxt(true), "FensteransichtInnen");
    std::string folder;
    getExePath("C:\\Programme\\host.exe", folder);
    EXPECT_EQ(folder, "C:\\Programme\\");
}

class HostFilesTest : public TenderTest {};

TEST_F(HostFilesTest, CopyAndPictureNames) {
    writeFile(work / "a.txt", std::string(25000, 'q'));
    writeFile(work / "b.txt", "b");
    writeFile(work / "PLAN.WMF", "w");
    std::filesystem::create_directories(work / "ziel");
    EXPECT_TRUE(DoCopyFile((work / "a.txt").string(), (work / "ziel" / "a.txt").string(), false));
    EXPECT_EQ(readFile(work / "ziel" / "a.txt"), std::string(25000, 'q'));
    EXPECT_EQ(std::filesystem::last_write_time(work / "ziel" / "a.txt"), std::filesystem::last_write_time(work / "a.txt"));
    onMessage([&](const platform::MessageRequest& r) {
        messages.push_back(r.text);
        return int{mrNo};
    });
    EXPECT_FALSE(DoCopyFile((work / "b.txt").string(), (work / "ziel" / "a.txt").string(), true)); // answered No
    EXPECT_EQ(messages, std::vector<std::string>{"DateiexistUeberschr"});
    EXPECT_FALSE(DoCopyFile((work / "fehlt").string(), (work / "ziel" / "x").string(), false));
    EXPECT_EQ(messages.back(), "FehlerbeiKopie");
    EXPECT_TRUE(KopieDateiXX(workDir(), "*.txt", (work / "ziel").string(), false));
    EXPECT_EQ(readFile(work / "ziel" / "b.txt"), "b");
    EXPECT_FALSE(KopieDateiXX(workDir(), "*.doc", (work / "ziel").string(), false));

    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "plan"), "plan.WMF");
    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "bild.bmp"), "bild.bmp");
    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "fehlt"), "fehlt");
}

TEST_F(HostFilesTest, MessageAndLog) {
    const std::string savedLog = sLogFileName;
    sLogFileName = (work / "log.txt").string();
    int answered = 0;
    onMessage([&](const platform::MessageRequest& r) {
        ++answered;
        return r.buttons == platform::MessageButtons::OkCancel ? int{mrCancel} : int{mrYes};
    });
    EXPECT_EQ(AddMessageToLOG("erste", 1), mrAll);
    EXPECT_EQ(AddMessageToLOG("zweite", 1), 0); // no box any more, still logged
    EXPECT_EQ(AddMessageToLOG("frage", 2), 1);
    EXPECT_EQ(AddMessageToLOG("still", 0), 0);
    EXPECT_EQ(answered, 2);
    const std::string log = readFile(work / "log.txt");
    EXPECT_NE(log.find("<14.03.2026:09:05:00> erste\r\n"), std::string::npos);
    EXPECT_NE(log.find("> zweite\r\n"), std::string::npos);
    EXPECT_NE(log.find("> still\r\n"), std::string::npos);
    bAnzeigen = true;
    sLogFileName = savedLog;
}
