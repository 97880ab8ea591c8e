// Adapter between the GAEB 90 writer and the outside library "IODATA32.DLL": loads it, turns the
// writer's records into the library's fixed-buffer records and reports each step in iLastResult
// (0 done, -5 library not loaded, -6 entry point missing, -7 tender file path longer than its
// 255-character buffer, else the library's value).
#pragma once

#include "outside/gaeb90/iodata32.h"

#include <cstdint>
#include <string>

namespace lvexport {

struct TransferNewDaExport {
    int32_t iWndHandle = 0;
    std::string sDllPfad; // folder of the library, ending with a separator
    std::string sZielDatei;
    std::string sText1; // bill name
    std::string sText2; // currency code
    std::string sText3; // currency name
};

struct TransferNewDaExportWithCharSetId : TransferNewDaExport {
    int32_t iCharSetId = 0;
};

struct TransferHiStufen {
    std::string sOz;
    int32_t iStufe = 0;
    std::string sTitel;
};

struct TransferPosWerte {
    std::string sStufe1;
    std::string sStufe2;
    std::string sPosNr;
    std::string sEinheit;
    std::string sMenge;
    std::string sKurztext;
    int32_t iPosArt = 0;
    int32_t iWert8 = 0; // the item's Extra2
    int32_t iWert9 = 0; // the item's Extra1
};

// Unit-wide state of the library, shared by all adapters (one export at a time).
namespace D_gaeb32 {
extern void* Gaebdllhandle;
extern IoEntryPoint New_DaExport;
extern IoEntryPoint New_DaExport_WithCharSetId;
extern IoEntryPoint Export_Teilleistung;
extern IoEntryPoint Change_HiStufe;
extern IoEntryPoint Export_Langtext;
extern IoEntryPoint Delete_DaExport;
extern IoEntryPoint Export_Hinweis;
} // namespace D_gaeb32

class TGaebOutput {
public:
    explicit TGaebOutput(const TransferNewDaExport& data);
    explicit TGaebOutput(const TransferNewDaExportWithCharSetId& data);
    // Closes the export when Close has not run.
    virtual ~TGaebOutput();
    TGaebOutput(const TGaebOutput&) = delete;
    TGaebOutput& operator=(const TGaebOutput&) = delete;

    void SetHiStufe(const TransferHiStufen& data);
    void SetPosWerte(const TransferPosWerte& data);
    // Passes a long-text line or its first pieces of at most maxLength characters; returns the rest.
    std::string SetLangtext(const std::string& text, int maxLength);
    void SetHinweis();
    // Closes the export (the library completes the file) and unloads the library; iLastResult
    // holds the closing result. Runs once.
    void Close();

    static void StrPCopyNN(int size, char* buffer, const std::string& text);
    static void StrPCopy128(char* buffer, const std::string& text);

    int32_t iWndHandle = 0;
    std::string sDllName;
    std::string sPosNr;
    std::string sStufe1;
    std::string sStufe2;
    int32_t iLastResult = 0;

private:
    void open(const TransferNewDaExport& data, const int32_t* charSetId);
    bool loaded() const;
    IoEntryPoint lookup(const char* name, IoEntryPoint& slot);
    bool closed_ = false;
};

} // namespace lvexport
