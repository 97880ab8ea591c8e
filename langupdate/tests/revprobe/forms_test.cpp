// The dialogs of the update check, offscreen: texts from a fixture language file, settings to
// and from the registry store. Modal showing goes through a runner that acts as the user.
#include "langupdate/revprobe/connectionsettings.h"
#include "langupdate/revprobe/qt/MessageForm.h"
#include "langupdate/revprobe/qt/SettingsForm.h"
#include "langupdate/revprobe/qt/dialoghost.h"
#include "langupdate/revprobe/revprobe.h"
#include "langupdate/revprobe/updstate.h"
#include "platform/registry.h"

#include "langupdate/tests/lng_test_util.h"
#include "langupdate/tests/revprobe/upd_test_env.h"
#include "platform/testing/qt/dialog_script.h"
#include "platform/testing/qt/text_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using revprobe::CConnectionSettings;

// The program's one application object, never destroyed: destroyed in the exit handlers it
// would outlive the input devices that the simulated clicks created.
void ensureApplication() { dialog_script::TestApplication(); }

std::string text(const QString& s) {
    return s.toStdString();
}

class FormsTest : public updtest::UpdateEnvTest {
protected:
    void SetUp() override {
        UpdateEnvTest::SetUp();
        ensureApplication();
        revprobe::updateLangFile.setData(2, lngtest::fixture("revprobe.lng"));
    }
    void TearDown() override {
        revprobe::setModalRunner({});
        revprobe::setWebOpener({});
        UpdateEnvTest::TearDown();
    }
    // The dialog that upd_showConnectionCfg shows is handed to `user`, whose answer closes it.
    void showSettings(std::function<int(TFormInetSettings&)> user) {
        int shown = 0;
        revprobe::setModalRunner([&](QDialog& d) {
            ++shown;
            auto* form = dynamic_cast<TFormInetSettings*>(&d);
            EXPECT_TRUE(form);
            return form ? user(*form) : int(QDialog::Rejected);
        });
        upd_showConnectionCfg();
        EXPECT_EQ(shown, 1);
    }
    const std::string key = revprobe::connectionSettingsKey(updtest::kAppKey);
    platform::RegistryStore store;
};

