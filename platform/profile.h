// Private-profile (ini) functions with the semantics of the Windows calls of the same names.
// Every ini file of the suite is read and written through here.
//
// - Text in and out is UTF-8; on disk the file is Windows-1252 (a character the code page lacks
//   is written as '?'), or UTF-16LE when it starts with a byte-order mark (read as UTF-16, as
//   Windows reads it, and written back in UTF-16). Sizes (`size`) and return values count
//   characters, as the ANSI calls count bytes of the code page.
// - A std::nullopt argument stands for the NULL pointer of the Windows call.
// - Section and key names compare without regard to case and with surrounding blanks removed;
//   values lose surrounding blanks and one pair of double quotes around the whole value.
//   Lines starting with ';' have no special meaning (they are kept like every other line).
// - CR LF, LF and CR files read alike; writing rewrites the file with CR LF, replaces a key's line
//   in place, adds a new key after the last line of its section and a new section at the end of
//   the file right after its last line (no empty line between); every other line, and the bytes
//   before the first section, stay as they are. A line of nothing but blanks and NUL bytes is no
//   entry. The new file is written to a temporary file and renamed over the old one; writers in
//   separate processes take turns (flock on the file's folder, which exists before the file
//   does), so none loses another's change.
// - Nothing is cached: every call reads the file as it is on disk now, except inside a
//   ProfileReadBatch, where a run of lookups reads each file once.
// - `file` is a Windows-style name resolved by platform::resolvePath. A bare file name (no folder
//   part) means the "Windows folder", which is profileWindowsFolder() (default: the per-user
//   configuration folder, platform::userConfigFolder(), created on first write); ".\x.ini" is
//   relative to the current folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

using OptText = std::optional<std::string_view>;

// Size that never cuts (for callers that do not mimic a fixed buffer).
inline constexpr std::uint32_t kProfileNoLimit = 0x7FFFFFFF;

// What a Windows call leaves in the caller's buffer, as UTF-8: the first `length` characters of
// the buffer (for lists the items, each followed by a NUL, except that a cut last item has none),
// and `length`, the call's return value.
struct ProfileBuffer {
    std::string data;
    std::uint32_t length = 0;

    // The items of a list result (a cut last item included as cut).
    std::vector<std::string> items() const;
};

// The folder a bare file name refers to.
std::string profileWindowsFolder();
void setProfileWindowsFolder(std::string folder); // empty restores the default

// The native path the profile functions use for `file` ("" for an empty name).
std::string profileFilePath(std::string_view file);

// GetPrivateProfileString. section nullopt: the section names; key nullopt: the key names of the
// section (the default when it has none); otherwise the value or the default without its
// trailing blanks, cut to size - 1 characters. size 0 returns 0 and nothing.
ProfileBuffer getPrivateProfileString(OptText section, OptText key, OptText def, std::uint32_t size,
                                      std::string_view file);

// The value (or the default) as a string, uncut: the common use of the call above.
std::string readProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::string_view file, std::uint32_t size = kProfileNoLimit);

// GetPrivateProfileInt: blanks, an optional sign, decimal digits up to the first non-digit,
// wrapping modulo 2^32 (returned as the signed 32-bit value). A missing key or an empty value
// gives `def`; a value not starting with a digit gives 0.
std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key, std::int32_t def,
                                  std::string_view file);

// GetPrivateProfileSection: the section's lines "key=value" (lines without '=' as they stand,
// empty lines left out) as a NUL-separated list.
ProfileBuffer getPrivateProfileSection(std::string_view section, std::uint32_t size, std::string_view file);

// GetPrivateProfileSectionNames.
ProfileBuffer getPrivateProfileSectionNames(std::uint32_t size, std::string_view file);

// Uncut list helpers.
std::vector<std::string> profileSectionNames(std::string_view file);
std::vector<std::string> profileKeyNames(std::string_view section, std::string_view file);
std::vector<std::string> profileSectionLines(std::string_view section, std::string_view file);

// WritePrivateProfileString. value nullopt deletes the key, key nullopt deletes the section
// (header and lines); deleting what is missing succeeds (a missing file is then created empty).
// section nullopt, an empty file name, a missing or read-only folder or a read-only file fail
// with false and change nothing.
bool writePrivateProfileString(OptText section, OptText key, OptText value, std::string_view file);

// While one lives on this thread, the reading calls read each file once and answer further
// lookups from that copy; a write through these calls drops the copy of its file. For a run of
// lookups where nothing else changes the file (reading a program's options at start).
class ProfileReadBatch {
public:
    ProfileReadBatch();
    ~ProfileReadBatch();
    ProfileReadBatch(const ProfileReadBatch&) = delete;
    ProfileReadBatch& operator=(const ProfileReadBatch&) = delete;
};

// A whole ini file composed in memory and written at once, for files a program writes from
// scratch: put() orders sections and keys as a run of writePrivateProfileString calls on a
// missing file would (a repeated key replaces its value in place); commit() writes the file like
// every other save (a temporary file renamed over the old one, under the writers' lock) and only
// when its bytes differ from the file on disk. A reader, a killed writer or a full disk thus
// never leaves half a file, and an unchanged file is not touched. Windows-1252, CR LF; no
// sections give an empty file.
class ProfileFileWriter {
public:
    // `followLink` false: a symbolic link named `file` is replaced, not its target.
    explicit ProfileFileWriter(std::string_view file, bool followLink = true);
    void put(std::string_view section, std::string_view key, std::string_view value);
    // False when the file could not be written (the old one is then left as it was).
    bool commit();

private:
    struct Section {
        std::string header;                                     // the name as written
        std::vector<std::pair<std::string, std::string>> lines; // key, value (file's bytes)
        std::unordered_map<std::string, std::size_t> keyAt;     // folded key -> index in lines
    };
    std::string m_file;
    bool m_followLink;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionAt; // folded name -> index in m_sections
};

// WritePrivateProfileStruct: the bytes as upper-case hex plus one checksum byte (the byte sum
// mod 256). data nullptr deletes the key.
bool writePrivateProfileStruct(std::string_view section, std::string_view key, const void* data,
                               std::uint32_t size, std::string_view file);

// GetPrivateProfileStruct: true only when the value holds exactly `size` bytes with a correct
// checksum; `data` is written only then.
bool getPrivateProfileStruct(std::string_view section, std::string_view key, void* data, std::uint32_t size,
                             std::string_view file);

} // namespace platform
