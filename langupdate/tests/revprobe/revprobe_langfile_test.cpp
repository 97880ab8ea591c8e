// The engine as callers of the library see it: objects made and freed by the library's code.
#include "langupdate/multilang/mlwrapper.h"
#include "langupdate/multilang/qt/qtformstrings.h"

#include "langupdate/tests/lng_test_util.h"
#include "platform/testing/qt/dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace {

class TFormProbe : public QDialog {
public:
    TFormProbe() {
        setProperty("mlClassName", "TFormProbe");
        cancel = new QPushButton("Abbrechen", this);
        cancel->setObjectName("BtCancel");
    }
    QPushButton* cancel;
};

} // namespace

TEST(RevprobeLangFile, WrapperOverTheLibrary) {
    dialog_script::TestApplication();

    langFile* direct = new langFile(2, lngtest::fixture("form.lng"));
    EXPECT_EQ(direct->getString("ML_FORMS|TFormProbe|BtCancel|C|0"), "Cancel");
    delete direct;

    multilang::langfile lf(2, lngtest::fixture("form.lng"));
    TFormProbe form;
    ASSERT_TRUE(lf.readFormStringsW(&form, ""));
    EXPECT_EQ(form.windowTitle(), "Probe form");
    EXPECT_EQ(form.cancel->text(), "Cancel");
    ASSERT_TRUE(lf.readFormStrings(&form, 1, ""));
    EXPECT_EQ(form.windowTitle(), "Probe");
    EXPECT_EQ(lf.getString("1"), "");
    lf.setData(1, lngtest::fixture("form.lng"));
    EXPECT_EQ(lf.getString("1"), "Meldung eins");
}
