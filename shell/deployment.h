// Per-user deployment: the per-user folder (LocalUserDir in the settings), and the per-user
// copies of the automation folder, the text templates of the current language and the user
// database, brought up to date at every start.
//
// - Per-user folder: the application-data folder (shellutil::GetAppDataDir) +
//   "solvanq\Fenolux 2.0\"; stored as LocalUserDir only when it could be created.
// - Automation folder: program folder + "TarnixAuto", copied whole; a file is copied again when
//   its modification time differs from the installation's (newer or older alike).
// - Templates: program folder + "Templates\lang_<n>\", eight files, each copied only when the
//   per-user copy is missing, so the user's changes are never overwritten.
// Copies keep the installation file's permission bits and times; a read-only copy is made
// writable for its owner. While files are copied the copy window is open (CopyFeedback).
//
// Failures are collected, not shown: the caller shows them once (failures()). A per-user
// folder that cannot be created or is not known leaves every copy into it out.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace shelldeploy {

inline constexpr std::array<const char*, 8> kTemplateFiles{
    "FVAusDeckblatt.rtf", "FVAusSchlusstext.rtf", "FVAngDeckblatt.rtf", "FVAngSchlusstext.rtf",
    "FVStaDeckblatt.rtf", "FVStaSchlusstext.rtf", "FVUwtDeckblatt.rtf", "FVUwtSchlusstext.rtf"};

// Caption numbers of the copy window (messages of the language file "Mainframe").
inline constexpr int kCopyFileCaption = 3;
inline constexpr int kCopyFolderCaption = 7;

// The copy window: opened with the number of its caption message, closed again.
class CopyFeedback {
public:
    virtual ~CopyFeedback() = default;
    virtual void openCopyWindow(int captionMessage) = 0;
    virtual void closeCopyWindow() = 0;
};

class Deployment {
public:
    explicit Deployment(CopyFeedback& feedback) : m_feedback(feedback) {}

    bool InitLocalUserDir();
    void DeployAutomationFolder();
    void DeployTemplates();

    // true when the target is there afterwards (copied or, with onlyIfMissing, already there).
    bool CopyFileWithProgress(const std::string& source, const std::string& target, bool onlyIfMissing);
    void CopyFolderWithProgress(const std::string& source, const std::string& target, int captionMessage,
                                bool onlyMissing);

    // The per-user folder from the settings, normalised; empty when unknown.
    static std::string LocalUserDir();

    // What could not be created or copied, one line each.
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    bool copyOne(const std::string& source, const std::string& target);

    CopyFeedback& m_feedback;
    std::vector<std::string> m_failures;
};

} // namespace shelldeploy
