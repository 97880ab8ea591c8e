/*
 * Supplies the base routines of the export: exception reports with a debug log, message boxes,
 * path and file helpers, number parsing and a replaceable clock. Failures caught here go through
 * ReportCurrentException to DebugOutEE or DebugOutE and end in DebugOut_Ori, which writes only
 * while bMitReport is set. The boxes meet in ShowMessageBox, which prefers the host services of a
 * registered window over the platform's. Report settings, dialogs and clock are shared module
 * state without locking, so a host should set them before it starts work.
 */
#include "tenderexport/zus_fnc.h"

#include "platform/codepage.h"
#include "platform/winpath.h"
#include "tenderexport/numfmt.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace lvexport {

std::string sExceptVorspann = "Exception bei ";
std::string sExceptText = "Exception:";
std::string sUnknwonExcept = "unbekannte Exception";
bool bReadSprachTxt = false;
// Context for the next report, set through SetExceptMessage before a risky step and read by
// ReportCurrentException.
std::string sExceptMessage;
// Tells whether the latest DebugOut_Ori call failed to write: 1 if so, else 0. It is reset even
// when reporting is off.
int32_t iError = 0;
std::string sDebugFileName;
bool bMitReport = false;
std::string sColPfad;
std::string sZusTempPfad;

namespace {

// Empty means system time; see Now.
ClockFunction g_clock;

// set while the library is loaded, perhaps before this unit's own variables are made
WindowDialogs& windowDialogs() {
    static WindowDialogs dialogs;
    return dialogs;
}

bool isSep(char c) { return c == '\\' || c == '/'; }

// Removes blanks and tabs only; line breaks at the ends stay.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// n counts bytes, so an umlaut in UTF-8 uses up two of them.
std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

} // namespace

// ---- exception reports and debug log

void SetExceptMessage(const std::string& text) { sExceptMessage = cut(text, 80); }

void DebugOut_Ori(const std::string& text) {
    iError = 0;
    if (!bMitReport) return;
    const std::tm t = Now();
    // Opened in append mode for each line and closed on return, so the file is not held between
    // reports.
    std::ofstream f(NativePath(sDebugFileName), std::ios::binary | std::ios::app);
    f << FormatDate(t) << "/" << FormatTimeLong(t) << ": " << cut(text, 255) << "\r\n";
    if (!f.flush()) {
        // Shown as a box only; Message__Dlg does not log, so a log that cannot be written leads to
        // no recursion.
        Message__Dlg("Exception: Die Protokolldatei " + sDebugFileName + " kann nicht geschrieben werden.", mtError,
                     mbOK);
        iError = 1;
    }
}

// A null e stands for an exception of unknown type. DebugOut_Ori cuts the joined text to 255 bytes
// again, so a message of 250 bytes leaves room for "|" and 4 bytes of context in the log; the box
// shows up to 255 of each.
void DebugOutEE(const std::exception* e, const std::string& context, int mode) {
    const std::string message = cut(e ? sExceptText + " " + e->what() : sUnknwonExcept, 255);
    if (mode == 1) Message__Dlg(message + "|" + cut(context, 255), mtError, mbOK);
    DebugOut_Ori(message + "|" + cut(context, 255));
}

void DebugOutE(const std::string& context) { DebugOut_Ori(sExceptVorspann + cut(context, 255) + "\""); }

// Call it only from within a catch block: it rethrows the current exception to learn its type, and
// a bare throw with none active ends the program. Standard exceptions are shown and logged, others
// are only logged.
void ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        DebugOutEE(&e, sExceptMessage, 1);
    } catch (...) {
        DebugOutE(sExceptMessage);
    }
}

// ---- message dialogs

void SetWindowDialogs(WindowDialogs dialogs) { windowDialogs() = std::move(dialogs); }

// Returns a reference to the live entry, so a later SetWindowDialogs changes what the caller sees;
// copy it to restore it afterwards.
const WindowDialogs& CurrentWindowDialogs() { return windowDialogs(); }

int ShowMessageBox(const std::string& text, const std::string& caption, platform::MessageButtons buttons,
                   platform::MessageIcon icon) {
    const WindowDialogs& dialogs = windowDialogs();
    // The callback is asked at each box, so the window may change between calls; no callback or a
    // null result falls back to the platform's services.
    platform::HostServices* window = dialogs.messages ? dialogs.messages() : nullptr;
    platform::HostServices& host = window ? *window : platform::hostServices();
    return static_cast<int>(host.messageBox(cut(text, 1000), cut(caption, 100), buttons, icon));
}

