// Input model of the tender export: the bill (TMyGaeb) and its items (TMyPosition), built by the
// host and handed to an entry point. Texts are UTF-8; the export converts them at the file boundary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lvexport {

// Bytes of a document (RTF long text, picture file) handed over in memory.
class TMemoryStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : Bytes(std::move(bytes)) {}
    // Replaces the file; throws EInOutError when it cannot be written.
    void SaveToFile(const std::string& path) const;
    std::string Bytes;
};

// Kinds of item (Art).
enum : int32_t {
    artNormal = 1,
    artEventual = 10,
    artAlternativ = 12,
    artHinweis = 14,
    artPosNrOnly = 17,
    artTitel = 18,
    artGrund = 19,
};

class TMyPosition {
public:
    TMyPosition(int32_t wert, int32_t posNr);
    virtual ~TMyPosition();
    TMyPosition(const TMyPosition&) = delete;
    TMyPosition& operator=(const TMyPosition&) = delete;

    int32_t Wert;
    int32_t PosNr;
    int32_t Extra1 = 0;
    int32_t Extra2 = 0;
    std::string Kurztext;
    double Menge = 0;
    std::string Einheit;
    int32_t Art = 0;
    // Consumed by the export: freed and set to null once written to the long-text work file.
    std::unique_ptr<TMemoryStream> Langtext;
    std::string Bild1Name;
    std::unique_ptr<TMemoryStream> Bild1;
    std::string Bild2Name;
    std::unique_ptr<TMemoryStream> Bild2;
    std::string Datei3Name;
    std::unique_ptr<TMemoryStream> Datei3;
    double Hoehe = 0;
    double Breite = 0;
    int64_t Reserve[2] = {0, 0};
    bool MasseAnfuegen = false;
};

class TMyGaeb {
public:
    TMyGaeb(const std::string& lvName, const std::string& gewerk, const std::string& waehrung,
            int32_t zeichensatz, const std::string& zusatz1, const std::string& zusatz2, int32_t daNr);
    TMyGaeb(const std::string& lvName, const std::string& gewerk, const std::string& waehrung,
            int32_t zeichensatz, const std::string& zusatz1, const std::string& zusatz2);
    // Frees the list only; the positions belong to the host.
    virtual ~TMyGaeb();
    TMyGaeb(const TMyGaeb&) = delete;
    TMyGaeb& operator=(const TMyGaeb&) = delete;

    std::string LvName;
    std::string Gewerk;
    int32_t GewerkNr = 27;
    std::string Waehrung;
    int32_t Zeichensatz; // 1 ANSI texts, 0 texts for the OEM (DOS) set
    std::string Zusatz1;
    std::string Zusatz2;
    std::vector<TMyPosition*> Positionen;
    int32_t DaNr;
};

} // namespace lvexport
