// Folder and file helpers of the general helper unit, for hosts; the export itself uses none.
#include "tenderexport/zus_fnc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace lvexport {
namespace fs = std::filesystem;

namespace {

std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Splits "folder\mask" into the folder (native) and the mask.
void splitMask(const std::string& mask, std::string& folder, std::string& pattern) {
    const auto p = mask.find_last_of("/\\");
    folder = p == std::string::npos ? std::string(".") : NativePath(mask.substr(0, p + 1));
    pattern = p == std::string::npos ? mask : mask.substr(p + 1);
}

std::vector<fs::directory_entry> entries(const std::string& folder) {
    std::vector<fs::directory_entry> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(*it);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return out;
}

bool ask(const std::string& text) { return Message__Dlg(text, mtConfirmation, mbYes | mbNo) == mrYes; }

bool isRootOrEmpty(const std::string& folder) {
    const auto b = folder.find_first_not_of(" \t");
    if (b == std::string::npos) return true;
    std::string t = folder.substr(b);
    if (t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') t.erase(0, 2);
    if (t.find_first_not_of("/\\ ") == std::string::npos) return true;
    const fs::path p = fs::path(NativePath(t)).lexically_normal();
    return p == p.root_path();
}

int32_t deleteTree(const std::string& folder, bool withMessages, bool& goOn) {
    if (!goOn) return 4;
    int32_t result = 0;
    const bool filesOk = DateienLoeschenXX(folder, "*.*", withMessages, goOn);
    if (!filesOk && withMessages && goOn) goOn = ask(DoLoadString("ErrorLOE2"));
    std::vector<std::string> subs;
    GetDirectories(folder, subs);
    for (const std::string& sub : subs) {
        if (!goOn) break;
        result = deleteTree(PfadPlusFile(folder, sub), withMessages, goOn);
        if (result != 0 && withMessages) goOn = ask(DoLoadString("ErrorLOE2"));
    }
    if (goOn) {
        std::error_code ec;
        if (!fs::remove(NativePath(folder), ec) || ec) {
            result = 2;
            if (withMessages) goOn = ask(DoLoadString("ErrorLOE2"));
        }
    }
    if (!filesOk && result == 0) result = 3;
    return result;
}

} // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
    std::size_t n = 0, m = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || std::tolower(static_cast<unsigned char>(mask[m])) ==
                                                      std::tolower(static_cast<unsigned char>(name[n])))) {
            ++n, ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++, mark = n;
        } else if (star != std::string::npos) {
            m = star + 1, n = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // "*.*" also takes names without a dot, as on Windows
    return m == mask.size() || mask.substr(m) == ".*";
}

std::string GetNewFileName(const std::string& folder, const std::string& mask) {
    return GetNewFileNameErw(folder, mask, "VK", false, 1);
}

std::string GetNewFileNameErw(const std::string& folder, const std::string& mask, const std::string& prefixIn,
                              bool plain, int32_t minimum) {
    try {
        const std::string prefix = cut(prefixIn, 8);
        std::set<std::string> found;
        for (const auto& e : entries(NativePath(folder))) {
            const std::string name = e.path().filename().string();
            if (!MatchesMask(name, mask)) continue;
            const std::string stem = e.path().stem().string();
            if (stem.size() < 8 || upper(stem.substr(0, 2)) != prefix) continue;
            const std::string figures = stem.substr(2, 6);
            if (!std::all_of(figures.begin(), figures.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
            found.insert(prefix + figures);
        }
        long long last = found.empty() ? 1 : std::stoll(found.rbegin()->substr(prefix.size(), 6));
        long long next = std::max<long long>(last + 1, minimum);
        char buf[32];
        std::snprintf(buf, sizeof buf, plain ? "%lld" : "%6.6lld", next);
        return cut(prefix + cut(buf, 8), 150);
    } catch (...) {
        ReportCurrentException();
        return {};
    }
}

bool PathCopy(const std::string& sourceFolder, const std::string& targetFolder) {
    return PathCopyErw(sourceFolder, targetFolder, true);
}

bool PathCopyErw(const std::string& sourceFolder, const std::string& targetFolder, bool recursive) {
    const std::string src = AddBackSlash(sourceFolder), dst = AddBackSlash(targetFolder);
    std::vector<std::string> folders;
    for (const auto& e : entries(NativePath(src))) {
        std::error_code ec;
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec)) {
            if (name[0] != '.') folders.push_back(name);
        } else if (e.is_regular_file(ec) && !FileCopyX(src + name, dst + name, true)) {
            return false;
        }
    }
    bool result = true;
    if (recursive)
        for (const std::string& f : folders) {
            std::error_code ec;
            fs::create_directories(NativePath(dst + f), ec);
            result = PathCopyErw(src + f, dst + f, true);
        }
    return result;
}

std::unique_ptr<std::vector<std::string>> DoGetFileList(const std::string& mask, int32_t mode, int32_t& count) {
    count = 0;
    try {
        std::string folder, pattern;
        splitMask(mask, folder, pattern);
        auto list = std::make_unique<std::vector<std::string>>();
        for (const auto& e : entries(folder)) {
            std::error_code ec;
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file(ec) || name[0] == '.' || !MatchesMask(name, pattern)) continue;
            list->push_back(name);
        }
        count = static_cast<int32_t>(list->size());
        if (mode == 1) return nullptr;
        return list;
    } catch (...) {
        return nullptr;
    }
}

bool AnyFileExists(const std::string& mask) {
    int32_t count = 0;
    DoGetFileList(mask, 1, count);
    return count > 0;
}

int32_t GetAllFilesStrFilt(const std::string& folder, std::vector<std::string>& list, const std::string& mask) {
    list.clear();
    int32_t count = 0;
    if (auto names = DoGetFileList(PfadPlusFile(folder, mask), 0, count)) list = *names;
    return 0;
}