int ShowOkAllBox(const std::string& text, const std::string& caption) {
    const int r = ShowMessageBox(text, caption, platform::MessageButtons::OkAll, platform::MessageIcon::Question);
    // Every answer but "all" counts as OK, closing the box included.
    return r == mrAll ? mrAll : mrOk;
}

void ShowMessage(const std::string& text) {
    ShowMessageBox(text, "", platform::MessageButtons::Ok, platform::MessageIcon::None);
}

int Message__Dlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons b, int) {
    std::string caption;
    platform::MessageIcon icon = platform::MessageIcon::None;
    switch (type) {
    case mtWarning: caption = "Warnung", icon = platform::MessageIcon::Warning; break;
    case mtError: caption = "Fehler2", icon = platform::MessageIcon::Error; break;
    case mtInformation: caption = "Information", icon = platform::MessageIcon::Information; break;
    case mtConfirmation: caption = "Bestaetigung", icon = platform::MessageIcon::Question; break;
    default: caption = "__________"; break;
    }
    caption = DoLoadString(caption);
    // has wants all the given buttons, any is content with one.
    auto has = [&](unsigned m) { return (b & m) == m; };
    auto any = [&](unsigned m) { return (b & m) != 0; };
    platform::MessageButtons box;
    // Larger sets come first, since Yes, No and Cancel together would also satisfy the Yes/No
    // test. Incomplete sets fall through to the any tests: mbYes alone gets Yes, No and Cancel.
    // With mbOK and mbYes the box has only OK.
    if (has(mbYes | mbNo | mbCancel)) box = platform::MessageButtons::YesNoCancel;
    else if (has(mbYes | mbNo)) box = platform::MessageButtons::YesNo;
    else if (has(mbOK | mbCancel)) box = platform::MessageButtons::OkCancel;
    else if (has(mbAbort | mbRetry | mbIgnore)) box = platform::MessageButtons::AbortRetryIgnore;
    else if (has(mbOK)) box = platform::MessageButtons::Ok;
    else if (has(mbRetry | mbCancel)) box = platform::MessageButtons::RetryCancel;
    else if (any(mbYes | mbNo | mbCancel)) box = platform::MessageButtons::YesNoCancel;
    else if (any(mbAbort | mbRetry | mbIgnore)) box = platform::MessageButtons::AbortRetryIgnore;
    else {
        // A set with none of these buttons brings up this notice first and then the message itself
        // with OK.
        ShowMessageBox("Unbekannte Konstellation der Button", "Fehler", platform::MessageButtons::Ok, platform::MessageIcon::None);
        box = platform::MessageButtons::Ok;
    }
    return ShowMessageBox(text, caption, box, icon);
}

// Coarser than Message__Dlg and without icons: mbYes alone gives Yes and No, and a set of Abort,
// Retry and Ignore gives a plain OK box.
int MessageDlgXX(const std::string& text, TMsgDlgType type, TMsgDlgButtons b, int) {
    std::string caption;
    switch (type) {
    case mtWarning: caption = "Warnung"; break;
    case mtError: caption = "Fehler2"; break;
    case mtInformation: caption = "Information"; break;
    case mtConfirmation: caption = "Bestaetigung"; break;
    default: break;
    }
    const bool yesNo = (b & (mbYes | mbNo)) != 0, cancel = (b & mbCancel) != 0;
    const platform::MessageButtons box = yesNo && cancel ? platform::MessageButtons::YesNoCancel
                           : yesNo         ? platform::MessageButtons::YesNo
                           : cancel        ? platform::MessageButtons::OkCancel
                                           : platform::MessageButtons::Ok;
    return ShowMessageBox(text, DoLoadString(caption), box, platform::MessageIcon::None);
}

// ---- language texts

std::string DoLoadString(const std::string& key) { return key; }
std::string DoLoadStringExt(const std::string& key) { return key; }
// Language setup has nothing to do, because the two lookups above return the key as the text.
void DoFillZus_SprachTexte() {}
void DoSetSprache(int, const std::string&) {}
void SetSprachPfadX(const std::string&) {}

// ---- paths

