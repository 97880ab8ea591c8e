// Small routines the library exports for its hosts: number and unit texts, filling and trimming
// of texts, file copying, picture file names and a message-and-log routine. The export itself
// uses none of them. IsInteger and LStrToInt behave as those of zus_fnc.h and are the same
// functions.
#pragma once

#include "tenderexport/zus_fnc.h"

#include <cstdint>
#include <string>

namespace lvexport {

extern bool bMitLOGInfo;         // AddMessageToLOG also writes to the log file
extern std::string sLogFileName; // DefaultLogFileName() after loading
extern bool bAnzeigen;           // AddMessageToLOG shows its mode-1 box
extern std::string sIniFileName; // kept for hosts; the library neither sets nor reads it

std::string strVorNull(int32_t number, int32_t width);
bool IsZahl(const std::string& text);
int32_t LVStrToInt(const std::string& text);
double StrToFloatXX(const std::string& text);
double StrToFloatXXX(const std::string& text, bool& ok);
double SysCTextToFloat(const std::string& text);
void PunktToKomma(std::string& text);
void KommaToPkt(std::string& text);
void Wandle_mm2mStr(int32_t millimetres, std::string& out);
void Wandle_mm2cmStr(int32_t millimetres, std::string& out);
void Wandle_mStr2mmStr(const std::string& metres, std::string& out);
void Wandle_cmStr2mmStr(const std::string& centimetres, std::string& out);
std::string copyXX(const std::string& text, int32_t start, int32_t count);
void FillStrRight(std::string& text, int32_t length, char c);
void FillMitChar(std::string& text, const std::string& c, int32_t length);
void SkipBlank(const std::string& text, int32_t& position);
std::string TrimR(const std::string& text);
int32_t GetSonderzeichen(std::string& text);
std::string GetInnenAussenTxt(bool innen);
void getIniFilename(std::string& path);
void getExePath(const std::string& path, std::string& folder);
bool DoCopyFile(const std::string& source, const std::string& destination, bool ask);
bool KopieDateiXX(const std::string& sourceFolder, const std::string& mask, const std::string& destinationFolder,
                  bool ask);
// Shows a message by mode and appends it to sLogFileName as one line (its CR and LF written as
// the texts "\r" and "\n"). The log is refused, with the failure box, when its folder or file is
// another user's or may be written by another, or when the file is a link or no regular file.
int32_t AddMessageToLOG(const std::string& message, int32_t mode);
// The log file of AddMessageToLOG unless the host names another: "TALU_LOG.TXT" in the user's
// data folder of the suite (platform::userDataFolder(); with neither HOME nor XDG_DATA_HOME set,
// below the home of the password database); its folder is made (for the user alone) at the
// first line.
std::string DefaultLogFileName();
std::string TestExtensionBMPWMF(const std::string& folder, const std::string& fileName);

} // namespace lvexport
