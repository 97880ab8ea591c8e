// Interface of the GAEB 2000 library ("GAEB2.DLL"): one call opens an export instance, one generic
// call passes a record of a given kind, one call closes the instance and writes the file. Every
// record starts with its result word; texts are zero-terminated Windows-1252 buffers of the caller.
#pragma once

#include <cstdint>

extern "C" {

enum { G2K_FORM_RTF = 65538 };

struct G2kGaeb {
    int32_t iResult;
    int32_t iEins;
    const char* pszDatei; // tender file
    int32_t iOpen;
    int32_t iNull1;
    int32_t iNull2;
    const char* pszLeer1;
    const char* pszLeer2;
    const char* pszLeer3;
};

struct G2kTextBlock { // description of an item: its texts as RTF files
    int32_t iResult;
    int32_t iForm1;
    const char* pszText1; // short text
    int32_t iForm2;
    const char* pszText2; // long text
    int32_t iForm3;
    const char* pszText3;
    int32_t iMitExtDat; // attachment records follow
};

struct G2kTexts1 { int32_t iResult; const char* psz[1]; };
struct G2kTexts3 { int32_t iResult; const char* psz[3]; };
struct G2kTexts4 { int32_t iResult; const char* psz[4]; };
struct G2kTexts5 { int32_t iResult; const char* psz[5]; };
struct G2kTexts9 { int32_t iResult; const char* psz[9]; };

struct G2kLv { int32_t iResult; };

struct G2kHinweis {
    int32_t iResult;
    G2kTextBlock block;
};

struct G2kLvBereich {
    int32_t iResult;
    int32_t iStufe;
    const char* pszOz; // this level's part of the ordinal number
    const char* pszTitel;
};

struct G2kPosition {
    int32_t iResult;
    const char* pszPosNr;
    const char* pszMenge;
    const char* pszEinheit;
    G2kTextBlock block;
    int32_t iPosArt; // 1 normal, 2 alternative, 4 contingency, 8 base
    int32_t iWert1;
    int32_t iWert2;
};

struct G2kExtDat {
    int32_t iResult;
    int32_t iWeitere; // 1 when another attachment record follows
    const char* pszDatei; // file name without folder, beside the tender file
    const char* pszBez;
};

// Kinds of ExportInstanceData.
enum {
    G2K_GAEBINFO = 1, G2K_PROJINFO = 2, G2K_VERGABE = 3, G2K_LV = 4, G2K_LVINFO = 5, G2K_LVGLIED = 6,
    G2K_HINWEIS = 7, G2K_BESCHREIBUNG = 8, G2K_LVBEREICH = 9, G2K_POSITION = 10, G2K_EXTDAT = 11,
    G2K_TESTDIALOG = 100
};

typedef int32_t (*G2kOpenExportInstance)(G2kGaeb* record);
typedef int32_t (*G2kExportInstanceData)(int32_t instance, int32_t kind, int32_t one, int32_t zero, void* record);
typedef int32_t (*G2kCloseExportInstance)(int32_t instance);

int32_t OpenExportInstance(G2kGaeb* record);
int32_t ExportInstanceData(int32_t instance, int32_t kind, int32_t one, int32_t zero, void* record);
int32_t CloseExportInstance(int32_t instance);
}
