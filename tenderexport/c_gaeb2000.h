// Adapter between the GAEB 2000 writer and the outside library "GAEB2.DLL": opens an export
// instance with the fixed header records, passes levels, positions, remarks and attachments as
// typed records, leaves short and long texts as RTF files for the library, copies attachments
// beside the tender file and reports every failure in a message box and in iLastError (-1).
#pragma once

#include "tenderexport/c_gaeb32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lvexport {

using TransferNewDaExport2000 = TransferNewDaExport;
using TransferHiStufen2000 = TransferHiStufen;
using TransferPosWerte2000 = TransferPosWerte;

struct TObj_Gaeb {
    int32_t iResult = 0;
    int32_t iEins = 1;
    std::string sDatei;
    int32_t iOpen = 1;
    int32_t iNull1 = 0;
    int32_t iNull2 = 0;
    std::string sLeer1, sLeer2, sLeer3;
};

struct TObj_Beschreibung {
    int32_t iResult = 0;
    int32_t iForm1 = 0;
    std::string sText1;
    int32_t iForm2 = 0;
    std::string sText2;
    int32_t iForm3 = 0;
    std::string sText3;
    int32_t iMitExtDat = 0;
};

struct TObj_Position {
    int32_t iResult = 0;
    std::string sPosNr;
    std::string sMenge;
    std::string sEinheit;
    TObj_Beschreibung Beschreibung;
    int32_t iPosArt = 0;
    int32_t iWert1 = 0;
    int32_t iWert2 = 0;
};

struct TObj_ExtDat {
    int32_t iResult = 0;
    int32_t iWeitere = 0;
    std::string sDatei;
    std::string sBez;
};

// Stands in for the hidden rich-text control: collects lines and saves them as an RTF document.
class TTextCollector {
public:
    void Clear() { Lines.clear(); }
    void Add(const std::string& line) { Lines.push_back(line); }
    // Throws EInOutError when the file cannot be written.
    void SaveToFile(const std::string& path) const;
    std::vector<std::string> Lines;
};

class TGaebOutput2000 {
public:
    // The full constructor; the writer passes its work form as parent, open flag true, phase 81.
    TGaebOutput2000(const TransferNewDaExport2000& data, const void* parent, bool openFlag, int32_t daNr);
    TGaebOutput2000(const TransferNewDaExport2000& data, const void* parent, bool openFlag);
    explicit TGaebOutput2000(const TransferNewDaExport2000& data);
    explicit TGaebOutput2000(const TObj_Gaeb& data);
    virtual ~TGaebOutput2000();
    TGaebOutput2000(const TGaebOutput2000&) = delete;
    TGaebOutput2000& operator=(const TGaebOutput2000&) = delete;

    void Gaeb2000_SetHiStufe(const TransferHiStufen2000& data);
    void Gaeb2000_SetPosWerte(const TransferPosWerte2000& data);
    std::string Gaeb2000_SetLangtext(const std::string& text, int maxLength);
    void Gaeb2000_SetHinweis();
    void Gaeb2000_SetExtDat(const std::string& file, const std::string& description);
    void Gaeb2000_EndPositionsText(int32_t skip);
    void Gaeb2000_EndHinweisText(int32_t skip);
    void Gaeb2000_SetPositionsText(int32_t mode, const std::string& rtfFile);

    void ExportData_GaebInfo(const std::vector<std::string>& texts);   // kind 1, nine texts
    void ExportData_ProjInfo(const std::vector<std::string>& texts);   // kind 2, five texts
    void ExportData_Vergabe(const std::string& phase);                  // kind 3
    void ExportData_Lv();                                               // kind 4
    void ExportData_LvInfo(const std::vector<std::string>& texts);     // kind 5, four texts
    void ExportData_LvGlied(const std::vector<std::string>& texts);    // kind 6, three texts
    void ExportData_Hinweis(const TObj_Beschreibung& block);           // kind 7
    void ExportData_Beschreibung(const TObj_Beschreibung& block);      // kind 8
    void ExportData_LvBereich(int32_t level, const std::string& part, const std::string& title); // kind 9
    void ExportData_Position(const TObj_Position& position);           // kind 10
    void ExportData_ExtDat(const TObj_ExtDat& ext);                    // kind 11
    void CallTestDialogInGaebDLL();                                     // kind 100
    void ClearListExtDat();
    void LoadDll(const TObj_Gaeb& data);
    // Closes the instance (the library writes the file) and unloads the library. Runs once; a
    // refused closing sets iLastError.
    void Close();

    const void* pParent = nullptr;
    void* hDll = nullptr;
    int32_t hOwnerWnd = 0;
    std::string sCaption = "Klasse TGaebOutput_... : ";
    std::string sDllPfad = "K:\\Gaeb2000\\ADLL_C5\\";
    std::string sDllName;
    std::string sZielPfad;
    int32_t iStufe1Len = 0;
    int32_t iStufe2Len = 0;
    int32_t iLastError = 0;
    int32_t iInstance = 0;
    std::string sTransferPfad;
    std::string sTextPfad;
    std::string sLvName, sWaehrung, sWaehrungText;
    bool bKopiereDateien = true;
    bool bOpenFlag = true;
    std::unique_ptr<std::vector<TObj_ExtDat>> lstExtDat;
    std::unique_ptr<TTextCollector> reText;
    TObj_Position objPosition;
    TObj_Beschreibung objPosText;

private:
    void defaults();
    void full(const TransferNewDaExport2000& data, const void* parent, bool openFlag, int32_t daNr);
    void message(const std::string& text, const std::string& step);
    // Passes one record; false when it was refused or could not be passed.
    bool pass(int32_t kind, void* record);
    void passAttachments();
    // The position with its text in the given RTF file, then its attachments.
    void passPositionText(const std::string& rtfFile);
    void passTexts(int32_t kind, const std::vector<std::string>& texts, std::size_t count, std::size_t bigIndex);
    bool closed_ = false;
};

} // namespace lvexport
