// The export proper: the work form with its tools (target dialog, long-text reader, line wrap,
// progress line), the record pre-file and print header file, the GAEB 90 and GAEB 2000 writers,
// the dispatcher and the entry points.
#pragma once

#include "tenderexport/lvtexta.h"
#include "tenderexport/ungaeb_def.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lvexport {

// Asks for a target file: the filter in the component library's form ("Text (*.TXT) |*.TXT|...");
// returns false when cancelled, else the chosen path in fileName.
using FileDialogHandler = std::function<bool(const std::string& filter, std::string& fileName)>;
// Replaces the target dialog (a test's script, or a host's own dialog); an empty handler restores
// the default: the library's own save dialog in a window program (WindowDialogs), and without
// one no dialog, answered as cancelled.
void SetFileDialogHandler(FileDialogHandler handler);

class TSaveDialog {
public:
    bool Execute();
    std::string Filter;
    std::string FileName;
};

// Loads a long text and yields its lines (one per paragraph).
class TRichEdit {
public:
    void Clear() { Lines.clear(); }
    // Throws EInOutError when the file cannot be read.
    void LoadFromFile(const std::string& path);
    std::vector<std::string> Lines;
};

// Breaks one line at blanks into lines of at most 39 characters (a longer word inside the word);
// blank lines yield none.
class TMemoConvert {
public:
    static constexpr int kWidth = 39;
    std::vector<std::string> Wrap(const std::string& line) const;
};

class TDlgGenGaeb {
public:
    TDlgGenGaeb();
    ~TDlgGenGaeb();
    TDlgGenGaeb(const TDlgGenGaeb&) = delete;
    TDlgGenGaeb& operator=(const TDlgGenGaeb&) = delete;

    void SetLabel(int32_t title, int32_t position);
    // Long-text preparation: the item's RTF long text (consumed) and, when asked, the dimensions
    // line into richEdit; 0, or -1 after a reported failure (richEdit then holds no lines).
    int32_t GetTextErw(TMyPosition* position, TRichEdit& richEdit, bool masseAnfuegen);
    static std::string GetFileName(const std::string& text);

    std::string Caption;
    TSaveDialog SaveDialog1;
    TRichEdit RichEdit1;
    TMemoConvert MemoConvert;
    std::string LabelStatus;
    bool BitBtnCancelVisible = false;
    std::string ComboBoxZielFile;
    int RadioGroupIndex = 1; // 0 "OEM-Text", 1 "ANSI-Text"
};

extern TDlgGenGaeb* DlgGenGaeb;


void DoStrPCopy(char* destination, const std::string& text);
void FillszText(LPosFileRecord& record, char c);

std::string GetWaehrLngText(const std::string& code);
std::string DoGetFileName(const std::string& text);

int32_t CreatePrintfile(int32_t mode, const std::string& number, const std::string& target);
int32_t ErzeugeGaebVorDateiErw(int32_t mode, TMyGaeb* gaeb, const std::string& target);
int32_t ErzeugeGaebDateiZodideErw(int32_t mode, TMyGaeb* gaeb, const std::string& target);
int32_t ErzeugeGaebDateiRozidErw(int32_t mode, TMyGaeb* gaeb, const std::string& target);
int32_t TransferData(int32_t ownerWindow, int32_t mode, const std::string& work1, const std::string& work2,
                     const std::string& preFile, const std::string& target);
int32_t Lposfileausgabe(const std::string& target, int32_t mode, const TDlgGenGaeb* form);
int32_t StartGaebErw(int32_t mode, TMyGaeb* gaeb, const std::string& iniFile, std::string target,
                     const std::string& workFolder);

int StartGaeb_Int(unsigned unused, int mode, TMyGaeb* gaeb, std::string iniFile, std::string target,
                  std::string workFolder);
int StartGaeb_Int2(int mode, TMyGaeb* gaeb, std::string iniFile, std::string target, std::string workFolder);

} // namespace lvexport

// The plain exported entry: texts are zero-terminated UTF-8 (null counts as empty). 0 on success,
// -1 on error or cancel, in mode 3 also the text tender's result.
extern "C" int32_t StartGaeb(int32_t unused, int32_t mode, lvexport::TMyGaeb* gaeb, const char* iniFile,
                             const char* target, const char* workFolder);