std::string PfadPlusFile(const std::string& path, const std::string& fileName) {
    // Separators are stripped on both sides so that exactly one joins the parts: "C:\lv\" and
    // "\bild.bmp" give "C:\lv\bild.bmp". An empty path yields a name with a leading backslash.
    std::string p = path;
    while (!p.empty() && isSep(p.back())) p.pop_back();
    std::size_t b = 0;
    while (b < fileName.size() && isSep(fileName[b])) ++b;
    // whole: a path cut to a capacity names another file
    return p + "\\" + fileName.substr(b);
}

// Removes all trailing separators, a root's too: "C:\" becomes "C:".
std::string DeleteBackSlash(const std::string& path) {
    std::string p = path;
    while (!p.empty() && isSep(p.back())) p.pop_back();
    return p;
}

std::string AddBackSlash(const std::string& path) {
    // Empty and one-character paths come back unchanged, so an empty folder does not turn into the
    // root.
    if (path.size() <= 1 || isSep(path.back())) return path;
    return path + "\\";
}

// Tests only for wildcards; whether the file exists plays no part.
bool IsFileName(const std::string& path) { return path.find_first_of("*?") == std::string::npos; }

// Accepts a drive letter, colon and backslash, with outer blanks ignored; "C:" and "C:/" do not
// count.
bool IsWurzelpfad(const std::string& path) {
    const std::string t = trim(path);
    return t.size() == 3 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':' && t[2] == '\\';
}

// A negative n must become 0 first, as the cast would turn it into a huge length and cut nothing.
std::string KuerzeStr(const std::string& text, int n) { return cut(text, static_cast<std::size_t>(std::max(n, 0))); }

std::string NativePath(const std::string& path) { return platform::resolvePath(path); }

// ---- files

bool CopyForbidden(const std::string& nativeSource, const std::string& nativeTarget) {
    // System calls read a path only up to its first zero byte, so such a string would open a
    // different file than the one compared.
    if (nativeSource.find('\0') != std::string::npos || nativeTarget.find('\0') != std::string::npos) return true;
    return platform::sameFile(nativeSource, nativeTarget);
}

bool FileCopyX(const std::string& source, const std::string& target, bool deleteFirst) {
    const std::string s = NativePath(source), t = NativePath(target);
    // Has to come before the deletion: with source and target the same file, deleteFirst would
    // remove the only copy.
    if (CopyForbidden(s, t)) return false;
    std::error_code ec;
    if (deleteFirst && std::filesystem::exists(t, ec)) std::filesystem::remove(t, ec);
    if (!std::filesystem::is_regular_file(s, ec)) return false;
    std::ifstream in(s, std::ios::binary);
    std::ofstream out(t, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    out << in.rdbuf();
    // The flush brings errors on the last buffered bytes, such as a full disk, into the result.
    return static_cast<bool>(out.flush());
}

bool FileCopyX2(const std::string& source, const std::string& target, bool deleteFirst) {
    return FileCopyX(source, target, deleteFirst); // files are never locked against readers here
}

int32_t FileLength(const std::string& file) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(NativePath(file), ec);
    // Sizes above INT32_MAX do not fit the result and are reported as -1, like a missing file.
    if (ec || n > INT32_MAX) return -1;
    return static_cast<int32_t>(n);
}

bool SaveBufferToFile(const void* buffer, int32_t count, const std::string& file) {
    try {
        std::error_code ec;
        const std::string f = NativePath(file);
        // The old file goes first, even when there is nothing to write: a null buffer or a count
        // of 0 leaves no file and returns false.
        std::filesystem::remove(f, ec);
        if (!buffer || count <= 0) return false;
        std::ofstream out(f, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(buffer), count);
        // Caught a few lines below, so the caller gets false and no exception, after the failure
        // was shown and, if enabled, logged.
        if (!out.flush()) throw EInOutError("Datei " + file + " kann nicht geschrieben werden.");
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// ---- numbers and texts

std::u32string Utf8ToU32(const std::string& text) {
    std::u32string out;
    // decodeUtf8 moves pos past the character it has read; the loop depends on that to end.
    std::size_t pos = 0;
    while (pos < text.size()) out += platform::decodeUtf8(text, pos);
    return out;
}

std::string U32ToUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) platform::appendUtf8(out, c);
    return out;
}

