/*
 * Converts and fills number and length texts, copies files with questions and failure boxes, looks
 * up picture names and keeps a message log. The text routines hold no state; some return a new
 * string, others change the caller's string in place. AddMessageToLOG shows a box by mode and then
 * hands one finished line to appendLogLine, steered by bAnzeigen, bMitLOGInfo and sLogFileName,
 * which a host may change between calls. KopieDateiXX runs DoCopyFile for the entries that match
 * its mask, and TestExtensionBMPWMF relies on a folder search that ignores case.
 */
#include "tenderexport/ungaeb_fnc.h"

#include "platform/codepage.h"
#include "platform/winpath.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/numfmt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace lvexport {

bool bMitLOGInfo = true;
std::string sLogFileName = DefaultLogFileName();
// Set to false by AddMessageToLOG once the user answers "all"; nothing here sets it back, so a
// host that wants the boxes again must do so.
bool bAnzeigen = true;
std::string sIniFileName;

namespace {

std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // the bytes of UTF-8 umlauts are where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// An existing file of that name, looked up without regard to case in its folder.
bool existsNoCase(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(NativePath(path));
    // The exact name is tried first, which spares the folder scan in the usual case.
    if (std::filesystem::exists(p, ec)) return true;
    const auto dir = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    const std::string want = upper(p.filename().string());
    // The error code forms keep a missing or unreadable folder from throwing; the loop then ends
    // and the answer is false.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (upper(it->path().filename().string()) == want) return true;
    return false;
}

std::string changeExt(const std::string& path, const std::string& ext) {
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    // A dot counts only behind the last separator: "a.b\plan" has no extension and becomes
    // "a.b\plan.WMF", while "plan.dxf" becomes "plan.WMF".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string extOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    // The dot is part of the result, so callers compare with ".BMP", not "BMP".
    return path.substr(dot);
}

// A message's line breaks written as the two characters "\r" and "\n": a message cannot start a
// line of its own in the log.
std::string oneLine(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// A folder or file that only its owner may change, and whose owner is this user (or, for a
// folder, the system).
bool ownedAlone(const struct stat& st, bool folder) {
    const bool owner = st.st_uid == ::geteuid() || (folder && st.st_uid == 0);
    return owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Appends a line to the log file. Refused: a folder or file that another user owns or may write
// (one could have planted the file, or swap it), a file that is a link or no regular file.
bool appendLogLine(const std::string& logFile, const std::string& line) {
    if (logFile.empty()) return false;
    const std::filesystem::path native(NativePath(logFile));
    const std::filesystem::path folder = native.has_parent_path() ? native.parent_path() : ".";
    std::error_code ec;
    // Only the default folder is created on demand; a folder named by the host must exist already.
    // The parents are made first, then the last level with mode 0700.
    if (logFile == DefaultLogFileName() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder.parent_path(), ec);
        ::mkdir(folder.c_str(), 0700);
    }
    // The folder is held open and the file is opened relative to it, so the folder that passes the
    // ownership check is the one that receives the file, even if its path is renamed in between.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    struct stat st {};
    int fd = -1;
    if (::fstat(dir, &st) == 0 && ownedAlone(st, true))
        fd = ::openat(dir, native.filename().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      0600);
    ::close(dir);
    if (fd < 0) return false;
    // Checked on the open descriptor rather than by name, so the answer is about the very file
    // that is written.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ownedAlone(st, false);
    off_t begin = -1; // where the line's first bytes landed (the end of the file at that write)
    std::size_t done = 0;
    while (ok && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        // A signal before the first byte is no failure; the same rest is written again.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        // After an append the offset stands behind the bytes just written: 60 bytes added to a
        // file of 500 leave it at 560, and 560 - 60 gives the start, 500. Measuring the end before
        // the write could be wrong if another writer got in first.
        if (ok && done == 0) begin = ::lseek(fd, 0, SEEK_CUR) - n;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // half a line (a full disk) is taken back: the next line must not be glued onto it; what
    // another writer appended before it stays
    if (!ok && done > 0 && begin >= 0) (void)!::ftruncate(fd, begin);
    return ::close(fd) == 0 && ok;
}

} // namespace

// Pads on the left to width (limited to 0..30) and turns the blanks into zeros: 7 with width 3
// gives "007". Longer numbers are not shortened, and a minus sign stays next to its digits, so -5
// with width 4 gives "00-5".
std::string strVorNull(int32_t number, int32_t width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*d", std::clamp(width, 0, 30), number);
    std::string s = cut(buf, 30);
    std::replace(s.begin(), s.end(), ' ', '0');
    return s;
}

// Empty text counts as a number here, in contrast to IsInteger.
bool IsZahl(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Adds a minus sign to what LStrToInt accepts: " -12 m" gives -12. Without a minus, text that has
// no leading digit gives 0.
int32_t LVStrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (!negative) return LStrToInt(text.substr(i));
    const std::string rest = text.substr(i + 1);
    // LStrToInt would skip blanks and return 0 for no digits, so "- 5" and "-" have to be refused
    // here.
    if (rest.empty() || rest[0] < '0' || rest[0] > '9') throw EConvertError("'" + text + "' ist kein gültiger Integerwert");
    return -LStrToInt(rest);
}

double StrToFloatXX(const std::string& text) {
    bool ok = false;
    return StrToFloatXXX(text, ok);
}

// Looks at the first 20 bytes only. The value is 0 on failure, so ok is what tells a real zero
// from unreadable text.
double StrToFloatXXX(const std::string& text, bool& ok) {
    double v = 0;
    ok = ParseFloat(cut(text, 20), v);
    return ok ? v : 0.0;
}

// Reads a number with a decimal comma from the front of a text and ignores what follows: "12,5 m"
// is collected as "12.5". A point ends the number, so "1.234,5" gives 1. Text that starts with
// neither digit nor comma gives 0.
double SysCTextToFloat(const std::string& textIn) {
    const std::string text = cut(textIn, 40);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string collected;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') collected += c;
        else if (c == ',' && !comma) comma = true, collected += '.';
        else break; // a second comma, a blank or tab after the number, any other character
    }
    if (collected.empty()) return 0;
    double v = 0;
    if (!ParseFloat(collected, v)) throw EConvertError("'" + text + "' ist kein gültiger Gleitkommawert");
    return v;
}

// Blank or empty text becomes "0" first; then only the first point is exchanged, so "12.50"
// becomes "12,50".
void PunktToKomma(std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) text.assign(1, '0');
    const auto p = text.find('.');
    if (p != std::string::npos) text[p] = ',';
}

