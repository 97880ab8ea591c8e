// The library revprobe: the language-file engine (linked in whole from tarnix_langfile and
// tarnix_langfile_qt, so that langFile and the global language functions are exported) and the
// update check, whose exported functions are here.
#include "langupdate/revprobe/revprobe.h"

#include "langupdate/revprobe/connectionsettings.h"
#include "langupdate/revprobe/qt/MessageForm.h"
#include "langupdate/revprobe/qt/SettingsForm.h"
#include "langupdate/revprobe/qt/dialoghost.h"
#include "langupdate/revprobe/updatecheck.h"
#include "langupdate/revprobe/updstate.h"
#include "platform/winpath.h"

#include <QApplication>

namespace revprobe {

multilang::langfile updateLangFile;
std::string appKey;

} // namespace revprobe

namespace {

bool haveWidgetApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// Nothing may leave these functions as an exception: the caller is C.

extern "C" void upd_initUpdCheck(void* owner, const char* appKey, int language) {
    try {
        revprobe::setDialogOwner(static_cast<QWidget*>(owner));
        revprobe::updateLangFile.setData(language, platform::programFolder() + "localization/revprobe.lng");
        revprobe::appKey = appKey ? appKey : "quorva_informatik";
    } catch (...) {
    }
}

extern "C" int upd_lookForUpdate(const char* infoUrl, const char* localVersion, char* serverVersion,
                                 int size) {
    try {
        return revprobe::lookForUpdate(revprobe::appKey, infoUrl, localVersion, serverVersion, size);
    } catch (...) {
        return UPD_CHECK_FAILED;
    }
}

extern "C" void upd_showConnectionCfg(void) {
    try {
        if (!haveWidgetApplication()) return;
        revprobe::CConnectionSettings settings;
        revprobe::ReadConnectionSettings(revprobe::appKey, settings);
        TFormInetSettings form(&settings, revprobe::dialogOwner());
        if (revprobe::runModal(form) == QDialog::Accepted)
            revprobe::WriteConnectionSettings(revprobe::appKey, settings);
    } catch (...) {
    }
}

extern "C" void upd_showMessageForm(const char* localVersion, const char* serverVersion,
                                    const char* downloadUrl) {
    try {
        if (!localVersion || !serverVersion || !downloadUrl || !haveWidgetApplication()) return;
        TTntFormUpdateMessage form(downloadUrl, serverVersion, localVersion, revprobe::dialogOwner());
        revprobe::runModal(form);
    } catch (...) {
    }
}
