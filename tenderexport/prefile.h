// Shared by the pre-file writer, the GAEB writers and the dispatcher: the pre-file walk that also
// tells whether a long text could not be prepared, and the checks that refuse a tender.
#pragma once

#include "tenderexport/ungaeb_def.h"

#include <cstdint>
#include <string>

namespace lvexport::detail {

int32_t WritePreFile(int32_t mode, TMyGaeb* gaeb, const std::string& target, bool& longTextFailed);

// Every form lays the ordinal numbers out in the mask "1122PPPPI": two figures for the trade and
// for a title, four for a position number. False, after a message naming the first number that
// does not fit, when the bill holds one; the export is refused then rather than writing a number
// that is cut or taken twice.
bool OrdinalNumbersFit(const TMyGaeb& gaeb);

// Refuses the whole tender: an error box with why and "Die Ausschreibung wird nicht
// geschrieben.", never cut however long why is. Always false, for a check to return.
bool RefuseTender(const std::string& why);

// Item text in the file's character set: Windows-1252, or code page 850 when the bill asks for the
// OEM set.
std::string ItemText8(const TMyGaeb& gaeb, const std::string& utf8);

// Up to n characters of a UTF-8 text.
std::string CutChars(const std::string& utf8, std::size_t n);

} // namespace lvexport::detail
