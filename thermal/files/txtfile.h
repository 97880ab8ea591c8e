// Line-oriented text file writer of the thermal program: reports, protocols, definition files.
#pragma once

#include <stdexcept>
#include <string>

// A write the system refused, a short write (disk full) or a write on a closed file.
class CTxtFileException : public std::runtime_error {
public:
    enum Cause { generic, diskFull, fileNotOpen };
    CTxtFileException(Cause cause, int osError, const std::string& what)
        : std::runtime_error(what), m_cause(cause), m_lOsError(osError) {}
    Cause m_cause;
    int m_lOsError;
};

class CTxtFile {
public:
    // The framework's open flags; every user passes modeCreate | modeWrite. modeNoLink (ours)
    // refuses a symbolic link in the file's place, for files of a shared work folder.
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        modeNoLink = 0x100000
    };

    CTxtFile();
    ~CTxtFile();
    CTxtFile(const CTxtFile&) = delete;
    CTxtFile& operator=(const CTxtFile&) = delete;

    // Creates or truncates the file for writing. False when it cannot be created or another
    // writer holds it; errorOut then receives the system error.
    bool Open(const std::string& path, unsigned flags, int* errorOut = nullptr);
    void Close();
    bool IsOpen() const { return m_hFile >= 0; }
    const std::string& GetFilePath() const { return m_strFileName; }

    // Raw bytes, in one write.
    void Write(const void* data, std::size_t count);

    // Text is UTF-8 inside the program and written as Windows-1252 bytes, each line ended by CR LF.
    void WriteLine(std::string text);
    void WriteValueLine(std::string label, float value, std::string unit);
    void WriteSeparatorLine();

private:
    int m_hFile = -1;
    bool m_bCloseOnDelete = false;
    std::string m_strFileName;
};

// The totals file of the batch calculation; open only while a batch runs.
extern CTxtFile g_GesamtTxt;
