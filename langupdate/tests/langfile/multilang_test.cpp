/*
 * Exercises the global ML_ functions, which share the single object glbLangFile, and the small
 * wrapper class multilang::langfile, which owns its own state. ML_StartMultilang creates the
 * global object, reads go through it and may change its language, and ML_EndMultilang sets it back
 * to null. Tests that start it must also end it, because the first test requires a null pointer.
 */
#include "langupdate/multilang/mlwrapper.h"
#include "langupdate/multilang/multilang.h"

#include "langupdate/tests/lng_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using lngtest::le16;

TEST(MultiLangGlobals, WithoutStartEverythingIsEmpty) {
    ASSERT_EQ(glbLangFile, nullptr);
    EXPECT_EQ(ML_ReadString("1"), "");
    EXPECT_EQ(ML_ReadStringErw("1", 2), "");
    EXPECT_EQ(ML_ReadStringWS("1"), u"");
    EXPECT_FALSE(ML_ReadComponents(nullptr));
    EXPECT_FALSE(ML_WriteComponents(nullptr));
    EXPECT_EQ(iLanguageGlb, 1);
    EXPECT_EQ(sTitel, " mit Stringlisten");
    EXPECT_EQ(sMYID, "STRL");
}

TEST(MultiLangGlobals, StartLookupAndSwitch) {
    lngtest::TempDir dir;
    const std::string path = dir.file("app.lng");
    lngtest::writeBytes(path, le16(u"[1]\r\nk=\"Öl\"\r\n[2]\r\nk=\"oil\"\r\n[3]\r\nk=\"Ω\"\r\n"));

    ASSERT_TRUE(ML_StartMultilang(path, 1));
    langFile* first = glbLangFile;
    EXPECT_EQ(ML_ReadString("k"), "Öl");
    EXPECT_EQ(ML_ReadStringErw("k", 1), "Öl");
    EXPECT_TRUE(glbLangFile->getIniFileRead()); // same language: nothing read again
    // Asking for another language switches the shared object, so the plain ML_ReadString below
    // answers in language 2 as well.
    EXPECT_EQ(ML_ReadStringErw("k", 2), "oil");
    EXPECT_EQ(glbLangFile->getLanguage(), 2);
    EXPECT_EQ(ML_ReadString("k"), "oil");
    EXPECT_EQ(ML_ReadStringErwWS("k", 3), u"Ω");
    EXPECT_EQ(ML_ReadStringWS("fehlt"), u"");

    // a second start keeps the object
    ASSERT_TRUE(ML_StartMultilang(path, 1));
    EXPECT_EQ(glbLangFile, first);
    EXPECT_EQ(ML_ReadString("k"), "Öl");

    // an empty or missing name falls back to strings.ini beside the module
    ASSERT_TRUE(ML_StartMultilang("", 1));
    EXPECT_EQ(glbLangFile->getIniFile(), ML_getCurrentPath() + "strings.ini");
    // The named file must exist; otherwise the path is replaced, not merely left unread.
    ASSERT_TRUE(ML_StartMultilang(dir.file("missing.lng"), 1));
    EXPECT_EQ(glbLangFile->getIniFile(), ML_getCurrentPath() + "strings.ini");

    EXPECT_TRUE(ML_EndMultilang());
    EXPECT_EQ(glbLangFile, nullptr);
}

TEST(MultiLangGlobals, ModulePathAndCodePages) {
    // readlink writes no terminator, so the buffer is zeroed and one byte is held back.
    char exe[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_EQ(ML_getCurrentPath(), std::filesystem::path(exe).parent_path().string() + "/");

    EXPECT_EQ(ML_GetSpracheStr(1252, u"Öl €"), "\xD6l \x80");
    // Windows-1252 has no Ω, so a question mark stands in; a code page that is not supported gives
    // an empty string.
    EXPECT_EQ(ML_GetSpracheStr(1252, u"Ω"), "?");
    EXPECT_EQ(ML_GetSpracheStr(65001, u"Ω"), "Ω");
    EXPECT_EQ(ML_GetSpracheStr(437, u"x"), "");
}

TEST(MultiLangWrapper, Lookups) {
    multilang::langfile empty;
    EXPECT_EQ(empty.getLanguage(), 1);
    EXPECT_EQ(empty.getWString(u"1"), u"");

    multilang::langfile lf(2, lngtest::fixture("sample.lng"));
    EXPECT_EQ(lf.getLanguage(), 2);
    EXPECT_EQ(lf.getString("1"), "File");
    EXPECT_EQ(lf.getWString(u"fehlt"), u"");
    lf.setData(7, lngtest::fixture("sample.lng"));
    EXPECT_EQ(lf.getWString(u"2"), u"Łódź – Ω 日本 😀");
}
