// The registration of the modules' text-editor control ("TIS.TX.TextControl.12").
//
// Windows resolves the ProgID through the registry's class records, which regsvr32 writes
// with administrator rights. Linux has no COM: the shell keeps the same record per user in the
// registry store ("\Software\Classes\TIS.TX.TextControl.12\CLSID" naming the class,
// "\Software\Classes\CLSID\{...}\InprocServer32" naming the control's file), and registering
// means writing it, which needs no elevation. The control's file is the one the installation
// ships as "textcontrol\tx4ole12.ocx" beside the program; without it registration fails.
#pragma once

#include <string>

namespace shelltx {

inline constexpr const char* kTextControlProgId = "TIS.TX.TextControl.12";
inline constexpr const char* kTextControlClsid = "{5E6C5B11-7A2F-4C1D-9B0E-3D2A1F7C8E40}";

// The control's file: program folder + "textcontrol\tx4ole12.ocx".
std::string TextControlFile();
// True when the ProgID resolves to a class identifier (a well-formed {…} GUID).
bool IsTextControlRegistered();
// Writes the record for the control's file; false when the file is missing or the store
// refuses the change.
bool RegisterTextControlRecord();

} // namespace shelltx
