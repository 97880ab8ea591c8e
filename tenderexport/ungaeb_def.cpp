/*
 * Writes in-memory documents to disk and sets up the bill and item objects of the tender model,
 * whose remaining fields start from the defaults in their classes.
 */
#include "tenderexport/ungaeb_def.h"

#include "tenderexport/zus_fnc.h"

#include <fstream>

namespace lvexport {

void TMemoryStream::SaveToFile(const std::string& path) const {
    std::ofstream f(NativePath(path), std::ios::binary | std::ios::trunc);
    if (f) f.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // The flush pushes buffered bytes out before the check, so a full disk raises the exception
    // here instead of passing unnoticed when f is destroyed. A failed open skips the write and
    // ends in the same throw.
    if (!f || !f.flush()) throw EInOutError("Datei " + path + " kann nicht erstellt werden.");
}

TMyPosition::TMyPosition(int32_t wert, int32_t posNr) : Wert(wert), PosNr(posNr) {}

TMyPosition::~TMyPosition() = default;

TMyGaeb::TMyGaeb(const std::string& lvName, const std::string& gewerk, const std::string& waehrung,
                 int32_t zeichensatz, const std::string& zusatz1, const std::string& zusatz2, int32_t daNr)
    : LvName(lvName), Gewerk(gewerk), Waehrung(waehrung), Zeichensatz(zeichensatz), Zusatz1(zusatz1),
      Zusatz2(zusatz2), DaNr(daNr) {}

// Delegates to the constructor above with DaNr set to 81.
TMyGaeb::TMyGaeb(const std::string& lvName, const std::string& gewerk, const std::string& waehrung,
                 int32_t zeichensatz, const std::string& zusatz1, const std::string& zusatz2)
    : TMyGaeb(lvName, gewerk, waehrung, zeichensatz, zusatz1, zusatz2, 81) {}

TMyGaeb::~TMyGaeb() = default;

} // namespace lvexport
