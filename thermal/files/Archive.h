// The archive a project file is read from or written to (the framework's CArchive as the document
// sees it): the file's name and its bytes. A load parses the whole file before anything of the
// project is replaced.
#pragma once

#include "thermal/files/archive_image.h"

#include <optional>
#include <string>
#include <string_view>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // store: bytes are collected in the archive; load: `bytes` must outlive the archive.
    CArchive(Mode mode, std::string fileName, std::string_view bytes = {})
        : m_nMode(mode), m_strFileName(std::move(fileName)), m_loadBytes(bytes) {}

    bool IsStoring() const { return m_nMode == store; }
    bool IsLoading() const { return m_nMode == load; }
    const std::string& GetFileName() const { return m_strFileName; }

    std::string_view LoadBytes() const { return m_loadBytes; }
    std::string& StoreBytes() { return m_storeBytes; }

    // The image a load has parsed and checked (filled by CKelDoc::Serialize before the project
    // is reset).
    std::optional<tarnix::files::ProjectArchive> m_Parsed;

private:
    Mode m_nMode;
    std::string m_strFileName;
    std::string_view m_loadBytes;
    std::string m_storeBytes;
};
