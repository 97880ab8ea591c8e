// The recently-used file list of the program: 9 entries in the profile section "Recent File
// List" (keys "File1" .. "File9"); the newest first, each file once.
#pragma once

#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr int kSize = 9;
    // Reads the list from the profile file.
    void Read(const std::string& profile);
    void Write(const std::string& profile) const;
    // Puts the file first, removing an older entry of it; the oldest falls off.
    void Add(const std::string& path);
    void Remove(int i);
    const std::vector<std::string>& Files() const { return m_Files; }

private:
    std::vector<std::string> m_Files;
};
