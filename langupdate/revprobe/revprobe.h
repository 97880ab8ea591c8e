// The exported functions of the update check, plain C with undecorated names. Texts are UTF-8
// and stay the caller's; the server's version goes into a buffer that the caller owns and sizes.
//
// upd_initUpdCheck      sets up the library for the calling program: owner window (a QWidget*
//                       or null), application key (null: "quorva_informatik"; the settings lie
//                       in "software\<key>\updcfg" of the per-user registry) and language of
//                       "localization/revprobe.lng" in the calling program's folder.
// upd_lookForUpdate     fetches the update-info file at infoUrl and compares its id with
//                       localVersion: UPD_SAME_VERSION, UPD_OTHER_VERSION or UPD_CHECK_FAILED.
// upd_showConnectionCfg lets the user edit the proxy settings (modal dialog).
// upd_showMessageForm   shows the result with a link to downloadUrl (modal dialog); does nothing
//                       when a pointer is null.
// The dialogs need the caller's QApplication; without one they show nothing.
#pragma once

#define REVPROBE_API __attribute__((visibility("default")))

#define UPD_SAME_VERSION 0
#define UPD_OTHER_VERSION 1
#define UPD_CHECK_FAILED 2

#ifdef __cplusplus
extern "C" {
#endif

REVPROBE_API void upd_initUpdCheck(void* owner, const char* appKey, int language);
REVPROBE_API int upd_lookForUpdate(const char* infoUrl, const char* localVersion, char* serverVersion,
                                   int size);
REVPROBE_API void upd_showConnectionCfg(void);
REVPROBE_API void upd_showMessageForm(const char* localVersion, const char* serverVersion,
                                      const char* downloadUrl);

#ifdef __cplusplus
}
#endif
