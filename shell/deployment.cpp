// The per-user folder and the copies of the automation folder, the templates and single files.
#include "shell/deployment.h"

#include "shell/file_utils.h"
#include "shell/reg_manager.h"

#include "platform/winpath.h"

#include <sys/stat.h>

namespace shelldeploy {

namespace {

// Modification time of a file; false when it cannot be read.
bool modificationTime(const std::string& path, timespec& t) {
    struct stat st {};
    if (::stat(platform::resolvePath(path).c_str(), &st) != 0) return false;
    t = st.st_mtim;
    return true;
}

void makeWritable(const std::string& path) {
    const std::string native = platform::resolvePath(path);
    struct stat st {};
    if (platform::isReadOnlyFile(native) && ::stat(native.c_str(), &st) == 0)
        ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

} // namespace

std::string Deployment::LocalUserDir() {
    std::string dir = apptools::CRegManager().getLocalUserDir();
    shellutil::NormalizeDir(dir);
    return dir;
}

bool Deployment::InitLocalUserDir() {
    std::string folder;
    if (shellutil::IsWin9x()) {
        folder = shellutil::GetModuleDir();
    } else {
        const std::string appData = shellutil::GetAppDataDir();
        if (appData.empty()) {
            m_failures.push_back("Der Anwendungsdatenordner des Benutzers ist unbekannt.");
            return false;
        }
        folder = appData + "solvanq\\Fenolux 2.0\\";
        if (!shellutil::CreatePath(folder)) {
            m_failures.push_back("Der Ordner " + platform::resolvePath(folder) +
                                 " konnte nicht angelegt werden.");
            return false;
        }
    }
    apptools::CRegManager().setLocalUserDir(folder);
    return true;
}

void Deployment::DeployAutomationFolder() {
    if (shellutil::IsWin9x()) return;
    const std::string target = LocalUserDir();
    if (target.empty()) return;
    CopyFolderWithProgress(shellutil::GetModuleDir() + "TarnixAuto", target + "TarnixAuto",
                           kCopyFolderCaption, false);
}

void Deployment::DeployTemplates() {
    if (shellutil::IsWin9x()) return;
    const std::string userDir = LocalUserDir();
    if (userDir.empty()) return;
    const std::string sub =
        "Templates\\lang_" + shellutil::IntToWString(apptools::CRegManager().getLanguage()) + "\\";
    const std::string source = shellutil::GetModuleDir() + sub, target = userDir + sub;
    if (!shellutil::CreatePath(target)) {
        m_failures.push_back("Der Ordner " + platform::resolvePath(target) +
                             " konnte nicht angelegt werden.");
        return;
    }
    for (const char* file : kTemplateFiles)
        if (shellutil::FileExistsW(source + file)) CopyFileWithProgress(source + file, target + file, true);
}

bool Deployment::copyOne(const std::string& source, const std::string& target) {
    if (!shellutil::CopyFileCompat(source, target, false)) {
        m_failures.push_back(platform::resolvePath(source) + " -> " + platform::resolvePath(target));
        return false;
    }
    makeWritable(target);
    return true;
}

bool Deployment::CopyFileWithProgress(const std::string& source, const std::string& target,
                                      bool onlyIfMissing) {
    if (onlyIfMissing && shellutil::FileExistsW(target)) return true;
    m_feedback.openCopyWindow(kCopyFileCaption);
    const bool ok = copyOne(source, target);
    m_feedback.closeCopyWindow();
    return ok;
}

void Deployment::CopyFolderWithProgress(const std::string& source, const std::string& target,
                                        int captionMessage, bool onlyMissing) {
    if (shellutil::IsWin9x()) return;
    m_feedback.openCopyWindow(captionMessage);
    std::vector<std::string> files;
    shellutil::FindFiles(source, {"*.*"}, true, true, files);
    for (const std::string& file : files) {
        const std::string targetFile = target + file.substr(source.size());
        if (shellutil::FileExistsW(targetFile)) {
            if (onlyMissing) continue;
            timespec a{}, b{};
            if (modificationTime(file, a) && modificationTime(targetFile, b) && a.tv_sec == b.tv_sec &&
                a.tv_nsec == b.tv_nsec)
                continue;
        }
        const shellutil::PathParts parts = shellutil::SplitPath(targetFile);
        if (!shellutil::CreatePath(parts.drive + parts.dir)) {
            m_failures.push_back("Der Ordner " + platform::resolvePath(parts.drive + parts.dir) +
                                 " konnte nicht angelegt werden.");
            continue;
        }
        copyOne(file, targetFile);
    }
    m_feedback.closeCopyWindow();
}

} // namespace shelldeploy
