// The per-user class record of the text-editor control.
#include "shell/text_control.h"

#include "shell/file_utils.h"

#include "platform/registry.h"
#include "platform/winpath.h"

#include <cctype>

namespace shelltx {

namespace {

const std::string kProgIdKey = std::string("\\Software\\Classes\\") + kTextControlProgId;

// Compares against a 38-character pattern in which x stands for a hexadecimal digit and everything
// else must match exactly. The cast is needed because isxdigit is undefined for negative char
// values.
bool isGuid(const std::string& s) {
    static constexpr std::string_view shape = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (s.size() != shape.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (shape[i] == 'x' ? !std::isxdigit(static_cast<unsigned char>(s[i])) : s[i] != shape[i])
            return false;
    return true;
}

} // namespace

std::string TextControlFile() {
    return shellutil::GetModuleDir() + "textcontrol\\tx4ole12.ocx";
}

// A missing class entry and a malformed one both give false. The control's file is not looked at
// here.
bool IsTextControlRegistered() {
    const auto clsid = platform::RegistryStore().getString(kProgIdKey + "\\CLSID", "");
    return clsid && isGuid(*clsid);
}

bool RegisterTextControlRecord() {
    if (!shellutil::FileExistsW(TextControlFile())) return false;
    platform::RegistryStore store;
    const std::string server =
        std::string("\\Software\\Classes\\CLSID\\") + kTextControlClsid + "\\InprocServer32";
    // The writes stop at the first one refused. The server entry gets the resolved path, not the
    // backslash form TextControlFile returns.
    return store.setString(kProgIdKey, "", "TX Text Control 12") &&
           store.setString(kProgIdKey + "\\CLSID", "", kTextControlClsid) &&
           store.setString(server, "", platform::resolvePath(TextControlFile()));
}

} // namespace shelltx
