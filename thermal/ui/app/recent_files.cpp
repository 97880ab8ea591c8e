/*
 * Keeps the list of recently used files and moves it between memory and a profile file. Paths pass
 * through ShownForm() on reading and adding, which makes plain string comparison enough to find
 * duplicates. Changes by Add() and Remove() stay in memory until Write() is called.
 */
#include "thermal/ui/app/recent_files.h"

#include <algorithm>

#include "platform/profile.h"
#include "platform/winpath.h"

namespace {
const char* const kSection = "Recent File List";
std::string Key(int i) {
    return "File" + std::to_string(i + 1);
}
// One form for a file, the one the menu shows: the full path, with slashes and without "." or
// ".." parts, so that "…/suite/./Init.f2d", "…\\suite\\Init.f2d" and "…/suite/Init.f2d" are one entry.
std::string ShownForm(const std::string& spelt) {
    return platform::fullPathName(spelt);
}
} // namespace

void CRecentFileList::Read(const std::string& profile) {
    m_Files.clear();
    // Entries with an empty form and repeats are skipped and later ones move up: A, A, B in the
    // first three keys becomes A, B.
    for (int i = 0; i < kSize; ++i) {
        const std::string f = ShownForm(platform::readProfileString(kSection, Key(i), "", profile));
        if (!f.empty() && std::find(m_Files.begin(), m_Files.end(), f) == m_Files.end()) m_Files.push_back(f);
    }
}

void CRecentFileList::Write(const std::string& profile) const {
    // Visits all slots, not just the filled ones: with three files, File4 to File9 get
    // std::nullopt in place of a path.
    for (int i = 0; i < kSize; ++i) {
        if (i < static_cast<int>(m_Files.size()))
            platform::writePrivateProfileString(kSection, Key(i), m_Files[static_cast<size_t>(i)], profile);
        else
            platform::writePrivateProfileString(kSection, Key(i), std::nullopt, profile);
    }
}

void CRecentFileList::Add(const std::string& spelt) {
    const std::string path = ShownForm(spelt);
    if (path.empty()) return;
    // Erasing before inserting matters for a full list: a known file gives 8, then 9 entries and
    // nothing is lost; a new one gives 10 and the last is cut.
    m_Files.erase(std::remove(m_Files.begin(), m_Files.end(), path), m_Files.end());
    m_Files.insert(m_Files.begin(), path);
    if (m_Files.size() > static_cast<size_t>(kSize)) m_Files.resize(kSize);
}

void CRecentFileList::Remove(int i) {
    // An index outside the list is ignored.
    if (i >= 0 && i < static_cast<int>(m_Files.size())) m_Files.erase(m_Files.begin() + i);
}
