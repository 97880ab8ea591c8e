// The host's material records and the table of them that the 3D view looks surface materials up
// in. Both write themselves as parameter images and read themselves back (for the host; the view
// itself only copies and looks up).
//
// Texts are UTF-8 here; in an image byte texts are Windows-1252 and wide texts UTF-16LE.
#pragma once

#include "sectionview/recherche/rpcparams/Rpc_Params.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RSP_MATERIAL : public RpcReadWrite {
public:
    RSP_MATERIAL() = default;

    void Write(Stream& sink) const override;
    // True when the image's version is below 2. An image of version 2 or more, or one whose
    // lengths do not hold together, is refused with false and the record keeps its fields.
    bool Read(MemoryStream& source) override;

    bool operator==(const RSP_MATERIAL& other) const;

    int32_t id = 0;
    int32_t value2 = 0;
    std::string text3;   // wide text in the image
    std::string text4;   // wide
    std::string text5;   // wide
    std::string string6; // byte text
    std::string string7;
    std::string string8;
    std::string layerKeys; // "#KEY#" one after the other, e.g. "#PVC_OUTSIDE#PVC_INSIDE#"
    std::string string10;
    double real11 = 0.0;
    double real12 = 0.0;
    uint8_t flag13 = 0;
    uint8_t flag14 = 0;
    int32_t transparency = 0; // percent, 0 opaque
    int32_t roughness = 0;    // percent, 0 sharpest highlight
    int32_t colorRed = 0;
    int32_t colorGreen = 0;
    int32_t colorBlue = 0;
    int32_t specularRed = 0;
    int32_t specularGreen = 0;
    int32_t specularBlue = 0;
    std::string text23; // wide
    double real24 = 1.0;
    double real25 = 0.0;
};

class MATERIALDATEN : public RpcReadWrite {
public:
    MATERIALDATEN() = default;

    void Write(Stream& sink) const override;
    // Replaces the list by the records of a list image; false when the image is refused (the list
    // stays) or when a record in it failed to read.
    bool Read(MemoryStream& source) override;

    void Assign(const std::vector<RSP_MATERIAL>& records);
    // Id of the first record whose layerKeys hold "#" + key + "#", byte for byte; -1 when none.
    int32_t FindIdByKey(std::string_view key) const;
    // The display values of the first record with the id; false, outputs untouched, when none.
    bool GetDisplayValues(int32_t id, int32_t& colorRed, int32_t& colorGreen, int32_t& colorBlue,
                          int32_t& transparency, int32_t& roughness, int32_t& specularRed,
                          int32_t& specularGreen, int32_t& specularBlue) const;

    std::vector<RSP_MATERIAL> m_items;
};