void KommaToPkt(std::string& text) {
    std::replace(text.begin(), text.end(), ',', '.');
    // Tested after the exchange, so a lone "," has become "." and ends as "0" too.
    if (text.find_first_not_of(" \t.") == std::string::npos) text.assign(1, '0');
}

// The divisor is a double to keep the fraction: 1250 mm is 1.25 m, where integer division would
// give 1.
void Wandle_mm2mStr(int32_t millimetres, std::string& out) { out = FormatFixedPrecision(millimetres / 1000.0, 7, 3); }
void Wandle_mm2cmStr(int32_t millimetres, std::string& out) { out = FormatFixedPrecision(millimetres / 10.0, 7, 1); }
void Wandle_mStr2mmStr(const std::string& metres, std::string& out) {
    // Text that cannot be read counts as 0 and is formatted as such, without an exception.
    out = FormatFixedPrecision(StrToFloatXX(metres) * 1000.0, 7, 0);
}
void Wandle_cmStr2mmStr(const std::string& centimetres, std::string& out) {
    out = FormatFixedPrecision(StrToFloatXX(centimetres) * 10.0, 7, 0);
}

// Positions count from 1, and a count of -1 means up to the end. "Position" with start 3 and count
// 4 gives "siti". A start below 1 is raised to 1 without shortening count, and a start behind the
// end gives an empty text.
std::string copyXX(const std::string& text, int32_t start, int32_t count) {
    const int32_t len = static_cast<int32_t>(text.size());
    if (start < 1) start = 1;
    if (start > len) return {};
    const int32_t left = len - start + 1;
    if (count == -1 || count > left) count = left;
    if (count <= 0) return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// The filled text has length + 1 characters: "ab" with length 4 grows to five. Text already longer
// than length is left alone.
void FillStrRight(std::string& text, int32_t length, char c) {
    if (length < 0 || static_cast<int32_t>(text.size()) > length) return;
    text.resize(static_cast<std::size_t>(length) + 1, c);
}

// Fills to exactly length bytes with the first byte of c, unlike FillStrRight, which goes one
// further. An empty c changes nothing.
void FillMitChar(std::string& text, const std::string& c, int32_t length) {
    if (c.empty() || length < 0) return;
    if (static_cast<int32_t>(text.size()) < length) text.resize(static_cast<std::size_t>(length), c[0]);
}

// position counts from 1 and is moved in place; it stops at the last character at the latest, even
// when that is a blank.
void SkipBlank(const std::string& text, int32_t& position) {
    if (position < 1) position = 1;
    while (position < static_cast<int32_t>(text.size()) &&
           (text[static_cast<std::size_t>(position - 1)] == ' ' || text[static_cast<std::size_t>(position - 1)] == '\t'))
        ++position;
}

std::string TrimR(const std::string& text) {
    const auto e = text.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : text.substr(0, e + 1);
}

int32_t GetSonderzeichen(std::string& text) {
    // byte 128 of the Windows set is the euro sign, 174 the registered sign
    for (std::size_t p; (p = text.find("€")) != std::string::npos;) text.replace(p, 3, "®");
    return 0;
}

std::string GetInnenAussenTxt(bool innen) {
    return DoLoadString(innen ? "FensteransichtInnen" : "FensteransichtAussen");
}

void getIniFilename(std::string& path) { path = HostProgramFolder(); }

// Keeps the last separator: "C:\lv\x.exe" gives "C:\lv\". For "C:x.exe" the cut leaves "C:", and
// AddBackSlash completes it to "C:\". A bare file name gives an empty folder.
void getExePath(const std::string& path, std::string& folder) {
    const auto p = path.find_last_of("/\\:");
    folder = p == std::string::npos ? std::string() : AddBackSlash(path.substr(0, p + 1));
}

bool DoCopyFile(const std::string& source, const std::string& destination, bool ask) {
    const std::string src = NativePath(source), dst = NativePath(destination);
    // refused before the question: overwriting a file with itself is no choice to offer
    if (CopyForbidden(src, dst)) {
        Message__Dlg(DoLoadString("FehlerbeiKopie"), mtInformation, mbOK);
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(dst, ec) && ask &&
        Message__Dlg(DoLoadString("DateiexistUeberschr"), mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    std::ifstream in(src, std::ios::binary);
    std::ofstream out;
    // The target is opened, and thereby emptied, only after the source has proved to be a readable
    // regular file, so a missing source costs no existing target.
    if (in && std::filesystem::is_regular_file(src, ec)) out.open(dst, std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        Message__Dlg(DoLoadString("FehlerbeiKopie"), mtInformation, mbOK);
        return false;
    }
    char block[10000];
    bool ok = true;
    while (true) {
        in.read(block, sizeof block);
        // The last block is usually short: 25000 bytes arrive as 10000, 10000 and 5000. That read
        // already sets the stream's fail state, so gcount is used first and the state is tested
        // after the write.
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (!out.write(block, n)) {
            ok = false;
            break;
        }
        if (!in) break;
    }
    // Reaching the end also sets the fail state; only bad() tells a real read error from it.
    if (in.bad()) ok = false;
    // Closed by hand so that an error in writing the last buffered bytes still reaches the result,
    // and before the time is set, since a later write would change it again.
    out.close();
    if (!out) ok = false;
    if (ok) std::filesystem::last_write_time(dst, std::filesystem::last_write_time(src, ec), ec);
    return ok;
}

// The first copy that fails or is declined ends the run with false; files copied before it stay.
// No match at all is false as well.
bool KopieDateiXX(const std::string& sourceFolder, const std::string& mask, const std::string& destinationFolder,
                  bool ask) {
    std::error_code ec;
    bool any = false;
    for (std::filesystem::directory_iterator it(NativePath(sourceFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
        any = true;
        if (!DoCopyFile(it->path().string(), PfadPlusFile(destinationFolder, name), ask)) return false;
    }
    return any;
}

// Mode 3 informs, mode 1 offers OK or "all", mode 2 asks yes or no and turns yes into 1; other
// modes only log. The result is 0 unless a box in mode 1 or 2 was answered or the log line failed,
// in which case the failure box's answer replaces the earlier one.
int32_t AddMessageToLOG(const std::string& message, int32_t mode) {
    int32_t result = 0;
    if (mode == 3) {
        Message__Dlg(message, mtInformation, mbOK);
    } else if (mode == 1 && bAnzeigen) {
        result = ShowOkAllBox(message, DoLoadString("Bestaetigung"));
        if (result == mrAll) bAnzeigen = false;
    } else if (mode == 2) {
        const int r = Message__Dlg(message, mtConfirmation, mbYes | mbNo);
        result = r == mrYes ? 1 : r;
    }
    if (bMitLOGInfo) {
        const std::tm t = Now();
        std::string lead = "<";
        lead.append(FormatDate(t)).append(":").append(FormatTimeLong(t)).append("> ");
        if (!appendLogLine(sLogFileName, cut(lead, 80) + oneLine(message) + "\r\n"))
            result = Message__Dlg(DoLoadString("FehlerBeimSchreibenVon"), mtInformation, mbYes | mbNo);
    }
    return result;
}

std::string DefaultLogFileName() { return platform::userDataFolder() + "/TALU_LOG.TXT"; }

std::string TestExtensionBMPWMF(const std::string& folderIn, const std::string& nameIn) {
    const std::string& folder = folderIn;
    const std::string& name = nameIn;
    const std::string ext = upper(extOf(name));
    // A name that already has one of the two extensions is returned without looking at the disk.
    if (ext == ".BMP" || ext == ".WMF") return name;
    const std::string path = PfadPlusFile(folder, name);
    // The first hit wins: the name as given, then .WMF, then .BMP. The spelling tried is returned,
    // not the one on disk: for "haus.dxf" with only "HAUS.BMP" present the result is "haus.BMP".
    for (const std::string& tried : {path, changeExt(path, ".WMF"), changeExt(path, ".BMP")}) {
        if (existsNoCase(tried)) {
            const auto slash = tried.find_last_of("/\\");
            return slash == std::string::npos ? tried : tried.substr(slash + 1);
        }
    }
    return name;
}

} // namespace lvexport