int32_t GetAllFilesStr(const std::string& folder, std::vector<std::string>& list) {
    return GetAllFilesStrFilt(folder, list, "*.DB");
}

int32_t GetAllFilesStrInd(const std::string& folder, std::vector<std::string>& list, int32_t index) {
    int32_t count = 0;
    if (auto names = DoGetFileList(PfadPlusFile(folder, "*.DB"), 0, count))
        for (const std::string& n : *names) {
            char head[32];
            std::snprintf(head, sizeof head, "%.3d :  ", index);
            list.push_back(head + n);
        }
    return 0;
}

bool GetDirectories(const std::string& folder, std::vector<std::string>& list) {
    list.clear();
    std::error_code ec;
    if (!fs::is_directory(NativePath(folder), ec)) return false;
    for (const auto& e : entries(NativePath(folder)))
        if (e.is_directory(ec)) list.push_back(e.path().filename().string());
    return true;
}

void GetNextDir(const std::string& folder, std::string& fullPath, std::string& name) {
    std::vector<std::string> subs;
    GetDirectories(folder, subs);
    if (subs.empty()) {
        fullPath = folder;
        name.clear();
    } else {
        name = subs.front();
        fullPath = folder + "\\" + name;
    }
}

bool DateienLoeschenXX(const std::string& folder, const std::string& mask, bool withMessages, bool& goOn) {
    bool result = true;
    for (const auto& e : entries(NativePath(folder))) {
        if (!goOn) break;
        std::error_code ec;
        const std::string name = e.path().filename().string();
        if (e.is_directory(ec) || !MatchesMask(name, mask)) continue;
        if (!fs::remove(e.path(), ec) || ec) {
            result = false;
            if (withMessages) goOn = ask(DoLoadString("ErrorLOE") + " (" + name + ")");
        }
    }
    return result;
}

bool DateienLoeschenX(const std::string& folder, const std::string& mask) {
    bool goOn = true;
    return DateienLoeschenXX(folder, mask, false, goOn);
}

int32_t DeleteFiles(const std::string& folder, const std::string& mask, bool recursive, bool withMessages, bool& goOn) {
    int32_t result = 0;
    if (!DateienLoeschenXX(folder, mask, withMessages, goOn)) {
        result = -1;
        if (withMessages) goOn = ask(DoLoadString("ErrorLOE") + " (" + PfadPlusFile(folder, mask) + ")");
    }
    if (recursive && goOn) {
        std::vector<std::string> subs;
        GetDirectories(folder, subs);
        for (const std::string& sub : subs) {
            if (!goOn) break;
            if (!MatchesMask(sub, mask)) continue;
            if (DeleteFiles(PfadPlusFile(folder, sub), mask, true, withMessages, goOn) != 0) {
                result = -1;
                if (withMessages) goOn = ask(DoLoadString("ErrorLOE") + " (" + PfadPlusFile(folder, sub) + ")");
            }
        }
    }
    return result;
}

int32_t DeletePfadPlusFilesX(const std::string& folder, bool withMessages, bool& goOn) {
    // a whole drive or file system is never the tree meant
    if (isRootOrEmpty(folder)) return 4;
    return deleteTree(DeleteBackSlash(folder), withMessages, goOn);
}

int32_t DeletePfadPlusFiles(const std::string& folder) {
    bool goOn = true;
    return DeletePfadPlusFilesX(folder, true, goOn);
}

int32_t DeletePfadPlusFiles_OhneMeld(const std::string& folder) {
    bool goOn = true;
    return DeletePfadPlusFilesX(folder, false, goOn);
}

int32_t GetTeilStr(const std::string& text, std::string& word, int32_t wordCapacity, std::string& separator,
                   int32_t separatorCapacity, std::string& rest, int32_t restCapacity) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto end = text.find_first_of(" \t,.:;");
    if (end == std::string::npos) {
        word = text;
        separator.clear();
        rest.clear();
    } else {
        word = text.substr(0, end);
        std::size_t p = end;
        if (!blank(text[p])) ++p; // the punctuation mark itself
        while (p < text.size() && blank(text[p])) ++p;
        separator = text.substr(end, p - end);
        rest = text.substr(p);
    }
    word = cut(word, static_cast<std::size_t>(std::max(wordCapacity, 0)));
    separator = cut(separator, static_cast<std::size_t>(std::max(separatorCapacity, 0)));
    rest = cut(rest, static_cast<std::size_t>(std::max(restCapacity, 0)));
    return 0;
}

std::string DoFormatTalu(int32_t fillLength, const std::string& textIn, int32_t width, int32_t left, int32_t right) {
    const std::string text = cut(textIn, 60);
    const std::string unit(static_cast<std::size_t>(std::clamp(fillLength, 0, 10)), ' ');
    const int32_t n = static_cast<int32_t>(text.size());
    if (left == -1) {
        right = std::max(right, 0);
        if (n + right > width) {
            right = width - n;
            left = 0;
        } else {
            left = width - n - right;
        }
    } else if (right == -1) {
        if (n + left > width) {
            left = width - n;
            right = 0;
        } else {
            right = width - left - n;
        }
    } else if (n + left > width) {
        left = width - n;
        right = 0;
    } else if (right > width - left - n) {
        right = width - left - n;
    }
    left = std::max(left, 0);
    right = std::max(right, 0);
    std::string out;
    for (int32_t i = 0; i < left; ++i) out = cut(out + unit, 60);
    out = cut(out + text, 60);
    for (int32_t i = 0; i < right; ++i) out = cut(out + unit, 60);
    return out;
}

} // namespace lvexport
