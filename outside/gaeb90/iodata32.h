// Interface of the GAEB 90 library ("IODATA32.DLL"): every entry point takes the address of one
// record of words and returns an int32 (negative = refused). Texts are zero-terminated
// Windows-1252 buffers owned by the caller for the duration of the call.
#pragma once

#include <cstdint>

extern "C" {

struct IoNewDaExportRec {
    int32_t hWnd;
    const char* pszZielDatei; // tender file to write
    int32_t iKonstante;       // 1
    const char* pszLeer;
    const char* pszOzMaske;   // "1122PPPPI"
    const char* pszText1;     // bill name
    const char* pszText2;     // currency code
    const char* pszText3;     // currency name
    const char* pszStufe1;    // name of hierarchy level 1
    const char* pszStufe2;    // name of hierarchy level 2
};

struct IoNewDaExportCsRec {
    int32_t hWnd;
    const char* pszZielDatei;
    int32_t iKonstante;
    int32_t iCharSetId; // 0: texts come as ANSI, 1: texts meant for the OEM set; both arrive as Windows-1252
    const char* pszLeer;
    const char* pszOzMaske;
    const char* pszText1;
    const char* pszText2;
    const char* pszText3;
    const char* pszStufe1;
    const char* pszStufe2;
};

struct IoHiStufeRec {
    const char* pszOz; // this level's part of the ordinal number
    int32_t iStufe;
    const char* pszTitel;
};

struct IoTeilleistungRec {
    const char* pszStufe1;
    const char* pszStufe2;
    const char* pszPosNr;
    int32_t iPosArt; // 1 normal, 2 alternative, 4 contingency, 8 base
    const char* pszEinheit;
    const char* pszMenge; // quantity x 1000 as a whole number
    const char* pszKurztext;
};

struct IoLangtextRec {
    const char* pszStufe1;
    const char* pszStufe2;
    const char* pszPosNr;
    const char* pszText;
};

struct IoHinweisRec {
    const char* pszStufe1;
    const char* pszStufe2;
};

typedef int32_t (*IoEntryPoint)(void* record);

int32_t New_DaExport(void* record);
int32_t New_DaExport_WithCharSetID(void* record);
int32_t Change_HiStufe(void* record);
int32_t Export_Teilleistung(void* record);
int32_t Export_Langtext(void* record);
int32_t Export_Hinweis(void* record);
int32_t Delete_DaExport(void* record);
}