// Signs and blanks are refused, but the length is not checked: a long row of digits passes here
// and still makes LStrToInt throw.
bool IsInteger(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the digits at the front and ignores the rest: "  42 Stk" gives 42. No digits give 0, and
// so does "-5", since signs are not read.
int32_t LStrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string run;
    while (i < text.size() && run.size() < 20 && text[i] >= '0' && text[i] <= '9') run += text[i++];
    if (run.empty()) return 0;
    long long v = 0;
    for (const char c : run) {
        v = v * 10 + (c - '0');
        // Tested after each digit, so v stays below 22 billion and cannot overflow; "2147483648"
        // throws.
        if (v > INT32_MAX) throw EConvertError("'" + run + "' ist kein gültiger Integerwert");
    }
    return static_cast<int32_t>(v);
}

// The lenient variant: unreadable text gives 0. FncStrToFloat throws instead and also takes a
// decimal comma.
double StrToFloatYY(const std::string& text) {
    double v = 0;
    return ParseFloat(cut(text, 40), v) ? v : 0.0;
}

double FncStrToFloat(const std::string& text) {
    if (text.empty()) return 0;
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    if (!ParseFloat(t, v)) throw EConvertError("'" + text + "' ist kein gültiger Gleitkommawert");
    return v;
}

int32_t GetMax_Int(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t GetMin_Int(int32_t a, int32_t b) { return a < b ? a : b; }

// Without a separator the whole text comes back untrimmed; with one, the trimmed part before its
// first occurrence.
std::string GetFirstString(const std::string& text, const std::string& separator) {
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    return p == std::string::npos ? text : trim(text.substr(0, p));
}

// Everything behind the first separator, later separators included: "a;b;c" gives "b;c".
std::string GetSecondString(const std::string& text, const std::string& separator) {
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    return p == std::string::npos ? std::string() : trim(text.substr(p + separator.size()));
}

// Takes the first part off text, so repeated calls walk through a list: "a; b;c" returns "a" and
// leaves "b;c". The last part empties text. Loop until text is empty, not until a part is, since
// "a;;b" yields an empty part in the middle.
std::string GetFirstStringLoe(std::string& text, const std::string& separator) {
    const auto p = separator.empty() ? std::string::npos : text.find(separator);
    if (p == std::string::npos) {
        std::string all;
        all.swap(text);
        return all;
    }
    const std::string first = trim(text.substr(0, p));
    text = trim(text.substr(p + separator.size()));
    return first;
}

std::string Format_Ziff(const std::string& text, int width) {
    std::string s = text;
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    // Each blank in text, its last character aside, adds one more in front, beyond width: "1 5"
    // with width 5 is padded to "  1 5" and then gets a third leading blank. The test for empty
    // text guards end() - 1.
    const auto blanks = text.empty() ? 0 : std::count(text.begin(), text.end() - 1, ' ');
    return std::string(static_cast<std::size_t>(blanks), ' ') + s;
}

// Finds the first gap behind an existing number, at or above start: 1, 2, 5 with start 1 gives 3.
// Without a gap it is one more than the last, but at least start. With sorted set the caller
// vouches for ascending order. An entry that is no number makes stoll throw, and start is
// returned.
int32_t GetFirstFreeNumber(int32_t start, const std::vector<std::string>& numbers, bool sorted) {
    try {
        std::vector<long long> v;
        for (const auto& n : numbers) v.push_back(std::stoll(n));
        if (v.empty()) return start;
        if (!sorted) std::sort(v.begin(), v.end());
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            if (v[i] + 1 >= start && v[i] + 1 < v[i + 1]) return static_cast<int32_t>(v[i] + 1);
        return static_cast<int32_t>(std::max<long long>(v.back() + 1, start));
    } catch (...) {
        return start;
    }
}

// ---- clock

void SetClock(ClockFunction clock) { g_clock = std::move(clock); }

std::tm Now() {
    // A clock set by the host wins, which gives logs and dates a fixed time when needed.
    if (g_clock) return g_clock();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string FormatDate(const std::tm& t) {
    char b[32];
    // tm counts months from 0 and years from 1900, hence the two corrections.
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return b;
}

std::string FormatTimeShort(const std::tm& t) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d", t.tm_hour, t.tm_min);
    return b;
}

std::string FormatTimeLong(const std::tm& t) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return b;
}

} // namespace lvexport
