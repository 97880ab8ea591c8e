// General helpers of the tender export: exception reports and the debug log, message dialogs
// (behind a handler the host or a test can replace), language texts, paths, numbers and files.
#pragma once

#include <cstdint>
#include <ctime>
#include "platform/host_services.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lvexport {

// Errors of the export's own operations; other exception types are reported as "unknown".
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// ---- exception reports and debug log
extern std::string sExceptVorspann;
extern std::string sExceptText;
extern std::string sUnknwonExcept;
extern bool bReadSprachTxt;
extern std::string sExceptMessage; // name of the running operation, at most 80 characters
extern int32_t iError;
extern std::string sDebugFileName;
extern bool bMitReport;
extern std::string sColPfad;
extern std::string sZusTempPfad;

void SetExceptMessage(const std::string& text);
void DebugOut_Ori(const std::string& text);
void DebugOutEE(const std::exception* e, const std::string& context, int mode);
void DebugOutE(const std::string& context);
// Inside a catch block: reports the caught exception by the library's convention.
void ReportCurrentException();

// ---- message dialogs
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;
enum DialogResult { mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };

// The dialogs of a window program that loads the library. The library's Qt part (built into
// lvexport with the windows) installs them when the library is loaded; each first asks whether a
// QApplication runs and, without one, answers null (messages) or false (no dialog shown), so a
// command-line host keeps the messages on the error stream and an empty target stays cancelled.
struct WindowDialogs {
    std::function<platform::HostServices*()> messages;
    std::function<bool(const std::string& filter, std::string& fileName)> saveDialog;
};
void SetWindowDialogs(WindowDialogs dialogs);
const WindowDialogs& CurrentWindowDialogs();

// Message boxes go to the window program's boxes (see WindowDialogs), else to the program's host
// services (platform/host_services.h); the result is the button chosen (DialogResult).
int ShowMessageBox(const std::string& text, const std::string& caption, platform::MessageButtons buttons,
                   platform::MessageIcon icon);
// A box with the buttons OK and All (mrOk or mrAll; closed without a button: mrOk).
int ShowOkAllBox(const std::string& text, const std::string& caption);
// The component library's simple message box: the text, no caption of its own, OK.
void ShowMessage(const std::string& text);

int Message__Dlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
int MessageDlgXX(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);

// ---- language texts (no language table is read: the key is the text)
std::string DoLoadString(const std::string& key);
std::string DoLoadStringExt(const std::string& key);
void DoFillZus_SprachTexte();
void DoSetSprache(int language, const std::string& text);
void SetSprachPfadX(const std::string& path);

// ---- paths (Windows spelling with backslashes, as hosts pass them)
// Paths are carried whole, however long: on this system a path of more than 200 characters is
// ordinary, and a path cut to a capacity names another file.
std::string PfadPlusFile(const std::string& path, const std::string& fileName);
std::string DeleteBackSlash(const std::string& path);
std::string AddBackSlash(const std::string& path);
bool IsFileName(const std::string& path);
bool IsWurzelpfad(const std::string& path);
std::string KuerzeStr(const std::string& text, int n);
// The path as the file system takes it: backslashes become slashes. Every file access of the
// export goes through it.
std::string NativePath(const std::string& path);

// ---- files
// A copy that must not start: a name holding a NUL (the system would cut it there and name another
// file), or a target that is the source itself, by device and inode (through links, "." or a hard
// link): creating the target would empty the source. Both names native (NativePath keeps a NUL).
// Every copy helper asks this first.
bool CopyForbidden(const std::string& nativeSource, const std::string& nativeTarget);
bool FileCopyX(const std::string& source, const std::string& target, bool deleteFirst);
bool FileCopyX2(const std::string& source, const std::string& target, bool deleteFirst);
int32_t FileLength(const std::string& file);
bool SaveBufferToFile(const void* buffer, int32_t count, const std::string& file);

// ---- files and folders of hosts (names in folders compared without regard to case)
// Windows wildcard match of one name against a mask such as "*.DB" or "VK??????.*".
bool MatchesMask(const std::string& name, const std::string& mask);
std::string GetNewFileName(const std::string& folder, const std::string& mask);
std::string GetNewFileNameErw(const std::string& folder, const std::string& mask, const std::string& prefix,
                              bool plain, int32_t minimum);
bool PathCopy(const std::string& sourceFolder, const std::string& targetFolder);
bool PathCopyErw(const std::string& sourceFolder, const std::string& targetFolder, bool recursive);
bool AnyFileExists(const std::string& mask);
// Names of the plain files matching folder\mask (hidden ones left out); mode 1 counts only and
// returns none.
std::unique_ptr<std::vector<std::string>> DoGetFileList(const std::string& mask, int32_t mode, int32_t& count);
int32_t GetAllFilesStr(const std::string& folder, std::vector<std::string>& list);
int32_t GetAllFilesStrFilt(const std::string& folder, std::vector<std::string>& list, const std::string& mask);
int32_t GetAllFilesStrInd(const std::string& folder, std::vector<std::string>& list, int32_t index);
bool GetDirectories(const std::string& folder, std::vector<std::string>& list);
void GetNextDir(const std::string& folder, std::string& fullPath, std::string& name);
bool DateienLoeschenXX(const std::string& folder, const std::string& mask, bool withMessages, bool& goOn);
bool DateienLoeschenX(const std::string& folder, const std::string& mask);
int32_t DeleteFiles(const std::string& folder, const std::string& mask, bool recursive, bool withMessages, bool& goOn);
// Deletes a folder tree: 0 done, 2 the folder itself stayed, 3 files stayed, 4 not begun; an empty
// or root folder is refused with 4.
int32_t DeletePfadPlusFilesX(const std::string& folder, bool withMessages, bool& goOn);
int32_t DeletePfadPlusFiles(const std::string& folder);
int32_t DeletePfadPlusFiles_OhneMeld(const std::string& folder);

// ---- numbers and texts
bool IsInteger(const std::string& text);
int32_t LStrToInt(const std::string& text);
double StrToFloatYY(const std::string& text);
// Reads a number with either separator; unlike its predecessor it leaves the process state alone.
double FncStrToFloat(const std::string& text);
int32_t GetMax_Int(int32_t a, int32_t b);
int32_t GetMin_Int(int32_t a, int32_t b);
std::string GetFirstString(const std::string& text, const std::string& separator);
std::string GetSecondString(const std::string& text, const std::string& separator);
std::string GetFirstStringLoe(std::string& text, const std::string& separator);
std::string Format_Ziff(const std::string& text, int width);
int32_t GetTeilStr(const std::string& text, std::string& word, int32_t wordCapacity, std::string& separator,
                   int32_t separatorCapacity, std::string& rest, int32_t restCapacity);
std::string DoFormatTalu(int32_t fillLength, const std::string& text, int32_t width, int32_t left, int32_t right);
int32_t GetFirstFreeNumber(int32_t start, const std::vector<std::string>& numbers, bool sorted);
// Code points of a UTF-8 text and back, for cutting and wrapping by characters.
std::u32string Utf8ToU32(const std::string& text);
std::string U32ToUtf8(const std::u32string& text);

// ---- clock (replaceable for tests)
using ClockFunction = std::function<std::tm()>;
void SetClock(ClockFunction clock);
std::tm Now();
std::string FormatDate(const std::tm& t); // dd.mm.yyyy
std::string FormatTimeShort(const std::tm& t); // hh:nn
std::string FormatTimeLong(const std::tm& t); // hh:nn:ss

} // namespace lvexport