TEST_F(FormsTest, SettingsDialogTranslatedThenFilledFromTheRecord) {
    CConnectionSettings s = updtest::sampleSettings();
    TFormInetSettings form(&s);
    EXPECT_EQ(text(form.windowTitle()), "Connection settings");
    EXPECT_EQ(text(form.GroupBox1->title()), "Proxy settings");
    EXPECT_EQ(text(form.RadioButtonProxy->text()), "connection through a proxy server");
    EXPECT_EQ(text(form.Label1->text()), "Proxy user name:");
    EXPECT_EQ(text(form.ButtonCancel->text()), "Cancel");
    EXPECT_EQ(text(form.Label2->text()), "Proxy Passwort:"); // no entry: as designed
    EXPECT_EQ(text(form.ButtonOk->text()), "OK");
    EXPECT_TRUE(form.RadioButtonProxy->isChecked());
    EXPECT_FALSE(form.RadioButtonDireckConnection->isChecked());
    EXPECT_EQ(text(form.EditUserName->text()), "Jürgen");
    EXPECT_EQ(text(form.EditPassword->text()), "Geheim-7931");
    EXPECT_EQ(form.EditPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(text(form.EditProxyServer->text()), "proxy.firma.local");
    EXPECT_EQ(text(form.EditPort->text()), "3128");
    EXPECT_EQ(form.size(), QSize(528, 211));
}

TEST_F(FormsTest, SettingsDialogSaysWhenThePasswordIsNotKept) {
    CConnectionSettings s;
    {
        TFormInetSettings form(&s);
        EXPECT_FALSE(form.LabelPasswordNotice->isHidden());
        EXPECT_EQ(text(form.LabelPasswordNotice->text()),
                  "No keyring: the password is kept until the program ends only.");
    }
    updtest::FakeSecretStore secrets;
    revprobe::setSecretStore(&secrets);
    TFormInetSettings form(&s);
    EXPECT_TRUE(form.LabelPasswordNotice->isHidden());
}

TEST_F(FormsTest, FirstUseShowsDirectConnectionAndCancelWritesNothing) {
    showSettings([](TFormInetSettings& f) {
        EXPECT_TRUE(f.RadioButtonDireckConnection->isChecked());
        EXPECT_EQ(text(f.EditUserName->text()), "");
        EXPECT_EQ(text(f.EditPassword->text()), "");
        EXPECT_EQ(text(f.EditProxyServer->text()), "");
        EXPECT_EQ(text(f.EditPort->text()), "0");
        f.RadioButtonProxy->setChecked(true);
        f.EditProxyServer->setText("typed.but.cancelled");
        QTest::mouseClick(f.ButtonCancel, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(store.keyExists(key));
}

TEST_F(FormsTest, OkStoresTypedProxyEvenWithDirectConnection) {
    showSettings([](TFormInetSettings& f) {
        f.EditUserName->setText("nutzer");
        f.EditPassword->setText("pw-not-in-registry");
        f.EditProxyServer->setText("10.0.0.8");
        f.EditPort->setText("8080");
        QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(store.getString(key, "useproxy"), "0");
    EXPECT_EQ(store.getString(key, "user"), "nutzer");
    EXPECT_EQ(store.getString(key, "server"), "10.0.0.8");
    EXPECT_EQ(store.getString(key, "port"), "8080");
    // no secret service in the tests: the password stays in this process alone
    EXPECT_EQ(store.value(key, "pass"), std::nullopt);
    EXPECT_EQ(registryBytes().find("pw-not-in-registry"), std::string::npos);

    // shown again, the dialog holds what was stored; a port that is no number becomes 0
    showSettings([](TFormInetSettings& f) {
        EXPECT_TRUE(f.RadioButtonDireckConnection->isChecked());
        EXPECT_EQ(text(f.EditUserName->text()), "nutzer");
        EXPECT_EQ(text(f.EditPassword->text()), "pw-not-in-registry");
        f.RadioButtonProxy->setChecked(true);
        f.EditPort->setText("80a");
        f.ButtonOkClick();
        return f.result();
    });
    EXPECT_EQ(store.getString(key, "useproxy"), "1");
    EXPECT_EQ(store.getString(key, "port"), "0");
}

TEST_F(FormsTest, WithoutApplicationKeyTheDefaultKeyIsUsed) {
    upd_initUpdCheck(nullptr, nullptr, 2);
    revprobe::updateLangFile.setData(2, lngtest::fixture("revprobe.lng"));
    showSettings([](TFormInetSettings& f) {
        f.EditProxyServer->setText("proxy");
        f.ButtonOkClick();
        return f.result();
    });
    EXPECT_EQ(store.getString("Software\\quorva_informatik\\updcfg", "server"), "proxy");
}

struct MessageCase {
    const char* local;
    const char* server;
    const char* message;
};

TEST_F(FormsTest, MessageByVersions) {
    const MessageCase cases[] = {
        {"2.0.17", "2.0.18", "A newer version is available."},
        {"2.0.17", "2.0.17", "Your version is up to date."},
        {"2.0.17", "", "No version information found."},
        {"", "", "No version information found."},
        {"2.0.17", "2.0.17 ", "A newer version is available."},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " / " + c.server);
        TTntFormUpdateMessage form("https://example.invalid/download", c.server, c.local);
        EXPECT_EQ(text(form.TntLabelClientVersion->text()), c.local);
        EXPECT_EQ(text(form.TntLabelServerVersion->text()), c.server);
        EXPECT_EQ(text(form.TntLabelMessage->text()), c.message);
        EXPECT_EQ(text(form.TntLabel4->text()), "Click here for the download page!");
        EXPECT_EQ(text(form.TntLabel4->toolTip()), "Opens your web browser");
    }
}

// Each message of the shipped language file, German and English, is whole in the dialog's face.
TEST_F(FormsTest, MessageFormShowsEveryTextWhole) {
    for (int language : {1, 2}) {
        revprobe::updateLangFile.setData(language, TEST_DATA_DIR "/../../data/revprobe.lng");
        for (const char* server : {"2.0.18", "2.0.17", ""}) {
            SCOPED_TRACE(std::to_string(language) + " / " + server);
            TTntFormUpdateMessage form("https://example.invalid/download", server, "2.0.17");
            ASSERT_FALSE(form.TntLabelMessage->text().isEmpty());
            EXPECT_EQ(dialog_script::ClippedTexts(&form).join("; ").toStdString(), "");
            EXPECT_LT(form.TntLabelMessage->geometry().bottom(), form.TntLabel4->y());
        }
    }
}

TEST_F(FormsTest, MessageFormWithoutEntriesKeepsDesignAndEmptyMessage) {
    revprobe::updateLangFile.setData(3, lngtest::fixture("revprobe.lng"));
    TTntFormUpdateMessage form("https://example.invalid/download", "2.0.18", "2.0.17");
    EXPECT_EQ(text(form.windowTitle()), "Software - Update");
    EXPECT_EQ(text(form.TntLabel3->text()), "Verfügbare Version:");
    EXPECT_EQ(text(form.TntButtonOK->text()), "Schließen");
    EXPECT_EQ(text(form.TntLabelMessage->text()), "");
    EXPECT_EQ(form.size(), QSize(312, 207));
}

TEST_F(FormsTest, ServerVersionShownAsPlainTextAndCut) {
    const std::string hostile = "<a href=\"http://evil.invalid\">1.0</a>" + std::string(200, 'x');
    TTntFormUpdateMessage form("https://example.invalid/download", hostile, "2.0.17");
    EXPECT_EQ(form.TntLabelServerVersion->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.TntLabelServerVersion->text().size(), TTntFormUpdateMessage::kShownVersionChars);
    EXPECT_EQ(text(form.TntLabelServerVersion->text()), hostile.substr(0, 64));
}

TEST_F(FormsTest, LinkOpensThePageEachTimeAndDialogStaysOpen) {
    std::vector<std::string> opened;
    revprobe::setWebOpener([&](const QString& a) { opened.push_back(text(a)); });
    TTntFormUpdateMessage form("https://example.invalid/download?a=1&b=2", "2.0.18", "2.0.17");
    form.show();
    QTest::mouseClick(form.TntLabel4, Qt::LeftButton);
    QTest::mouseClick(form.TntLabel4, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/download?a=1&b=2",
                                                "https://example.invalid/download?a=1&b=2"}));
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FormsTest, ShowMessageFormCopiesTextsAndIgnoresNull) {
    int shown = 0;
    std::string message;
    revprobe::setModalRunner([&](QDialog& d) {
        ++shown;
        if (auto* f = dynamic_cast<TTntFormUpdateMessage*>(&d)) message = text(f->TntLabelMessage->text());
        return int(QDialog::Accepted);
    });
    upd_showMessageForm("2.0.17", nullptr, "https://example.invalid/");
    upd_showMessageForm(nullptr, "2.0.17", "https://example.invalid/");
    upd_showMessageForm("2.0.17", "2.0.17", nullptr);
    EXPECT_EQ(shown, 0);
    upd_showMessageForm("2.0.17", "2.0.17", "https://example.invalid/");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(message, "Your version is up to date.");
}

} // namespace
